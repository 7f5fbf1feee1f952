/*
 * Subscribes the four buttons once at start from a table of button and handler. The handlers look
 * up the hub at each click instead of keeping it, so a hub created after the bar is still found.
 */
#include "ui/tower/bottom_hud_ui.h"

#include "game/tower/tower_context.h"

void BottomHudUI::OnStart() {
    using Handler = void (BottomHudUI::*)(StatefulButton&);
    const std::pair<StatefulButton*, Handler> buttons[] = {
        {shopButton.Get(), &BottomHudUI::OnShop},
        {inventoryButton.Get(), &BottomHudUI::OnInventory},
        {boostButton.Get(), &BottomHudUI::OnBoost},
        {mapButton.Get(), &BottomHudUI::OnMap},
    };
    for (const auto& [button, handler] : buttons) {
        // An unset button is skipped and the rest still work; one assigned after the start gets no
        // handler.
        if (button != nullptr) Listen(button->Clicked, engine::Delegate<void(StatefulButton&)>::Bind(this, handler));
    }
}

void BottomHudUI::OnShop(StatefulButton&) {
    if (TowerContext* hub = TowerContext::Instance()) hub->ShowPremiumShopMenu();
}

void BottomHudUI::OnInventory(StatefulButton&) {
    if (TowerContext* hub = TowerContext::Instance()) hub->ShowInventroyScreen();
}

void BottomHudUI::OnBoost(StatefulButton&) {
    if (TowerContext* hub = TowerContext::Instance()) hub->ShowDoubleIncomeBoostScreen();
}

void BottomHudUI::OnMap(StatefulButton&) {
    if (TowerContext* hub = TowerContext::Instance()) hub->ShowMap();
}
