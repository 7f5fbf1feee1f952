/*
 * Fills the buttons by position and translates a tapped button into its symbol.
 */
#include "minigame/symbol_match_board_ui.h"

#include <algorithm>

void SymbolMatchBoardUI::Initialize(const SymbolList& board) {
    // With 9 entries and 12 buttons, the first 9 buttons are filled.
    const std::size_t count = std::min(board.size(), buttons.Count());
    for (std::size_t i = 0; i < count; ++i) {
        SymbolMatchBoardButton* button = buttons.Item(i)->Get();
        if (button == nullptr || board[i] == nullptr) continue;
        // Both listeners are taken off before being added again; otherwise a refilled button would
        // report one tap twice.
        button->Clicked.Remove(ButtonListener());
        button->OnHide();
        button->SetConfig(*board[i]);
        button->Clicked.Add(ButtonListener());
        button->OnShow();
    }
}

void SymbolMatchBoardUI::OnDestroy() {
    for (const auto& handle : buttons) {
        if (SymbolMatchBoardButton* button = handle.Get()) {
            button->Clicked.Remove(ButtonListener());
            button->OnHide();
        }
    }
}

void SymbolMatchBoardUI::onButtonClicked(SymbolMatchBoardButton& button) {
    // A button without a symbol raises nothing.
    if (const SymbolMatchSymbolConfig* symbol = button.Config()) Clicked.Invoke(*symbol);
}
