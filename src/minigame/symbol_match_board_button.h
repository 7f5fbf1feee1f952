#pragma once
// One symbol button of the board: shows its symbol in the button's normal and pressed looks and
// reports a tap with itself, from OnShow until OnHide.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "foundation/generic_list.h"
#include "minigame/symbol_match_symbol_config.h"
#include "ui/framework/i_sub_ui.h"
#include "ui/framework/stateful_button.h"

class SymbolMatchBoardButton : public engine::Component, public ISubUI {
public:
    engine::Event<SymbolMatchBoardButton&> Clicked;

    // Set by the template.
    engine::ComponentHandle<StatefulButton> button;
    engine::ComponentHandle<engine::Image> image;

    // The symbol shown; null before the first board.
    const SymbolMatchSymbolConfig* Config() const { return config; }
    // Shows the symbol; the symbol must outlive the button's use of it.
    void SetConfig(const SymbolMatchSymbolConfig& symbol);

    void OnShow() override;
    void OnHide() override;

protected:
    void OnDestroy() override { OnHide(); }

private:
    void onButton(StatefulButton& pressed);

    const SymbolMatchSymbolConfig* config = nullptr;
};

class SymbolMatchBoardButtonList : public GenericList<engine::ComponentHandle<SymbolMatchBoardButton>> {};
