/*
 * Passes a button's tap on as an event that carries the component itself, and keeps the symbol by
 * pointer for the board to read back.
 */
#include "minigame/symbol_match_board_button.h"

#include "minigame/symbol_sprites.h"

void SymbolMatchBoardButton::SetConfig(const SymbolMatchSymbolConfig& symbol) {
    config = &symbol;
    const engine::SpriteRef picture = SymbolSprite(symbol.Image());
    if (engine::Image* shown = image.Get()) shown->sprite = picture;
    if (StatefulButton* target = button.Get()) target->SetImages(picture, SymbolSprite(symbol.PressedImage()));
}

void SymbolMatchBoardButton::OnShow() {
    if (StatefulButton* target = button.Get()) target->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &SymbolMatchBoardButton::onButton));
}

void SymbolMatchBoardButton::OnHide() {
    // Bound to the same object and method as in OnShow, which is how the listener added there is
    // identified.
    if (StatefulButton* target = button.Get()) target->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &SymbolMatchBoardButton::onButton));
}

void SymbolMatchBoardButton::onButton(StatefulButton&) { Clicked.Invoke(*this); }
