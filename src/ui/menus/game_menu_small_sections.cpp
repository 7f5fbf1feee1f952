// The one-button sections of the game menu.

#include "ui/menus/conditional_x_promo_ui.h"
#include "ui/menus/game_menu_ios_ui.h"
#include "ui/menus/game_menu_subscription_ui.h"
#include "foundation/logger.h"
#include "ui/menus/link_platform.h"

namespace {

using ClickListener = engine::Delegate<void(StatefulButton&)>;

}  // namespace

void GameMenuIOSUI::OnShow() {
    if (StatefulButton* button = restorePurchasesButton.Get()) {
        buttonClicks = button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuIOSUI::onRestore));
    }
}

void GameMenuIOSUI::onRestore(StatefulButton&) {
    // The premium shop's restore is not in this build yet; the section shows on the iPhone only.
    Logger("GameMenuIOSUI").Info("Restore purchases is not available in this build.");
}

void GameMenuSubscriptionUI::OnShow() {
    if (StatefulButton* button = manageSubscriptionButton.Get()) {
        buttonClicks = button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuSubscriptionUI::onManage));
    }
}

// The store's subscription page on every platform, as only that store sells the subscription.
void GameMenuSubscriptionUI::onManage(StatefulButton&) { OpenMenuLink(androidManageLink); }

void ConditionalXPromoUI::OnShow() {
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
