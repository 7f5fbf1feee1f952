#pragma once
// The double-income offer of the bottom bar's boost button, and what goes with it:
// - DoubleIncomeBoostScreen: each watched video starts or extends the global double-income boost
//   by the tower's D, up to its cap M of remaining time; the timer and the bar show what LIVE
//   holds, refreshed every frame. Each accepted video pushes DoubleIncomeExtendedScreen with the
//   time added; leaving after one plays the boost animation once.
// - DoubleIncomeBoostScreen_NoAds: the look for VIP members and owners of the no-ads offer, who
//   need no video; it only informs and closes.
// - ConditionalVipEntryDescription: a line shown or hidden by its conditions alone.
//
//   DoubleIncomeBoostScreens::Register(engine.Templates());
//   templates.Asset(DoubleIncomeBoostScreens::Offer)

#include <memory>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/tower/tower_screen_configs.h"
#include "ui/framework/conditional_sub_ui.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/simple_progress_bar.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

namespace DoubleIncomeBoostScreens {

inline constexpr const char* Offer = "DoubleIncomeBoostScreen";
inline constexpr const char* Vip = "DoubleIncomeBoostVipScreen";
inline constexpr const char* NoAds = "DoubleIncomeBoostNoAdsScreen";
inline constexpr const char* Extended = "DoubleIncomeExtendedScreen";

inline constexpr float PanelWidth = 460;
inline constexpr float PanelHeight = 440;

void Register(engine::TemplateRegistry& templates);

}  // namespace DoubleIncomeBoostScreens

// The time a video added.
class DoubleIncomeExtendedScreenConfig : public ScreenConfig {
public:
    engine::TimeSpan timespan;
};

class ConditionalVipEntryDescription final : public ConditionalSubUI {
public:
    void OnShow() override {}
    void OnHide() override {}
};

class DoubleIncomeBoostScreen final : public IAnimatedScreen {
public:
    using Config = DoubleIncomeBoostScreenConfig;

    static constexpr const char* Placement = "double_income";
    static constexpr const char* TelemetryPlacement = "globalboost/Boost_x2_Ad";

    // Set by the template's builder.
    engine::ComponentHandle<SimpleButton> ClickCatcher;
    engine::ComponentHandle<StatefulButton> CloseButton;
    engine::ComponentHandle<StatefulButton> WatchButton;
    engine::ComponentHandle<LocalizableText> FirstText;
    engine::ComponentHandle<LocalizableText> AdditionalText;
    engine::ComponentHandle<LocalizableText> AdditionalTimerText;
    engine::ComponentHandle<LocalizableText> Timer;
    engine::ComponentHandle<SimpleProgressBar> ProgressBar;
    engine::ObjectHandle AdAvailable;
    engine::ObjectHandle AdUnavailable;
    engine::ComponentHandle<IScreen> rewardScreen;
    ConditionalSubUIList conditionalSubUis;

    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(data); }
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    bool IsWatchingAd() const { return isWatchingAd; }
    int AdsCounter() const { return adsCounter; }

protected:
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void updateButtons();
    void updateUI();
    void onWatchButton(StatefulButton&);
    void onVideo(bool watched);
    void onBackButton();
    void Close();
    void StopHearingBackKey();

    std::shared_ptr<Config> config;
    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
    bool isWatchingAd = false;
    int adsCounter = 0;
    // Cleared when the screen goes, so a video ending later calls nothing of it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// The confirmation of a watched video: the time it added. Its claim button and the back key
// answer once.
class DoubleIncomeExtendedScreen final : public IAnimatedScreen {
public:
    using Config = DoubleIncomeExtendedScreenConfig;

    engine::ComponentHandle<LocalizableText> timer;
    engine::ComponentHandle<StatefulButton> ClaimButton;

    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(data); }
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void Answer();
    void StopHearingBackKey();

    std::shared_ptr<Config> config;
    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
};

// The offer's look without a video: the close button, a tap beside the panel and the back key
// answer once; nothing is read or written.
class DoubleIncomeBoostScreen_NoAds final : public IAnimatedScreen {
public:
    using Config = DoubleIncomeBoostScreenConfig;

    engine::ComponentHandle<SimpleButton> ClickCatcher;
    engine::ComponentHandle<StatefulButton> CloseButton;
    engine::ComponentHandle<IScreen> rewardScreen;  // kept for the template; never pushed
    ConditionalSubUIList conditionalSubUis;

    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(data); }
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void Answer();
    void StopHearingBackKey();

    std::shared_ptr<Config> config;
    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
};
