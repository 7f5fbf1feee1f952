#pragma once
// A button inside another screen (the no-ads hint of an offer, say) that opens the premium shop;
// shown only while its conditions hold.

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/conditional_sub_ui.h"
#include "ui/framework/stateful_button.h"

class ConditionalShopButtonUI : public ConditionalSubUI {
public:
    engine::ComponentHandle<StatefulButton> shopButton;

    void OnShow() override;
    void OnHide() override { click.End(); }

private:
    engine::Subscription click;
};
