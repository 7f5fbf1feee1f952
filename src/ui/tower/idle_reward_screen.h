#pragma once
// The offline earnings when the player comes back: the credits earned while away and a collect
// button that answers the variant's own way of taking them (None for the normal dialog, Vip and
// NoAds for the dialogs that pay double without an ad). The back key collects as well.
//
//   IdleRewardScreen::Register(engine.Templates());
//   IScreen* dialog = engine.Templates().Asset(IdleRewardScreen::VipTemplateName)->GetComponent<IScreen>();

#include <memory>

#include "engine/core/object_handle.h"
#include "game/tower/tower_screen_configs.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class IdleRewardScreen : public AutoInitScreen<IdleRewardScreenConfig> {
public:
    using Config = IdleRewardScreenConfig;

    static constexpr const char* TemplateName = "IdleRewardScreen";
    static constexpr const char* VipTemplateName = "IdleRewardVipScreen";
    static constexpr const char* NoAdsTemplateName = "IdleRewardNoAdsScreen";
    static constexpr float PanelWidth = 440;
    static constexpr float PanelHeight = 360;

    // Registers the three variants' templates.
    static void Register(engine::TemplateRegistry& templates);

    // Set by the template's builder.
    engine::ComponentHandle<LocalizableText> creditsText;
    // The doubled amount; only the VIP and no-ads variants have it.
    engine::ComponentHandle<LocalizableText> bonusText;
    engine::ComponentHandle<StatefulButton> collectButton;

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void OnCollect(StatefulButton&) { Collect(); }
    void Collect();
    // A dialog still open when its scene ends is destroyed without being hidden; the back-key
    // stack outlives the scene and must not keep calling it.
    void StopHearingBackKey();

    bool hearsBackKey = false;
};
