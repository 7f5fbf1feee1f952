#pragma once
// The offline earnings when the player comes back: the credits earned while away, a take button
// ("idle_take") that answers the variant's own way of taking them (None for the normal dialog, Vip
// and NoAds for the dialogs that pay double without an ad) and a watch button ("idle_watch") that
// is enabled only while a rewarded video is ready and nothing was decided yet. The back key takes
// as well.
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
    engine::ComponentHandle<StatefulButton> watchButton;

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;
    void OnUpdate(double deltaSeconds) override;

private:
    void OnCollect(StatefulButton&) { Collect(); }
    void Collect();
    // The doubling variants decided at once; the normal one may still be doubled by a video.
    bool Decided() const { return config != nullptr && config->videoResult != VideoResult::None; }
    void FollowVideoAvailability();
    // A dialog still open when its scene ends is destroyed without being hidden; the back-key
    // stack outlives the scene and must not keep calling it.
    void StopHearingBackKey();

    bool hearsBackKey = false;
};
