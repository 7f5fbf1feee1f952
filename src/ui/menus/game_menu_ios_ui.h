#pragma once
// The game menu's restore-purchases section, for the iPhone's store, which asks the app to offer
// a restore of bought products.

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/conditional_sub_ui.h"
#include "ui/framework/stateful_button.h"

class GameMenuIOSUI final : public ConditionalSubUI {
public:
    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> restorePurchasesButton;

    void OnShow() override;
    void OnHide() override { buttonClicks.End(); }

private:
    void onRestore(StatefulButton&);

    engine::Subscription buttonClicks;
};
