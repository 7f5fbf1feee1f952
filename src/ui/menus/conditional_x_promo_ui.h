#pragma once
// A cross-promotion entry of a menu: a tap opens the other game's store page on Android or the
// iPhone, and nothing elsewhere.

#include <string>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/conditional_sub_ui.h"
#include "ui/menus/link_platform.h"

class ConditionalXPromoUI final : public ConditionalSubUI {
public:
    // Set by the template's builder.
    engine::ComponentHandle<SimpleButton> button;
    std::string androidURL;
    std::string iosURL;

    void OnShow() override;
    void OnHide() override { buttonClicks.End(); }

    // The page a tap opens on `platform`; null where there is none.
    const std::string* LinkFor(LinkPlatform platform) const;

private:
    void onClick(SimpleButton&);

    engine::Subscription buttonClicks;
};
