/*
 * Subscribes to the button when shown; a click looks the tower up at that moment and does nothing
 * when there is none.
 */
#include "shop/conditional_shop_button_ui.h"

#include "game/tower/tower_context.h"

void ConditionalShopButtonUI::OnShow() {
    StatefulButton* button = shopButton.Get();
    if (button == nullptr) return;
    click = button->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Lambda(
        [](StatefulButton&) {
            if (TowerContext* tower = TowerContext::Instance()) tower->ShowPremiumShopMenu();
        },
        this));
}
