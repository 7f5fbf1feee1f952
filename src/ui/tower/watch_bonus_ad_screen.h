#pragma once
// The bonus-ad offer: a timed boost of so many minutes for a rewarded video. The watch button
// plays the video and answers VideoAd once it was watched; an owner of the no-ads boost gets it
// without a video (NoAds). Close, a tap beside the panel and the back key answer None, except
// while the video runs. A player without the no-ads boost sees a button that opens the shop; on
// coming back with the boost bought, the screen answers NoAds.
//
// One template per bonus kind and look (video or no-ads):
//   WatchBonusAdScreen::Register(engine.Templates());
//   templates.Asset(WatchBonusAdScreen::TemplateName(GlobalBoostTypes::Boost_20_Speed_BonusAd, false))

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/offers/offer_screen_configs.h"
#include "statedb/partitions/global_boost_types.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"
#include "ui/tower/rewarded_video_offer.h"

namespace engine {
class TemplateRegistry;
}

class WatchBonusAdScreen : public AutoInitScreen<WatchBonusAdScreenConfig> {
public:
    using Config = WatchBonusAdScreenConfig;

    static constexpr const char* Placement = "bonus";
    static constexpr float PanelWidth = 440;
    static constexpr float PanelHeight = 380;

    // The template of the offer of that bonus kind, in the no-ads look or the video look.
    static std::string TemplateName(GlobalBoostTypes type, bool noAds);
    // Registers the offers of the three bonus kinds in both looks.
    static void Register(engine::TemplateRegistry& templates);

    // Set by the template's builder.
    engine::ComponentHandle<SimpleButton> clickCacther;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> watchButton;
    engine::ComponentHandle<LocalizableText> text;
    // Opens the shop's no-ads offer; only the video look has it.
    engine::ComponentHandle<StatefulButton> noAdButtonUi;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    bool IsWatchingAd() const { return video.IsWatching(); }

protected:
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void UpdateWatchButton();
    void OnWatch(StatefulButton&);
    void OnClose(StatefulButton&) { Close(); }
    void OnCatcher(SimpleButton&) { Close(); }
    void OnNoAds(StatefulButton&);
    void Close();
    void Answer(VideoResult result);
    void StopHearingBackKey();

    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
    RewardedVideoOffer video{Placement};
};
