#pragma once
// Shows a VIP member the SpaceCash waiting to be collected; its take button answers once, and the
// owner collects. It hears no back key (the key reaches what lies below it) and carries no fade
// clips, so its fades end at once.
//
//   DailyVipRewardPopup::Register(engine.Templates());

#include <memory>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/vip/vip_screen_configs.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class DailyVipRewardPopup final : public IAnimatedScreen {
public:
    using Config = DailyVipRewardPopupConfig;

    static constexpr const char* TemplateName = "DailyVipRewardPopup";
    // The top bar's collect icon.
    static constexpr const char* ButtonTemplateName = "DailyVipRewardButton";

    static void Register(engine::TemplateRegistry& templates);

    engine::ComponentHandle<LocalizableText> amountText;
    engine::ComponentHandle<StatefulButton> takeButton;

    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(data); }
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

private:
    void TakeButtonOnClicked(StatefulButton&);

    std::shared_ptr<Config> config;
    engine::Subscription take;
};
