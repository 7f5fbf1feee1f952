#pragma once
// The board: its buttons in board order, re-filled for every new board, raising the tapped
// button's symbol.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "minigame/symbol_match_board_button.h"
#include "minigame/symbol_match_config.h"

class SymbolMatchBoardUI : public engine::Component {
public:
    engine::Event<const SymbolMatchSymbolConfig&> Clicked;

    // Set by the template, in board order.
    SymbolMatchBoardButtonList buttons;

    // Button i shows board entry i; buttons beyond the board keep what they showed, entries
    // beyond the buttons are not shown.
    void Initialize(const SymbolList& board);

protected:
    void OnDestroy() override;

private:
    void onButtonClicked(SymbolMatchBoardButton& button);
    engine::Delegate<void(SymbolMatchBoardButton&)> ButtonListener() {
        return engine::Delegate<void(SymbolMatchBoardButton&)>::Bind(this, &SymbolMatchBoardUI::onButtonClicked);
    }
};
