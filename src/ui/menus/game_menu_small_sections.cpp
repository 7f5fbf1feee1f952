// The one-button sections of the game menu.

#include "ui/menus/conditional_x_promo_ui.h"
#include "ui/menus/game_menu_ios_ui.h"
#include "ui/menus/game_menu_subscription_ui.h"

#include "statedb/partitions/premium_purchase_config.h"
#include "ui/menus/link_platform.h"

namespace {

using ClickListener = engine::Delegate<void(StatefulButton&)>;

}  // namespace

void GameMenuIOSUI::OnShow() {
    // Ended first: the button takes a listener only once, so ending it after a second
    // subscription would leave the button without one.
    buttonClicks.End();
    if (StatefulButton* button = restorePurchasesButton.Get()) {
        buttonClicks = button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuIOSUI::onRestore));
    }
}

void GameMenuIOSUI::onRestore(StatefulButton&) {
    // Nothing in the menu depends on the shop's answer.
    if (IPremiumShopContext* shop = IPremiumShopContext::Instance()) shop->RestorePurchases([](bool) {});
}

void GameMenuSubscriptionUI::OnShow() {
    buttonClicks.End();
    if (StatefulButton* button = manageSubscriptionButton.Get()) {
        buttonClicks = button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuSubscriptionUI::onManage));
    }
}

// The store's subscription page on every platform, as only that store sells the subscription.
void GameMenuSubscriptionUI::onManage(StatefulButton&) { OpenMenuLink(androidManageLink); }

void ConditionalXPromoUI::OnShow() {
    buttonClicks.End();
    if (SimpleButton* target = button.Get()) {
        buttonClicks = target->Clicked.Subscribe(engine::Delegate<void(SimpleButton&)>::Bind(this, &ConditionalXPromoUI::onClick));
    }
}

const std::string* ConditionalXPromoUI::LinkFor(LinkPlatform platform) const {
    switch (platform) {
        case LinkPlatform::Android: return &androidURL;
        case LinkPlatform::IPhone: return &iosURL;
        case LinkPlatform::Other: return nullptr;
    }
    return nullptr;
}

void ConditionalXPromoUI::onClick(SimpleButton&) {
    if (const std::string* link = LinkFor(RunningLinkPlatform())) OpenMenuLink(*link);
}
