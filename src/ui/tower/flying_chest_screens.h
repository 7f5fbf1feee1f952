#pragma once
// The flying chest's screens. FlyingChestOpenScreen offers the reward: its watch button plays a
// rewarded video and answers VideoAd once it was watched (an owner of the no-ads boost answers
// NoAds at once); close, a tap beside the panel and the back key answer None, except while the
// video runs. Its take look, for VIP members and no-ads owners, has only a take button, which
// (like the back key) answers the look's own result. FlyingChestWatchedScreen shows the reward
// handed out; its take and close buttons, a tap beside it and the back key all take it, once.
//
//   FlyingChestScreens::Register(engine.Templates());
//   templates.Asset(FlyingChestScreens::CreditsOffer)

#include <memory>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/offers/offer_screen_configs.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"
#include "ui/tower/rewarded_video_offer.h"

namespace engine {
class TemplateRegistry;
}

namespace FlyingChestScreens {

inline constexpr const char* CreditsOffer = "FlyingChestOpenScreen";
inline constexpr const char* CreditsVip = "FlyingChestVipScreen";
inline constexpr const char* CreditsNoAds = "FlyingChestNoAdsScreen";
inline constexpr const char* CreditsWatched = "FlyingChestWatchedScreen";
inline constexpr const char* CashOffer = "FlyingChestCashScreen";
inline constexpr const char* CashNoAds = "FlyingChestCashNoAdsScreen";
inline constexpr const char* CashWatched = "FlyingChestWatchedCashScreen";

inline constexpr float PanelWidth = 440;
inline constexpr float PanelHeight = 360;

void Register(engine::TemplateRegistry& templates);

}  // namespace FlyingChestScreens

class FlyingChestOpenScreen : public AutoInitScreen<FlyingChestOpenScreenConfig> {
public:
    using Config = FlyingChestOpenScreenConfig;

    static constexpr const char* Placement = "flying_chest";

    // Set by the template's builder; the take look has no watch and no close button.
    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> watchButton;
    engine::ComponentHandle<StatefulButton> takeButton;
    engine::ComponentHandle<LocalizableText> amountText;
    VideoResult takeAnswer = VideoResult::NoAds;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;
    bool IsWatchingAd() const { return video.IsWatching(); }

protected:
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void UpdateWatchButton();
    void OnWatch(StatefulButton&);
    void OnTake(StatefulButton&) { Answer(takeAnswer); }
    void OnBack();
    void Close();
    void Answer(VideoResult result);
    void StopHearingBackKey();

    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
    RewardedVideoOffer video{Placement};
};

class FlyingChestWatchedScreen : public AutoInitScreen<FlyingChestWatchedScreenConfig> {
public:
    using Config = FlyingChestWatchedScreenConfig;

    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> takeButton;
    engine::ComponentHandle<LocalizableText> amountText;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void Take();
    void OnTake(StatefulButton&) { Take(); }
    void StopHearingBackKey();

    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
};
