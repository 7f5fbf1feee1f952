/*
 * Fills the rows of the item inventory and turns their clicks into shop or dialog calls. An item
 * row keeps the config and count it was given by SetItem, and its click builds a confirm dialog's
 * config from them and pushes the dialog on the row's screen controller. The dialog answers later
 * through ClosedCallback, which pops it again. Click subscriptions begin in OnShow and are ended
 * by OnHide, so a row must be shown to react.
 */
#include "shop/item_inventory_ui.h"

#include "game/boosts/global_boost_manager.h"
#include "game/economy/time_manager.h"
#include "game/tower/tower_context.h"
#include "shop/shop_dialogs.h"
#include "shop/shop_interface_ids.h"
#include "shop/shop_kit.h"
#include "ui/framework/abstract_screen_controller.h"
#include "ui/framework/fx_layer_manager.h"

void ItemInventoryShopUI::OnShow() {
    if (StatefulButton* shop = shopButton.Get()) {
        click = shop->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Lambda(
            [](StatefulButton&) {
                if (TowerContext* hub = TowerContext::Instance()) hub->ShowPremiumShopMenu(ShopType::Boosts);
            },
            this));
    }
}

void ItemInventoryItemUI::SetItem(const ItemConfig* config, std::int32_t amount) {
    // Stored before the null test, so a null config also clears the row's previous item and
    // OnClick then does nothing.
    item = config;
    count = amount;
    if (config == nullptr) return;
    if (LocalizableText* name = nameLabel.Get()) {
        name->Text = config->Title();
        name->Render();
    }
    if (LocalizableText* duration = durationLabel.Get()) {
        duration->Text = config->DurationText();
        duration->Render();
    }
    if (LocalizableText* countText = countLabel.Get()) countText->SetText(amount);
    if (StatefulButton* use = button.Get()) {
        use->SetButtonId(ShopInterfaceIds::InventoryUsePrefix + std::to_string(static_cast<std::int32_t>(config->Type())));
    }
}

void ItemInventoryItemUI::OnShow() {
    if (StatefulButton* use = button.Get()) {
        click = use->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Lambda([this](StatefulButton&) { OnClick(); }, this));
    }
}

void ItemInventoryBoostItemUI::OnClick() {
    AbstractScreenController* controller = ShopKit::ControllerOf(GetObject());
    IScreen* dialog = confirmScreen.Get();
    if (controller == nullptr || item == nullptr) return;
    auto config = std::make_shared<ConfirmItemUseScreen::Config>();
    config->item = item;
    config->count = count;
    const ItemTypes type = item->Type();
    // The callback runs when the dialog closes, perhaps long after this click, so it holds handles
    // and a copied type instead of the row or raw pointers. A controller that is gone by then is
    // skipped.
    config->ClosedCallback = [owner = engine::ComponentHandle<AbstractScreenController>(controller), dialog = confirmScreen,
                              type](bool use) {
        // The item is used before the pop: a pop without a fade shows the inventory again at once,
        // and its rebuilt list must already count the used item.
        // A boost that did not start (a refused record) gets no celebration.
        if (use && GlobalBoostManager::Instance().ActivateBoostItem(type, TimeManager::UtcNow())) {
            if (FXLayerManager* fx = FXLayerManager::Instance()) fx->PlayBoostAnimation();
        }
        if (AbstractScreenController* screens = owner.Get()) screens->PopScreen(dialog.Get());
    };
    controller->PushScreen(dialog, std::move(config));
}

void ItemInventoryInstantCreditsItemUI::OnClick() {
    AbstractScreenController* controller = ShopKit::ControllerOf(GetObject());
    IScreen* dialog = confirmScreen.Get();
    if (controller == nullptr || item == nullptr) return;
    const TowerContext* hub = TowerContext::Instance();
    const double perSecond = hub != nullptr ? hub->GetGlobalIncomePerSecond() : 0;
    auto config = std::make_shared<ConfirmInstantCreditsUseScreen::Config>();
    // Pays the current income for the item's whole duration: 50 credits per second and a one-hour
    // item give 50 * 3600 = 180000. Without a tower context the amount is 0.
    config->amount = perSecond * ItemTypesExtension::Duration(item->Type()).TotalSeconds();
    config->item = item->Type();
    // The answer is ignored here: both ways of closing just pop the dialog.
    config->ClosedCallback = [owner = engine::ComponentHandle<AbstractScreenController>(controller), dialog = confirmScreen](bool) {
        if (AbstractScreenController* screens = owner.Get()) screens->PopScreen(dialog.Get());
    };
    controller->PushScreen(dialog, std::move(config));
}
