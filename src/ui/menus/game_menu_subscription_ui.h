#pragma once
// The game menu's subscription section: its button opens the store's page where the player
// manages the VIP subscription.

#include <string>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/conditional_sub_ui.h"
#include "ui/framework/stateful_button.h"

class GameMenuSubscriptionUI final : public ConditionalSubUI {
public:
    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> manageSubscriptionButton;
    std::string androidManageLink;

    void OnShow() override;
    void OnHide() override { buttonClicks.End(); }

private:
    void onManage(StatefulButton&);

    engine::Subscription buttonClicks;
};
