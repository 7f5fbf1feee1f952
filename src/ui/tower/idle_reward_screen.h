#pragma once
// The offline earnings when the player comes back. `NewCredits` shows what the tower earned; the
// take button ("idle_take", and the back key) answers how the player took it. The normal dialog
// offers to double it with the "offline_reward" video ("idle_watch"), enabled while a video is
// ready; while the video plays both buttons are held, the idle reward is blocked so the return
// from the ad settles nothing, and a watched video shows the old amount above the doubled one and
// makes the take answer VideoAd. The VIP and no-ads dialogs open already doubled and
// answer Vip and NoAds. Every answer is given once.
//
//   IdleRewardScreen::Register(engine.Templates());
//   IScreen* dialog = engine.Templates().Asset(IdleRewardScreen::VipTemplateName)->GetComponent<IScreen>();

#include <memory>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/tower/tower_screen_configs.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/conditional_sub_ui.h"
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
    static constexpr const char* Placement = "offline_reward";
    static constexpr float PanelWidth = 440;
    static constexpr float PanelHeight = 380;

    // Registers the three variants' templates.
    static void Register(engine::TemplateRegistry& templates);

    // Set by the template's builder. `OldCredits` is shown only once the amount is doubled.
    engine::ComponentHandle<LocalizableText> OldCredits;
    engine::ComponentHandle<LocalizableText> NewCredits;
    engine::ComponentHandle<StatefulButton> TakeButton;
    engine::ComponentHandle<StatefulButton> WatchButton;
    // Parts of the dialog shown only while their own conditions hold; the templates hold none.
    ConditionalSubUIList subUIs;

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    // What the take button answers now.
    VideoResult Result() const { return result; }
    bool CreditsDoubled() const { return creditsDoubled; }
    bool IsWatchingAd() const { return blockTakeButton; }

protected:
    void OnDestroy() override;
    void OnUpdate(double deltaSeconds) override;

private:
    void OnTake(StatefulButton&) { Take(); }
    void OnWatch(StatefulButton&);
    void Take();
    void OnVideoEnded(bool watched);
    void ShowDoubledReward();
    void FollowVideoAvailability();
    // A dialog still open when its scene ends is destroyed without being hidden; the back-key
    // stack outlives the scene and must not keep calling it.
    void StopHearingBackKey();

    bool blockTakeButton = false;
    bool blockAdsButton = false;
    bool creditsDoubled = false;
    bool hearsBackKey = false;
    VideoResult result = VideoResult::None;
    std::vector<engine::Subscription> listeners;
    // The video may end after the dialog is gone (its scene ended while it played).
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
