/*
 * Builds the four screen templates of the double-income boost and runs the screens that live on
 * them. Register stores the builders; a builder lays out a panel, adds the screen component and
 * fills its handles. A screen takes its data through Init, subscribes on the first OnShow and lets
 * go on the last OnHide or in OnDestroy. In the offer, the watch button leads through
 * onWatchButton to onVideo, which extends the boost and pushes the confirmation. Closing goes
 * through the config's callback, so whoever supplied the config decides how the screen leaves.
 */
#include "ui/menus/double_income_boost_screen.h"

#include <string>

#include "engine/core/template_registry.h"
#include "game/ads/rewarded_ads_manager.h"
#include "game/backend_services.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/offers/double_income_boost.h"
#include "ui/framework/abstract_screen_controller.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/fx_layer_manager.h"
#include "ui/framework/number_format_util.h"
#include "ui/framework/ui_kit.h"
#include "ui/menus/dialog_interface_ids.h"

namespace {

using ButtonListener = engine::Delegate<void(StatefulButton&)>;
using CatcherListener = engine::Delegate<void(SimpleButton&)>;

constexpr float ExtendedWidth = 400;
constexpr float ExtendedHeight = 270;

// Folds two cases into one null: no config, which is also what Init leaves after data of another
// type, and a config without balancing. Callers test the result once.
const TowerBalancing* Balancing(const DoubleIncomeBoostScreenConfig* config) {
    return config != nullptr ? config->balancing : nullptr;
}

// An empty handle is skipped, so a template lacking one of the labels still works with the rest.
void SetShown(const engine::ComponentHandle<LocalizableText>& text, bool shown) {
    if (LocalizableText* label = text.Get()) label->GetObject().SetActive(shown);
}

void SetShown(const engine::ObjectHandle& handle, bool shown) {
    if (engine::Object* object = handle.Get()) object->SetActive(shown);
}

// The title, the two buttons at the bottom and the catcher beside the panel; answers the panel.
engine::Object* BuildFrame(const UiKit& kit, engine::Object& root, const char* titleKey, SimpleButton** catcher,
                           StatefulButton** close) {
    const engine::Theme& theme = kit.Theme();
    // PanelWidth and the theme's padding fix every horizontal position here, so a new width needs
    // no other change in this function.
    const float w = DoubleIncomeBoostScreens::PanelWidth, inset = theme.padding;
    *catcher = kit.ClickCatcher(root, DialogInterfaceIds::BoostOutside);
    engine::Object* panel = &kit.ModalPanel(root, {w, DoubleIncomeBoostScreens::PanelHeight})->GetObject();
    kit.Label("Title", panel, {inset, 20, w - 2 * inset, 48}, titleKey, theme.textSizes.title, theme.colors.text, true);
    // The button's lower edge lies 28 above the panel's: with a height of 440 it ends at 412,
    // whatever the theme's button height.
    const float y = DoubleIncomeBoostScreens::PanelHeight - theme.buttonHeight - 28;
    // Two equal buttons with three gaps fill the width. With a padding of 20 that is (460 - 60) /
    // 2 = 200, so the close button covers 20 to 220.
    const float buttonWidth = (w - 3 * inset) / 2;
    *close = kit.Button("Close", panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton, "common.close",
                        DialogInterfaceIds::BoostClose);
    return panel;
}

void BuildOffer(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = DoubleIncomeBoostScreens::PanelWidth, inset = theme.padding, inner = w - 2 * inset;
    SimpleButton* catcher = nullptr;
    StatefulButton* close = nullptr;
    engine::Object* panel = BuildFrame(kit, root, "reward.double_income.title", &catcher, &close);

    auto* screen = root.AddComponent<DoubleIncomeBoostScreen>();
    screen->screenId = DoubleIncomeBoostScreens::Offer;
    screen->ClickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
    screen->CloseButton = engine::ComponentHandle<StatefulButton>(close);
    // The three offer lines share this box on purpose: updateUI shows exactly one of them at a
    // time, and showing two would print them over each other.
    const engine::Rect offerBox{inset, 76, inner, 64};
    screen->FirstText = engine::ComponentHandle<LocalizableText>(
        kit.Label("FirstText", panel, offerBox, "boost.double.first", theme.textSizes.body, theme.colors.positive, true));
    screen->AdditionalText = engine::ComponentHandle<LocalizableText>(kit.Label(
        "AdditionalText", panel, offerBox, "boost.double.additional", theme.textSizes.body, theme.colors.positive, true));
    screen->AdditionalTimerText = engine::ComponentHandle<LocalizableText>(kit.Label(
        "AdditionalTimerText", panel, offerBox, "boost.double.additional_timer", theme.textSizes.body, theme.colors.positive, true));
    screen->Timer = engine::ComponentHandle<LocalizableText>(
        kit.Label("Timer", panel, {inset, 150, inner, 36}, "reward.double_income.timer", theme.textSizes.body, theme.colors.text));

    // The track is 20 narrower than the text on either side. With a padding of 20 it starts at 40
    // and is 420 - 40 = 380 wide, ending at 420.
    const engine::Rect track{inset + 20, 196, inner - 40, 16};
    engine::PanelLook trackLook = theme.panel;
    trackLook.radius = theme.radii.small;
    engine::Image* trackPanel = kit.Panel("ProgressTrack", panel, track, trackLook);
    // Copied from the track's look, so both keep the same corner radius; one colour at top and
    // bottom gives an even fill.
    engine::PanelLook fillLook = trackLook;
    fillLook.top = fillLook.bottom = theme.colors.positive;
    // The fill starts with no width. The bar gets its transform to work on and the track's full
    // width, and updateUI supplies the progress.
    engine::Image* fill = kit.Panel("ProgressFill", &trackPanel->GetObject(), {0, 0, 0, track.h}, fillLook);
    auto* bar = trackPanel->GetObject().AddComponent<SimpleProgressBar>();
    bar->maskTransform = engine::ComponentHandle<engine::RectTransform>(&engine::RectTransform::Ensure(fill->GetObject()));
    bar->width = track.w;
    screen->ProgressBar = engine::ComponentHandle<SimpleProgressBar>(bar);

    // Shared like the offer box: updateButtons shows one of the two ad lines and hides the other.
    const engine::Rect adBox{inset, 228, inner, 60};
    screen->AdAvailable = engine::ObjectHandle(&kit.Label("AdAvailable", panel, adBox, "boost.double.ad_available",
                                                          theme.textSizes.small, theme.colors.textMuted)
                                                    ->GetObject());
    screen->AdUnavailable = engine::ObjectHandle(&kit.Label("AdUnavailable", panel, adBox, "boost.double.ad_unavailable",
                                                            theme.textSizes.small, theme.colors.textMuted)
                                                      ->GetObject());
    // These repeat the sums in BuildFrame and must change together with them. With a padding of 20
    // the watch button starts at 2 * 20 + 200 = 240 and ends at 440, level with the close button.
    const float y = DoubleIncomeBoostScreens::PanelHeight - theme.buttonHeight - 28, buttonWidth = (w - 3 * inset) / 2;
    screen->WatchButton = engine::ComponentHandle<StatefulButton>(
        kit.Button("Watch", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight}, theme.primaryButton,
                   "common.watch_video", DialogInterfaceIds::BoostWatch));
    // The handle refers to the screen on the template itself, and onVideo passes that same pointer
    // to PushScreen and PopScreen. Without the template it stays empty: videos still add time, but
    // no confirmation appears.
    engine::Object* extended = root.GetWorld().GetEngine().Templates().Asset(DoubleIncomeBoostScreens::Extended);
    screen->rewardScreen = engine::ComponentHandle<IScreen>(extended != nullptr ? extended->GetComponent<IScreen>() : nullptr);
}

// The VIP look carries the members' line; the no-ads look says why no video is needed.
void BuildWithoutVideo(engine::Object& root, bool vip) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float inset = theme.padding, inner = DoubleIncomeBoostScreens::PanelWidth - 2 * inset;
    SimpleButton* catcher = nullptr;
    StatefulButton* close = nullptr;
    engine::Object* panel =
        BuildFrame(kit, root, vip ? "reward.idle.vip_title" : "reward.idle.no_ads_title", &catcher, &close);
    // Alone at the bottom, the close button sits in the middle.
    engine::RectTransform& closeRect = engine::RectTransform::Ensure(close->GetObject());
    // Must equal the width BuildFrame gave the button, or the centring is off. With a padding of
    // 20 the width is 200 and the left edge moves to (460 - 200) / 2 = 130; the height stays as
    // built.
    const float buttonWidth = (DoubleIncomeBoostScreens::PanelWidth - 3 * inset) / 2;
    closeRect.SetAnchoredPosition({(DoubleIncomeBoostScreens::PanelWidth - buttonWidth) / 2, closeRect.AnchoredPosition().y});

    auto* screen = root.AddComponent<DoubleIncomeBoostScreen_NoAds>();
    // The id is the very name under which Register stores this look, so the flag has to agree in
    // both places.
    screen->screenId = vip ? DoubleIncomeBoostScreens::Vip : DoubleIncomeBoostScreens::NoAds;
    screen->ClickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
    screen->CloseButton = engine::ComponentHandle<StatefulButton>(close);
    LocalizableText* text = kit.Label("Text", panel, {inset, 90, inner, 160}, vip ? "boost.double.vip" : "boost.double.no_ads",
                                      theme.textSizes.body, theme.colors.positive, true);
    // The list feeds the ConditionalSubUIHelper calls in OnShow and OnHide; for the no-ads look it
    // stays empty here.
    if (vip) {
        auto* description = text->GetObject().AddComponent<ConditionalVipEntryDescription>();
        screen->conditionalSubUis.push_back(engine::ComponentHandle<ConditionalSubUI>(description));
    }
}

// Unlike the other looks this one has no click catcher, so a tap beside the panel does not answer
// it; the claim button and the back key do.
void BuildExtended(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = ExtendedWidth, inset = theme.padding;
    engine::Object* panel = &kit.ModalPanel(root, {w, ExtendedHeight})->GetObject();
    auto* screen = root.AddComponent<DoubleIncomeExtendedScreen>();
    screen->screenId = DoubleIncomeBoostScreens::Extended;
    kit.Label("Title", panel, {inset, 20, w - 2 * inset, 48}, "boost.double.added.title", theme.textSizes.title,
              theme.colors.text, true);
    screen->timer = engine::ComponentHandle<LocalizableText>(kit.Label(
        "Timer", panel, {inset, 84, w - 2 * inset, 60}, "boost.double.added.text", theme.textSizes.title, theme.colors.positive, true));
    // Centred in the 400 wide panel, the button leaves (400 - 180) / 2 = 110 free on each side.
    const float buttonWidth = 180;
    screen->ClaimButton = engine::ComponentHandle<StatefulButton>(
        kit.Button("Claim", panel, {(w - buttonWidth) / 2, ExtendedHeight - theme.buttonHeight - 24, buttonWidth, theme.buttonHeight},
                   theme.primaryButton, "common.ok", DialogInterfaceIds::BoostAddedOk));
}

}  // namespace

// Every name is checked before it is registered, so a second call changes nothing and a template
// already stored under one of the names is kept.
void DoubleIncomeBoostScreens::Register(engine::TemplateRegistry& templates) {
    // The offer finds its confirmation among the templates, so that one comes first.
    if (!templates.Has(Extended)) templates.Register(Extended, BuildExtended);
    if (!templates.Has(Offer)) templates.Register(Offer, BuildOffer);
    // One builder serves both looks; the lambdas fix its flag because a registered builder
    // receives only the root.
    if (!templates.Has(Vip)) templates.Register(Vip, [](engine::Object& root) { BuildWithoutVideo(root, true); });
    if (!templates.Has(NoAds)) templates.Register(NoAds, [](engine::Object& root) { BuildWithoutVideo(root, false); });
}

// --- the offer ---

void DoubleIncomeBoostScreen::OnShow(bool firstTime) {
    // The conditional parts are handled on every show, while the subscriptions below are made on
    // the first only. Repeating those would answer a single press several times.
    ConditionalSubUIHelper::HandleOnShow(conditionalSubUis);
    if (firstTime) {
        BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &DoubleIncomeBoostScreen::onBackButton));
        hearsBackKey = true;
        if (SimpleButton* catcher = ClickCatcher.Get()) {
            listeners.push_back(catcher->Clicked.Subscribe(CatcherListener::Lambda([this](SimpleButton&) { Close(); }, this)));
        }
        if (StatefulButton* close = CloseButton.Get()) {
            listeners.push_back(close->Clicked.Subscribe(ButtonListener::Lambda([this](StatefulButton&) { Close(); }, this)));
        }
        if (StatefulButton* watch = WatchButton.Get()) {
            listeners.push_back(watch->Clicked.Subscribe(ButtonListener::Bind(this, &DoubleIncomeBoostScreen::onWatchButton)));
        }
    }
    // Done here as well as in OnUpdate, so the labels that share a box are sorted out before the
    // first frame update.
    updateButtons();
    updateUI();
}

void DoubleIncomeBoostScreen::OnHide(bool lastTime) {
    ConditionalSubUIHelper::HandleOnHide(conditionalSubUis);
    // A hide that is not the last keeps the back key and the listeners, because the next OnShow
    // will not come with firstTime and would not restore them.
    if (!lastTime) return;
    StopHearingBackKey();
    listeners.clear();
    // The counter grows by one per accepted video and is only tested against zero, so three videos
    // in one visit still play one animation.
    if (adsCounter > 0) {
        if (FXLayerManager* fx = FXLayerManager::Instance()) fx->PlayBoostAnimation();
    }
}

// Covers a screen destroyed without a last OnHide. Clearing the flag also stops a video callback
// that arrives after this call while the object itself still exists.
void DoubleIncomeBoostScreen::OnDestroy() {
    IAnimatedScreen::OnDestroy();
    StopHearingBackKey();
    *alive = false;
}

// Polls instead of listening: the remaining time shrinks by itself, and ad availability can change
// without any press on this screen.
void DoubleIncomeBoostScreen::OnUpdate(double) {
    updateUI();
    updateButtons();
}

void DoubleIncomeBoostScreen::updateButtons() {
    const bool available = RewardedAdsManager::Instance().IsRewardedAdAvailable();
    if (StatefulButton* watch = WatchButton.Get()) {
        // A running video locks the button even when a further ad is ready, so a second one cannot
        // be started on top of it.
        const bool enabled = available && !isWatchingAd;
        // This runs every frame, so the state is set only when it differs.
        if (watch->State() != enabled) watch->SetState(enabled);
    }
    SetShown(AdAvailable, available);
    SetShown(AdUnavailable, !available);
}

void DoubleIncomeBoostScreen::updateUI() {
    const TowerBalancing* balancing = Balancing(config.get());
    // Without balancing there is no span per video and no cap to compute with, so the labels keep
    // what they last showed.
    if (balancing == nullptr) return;
    // The clock is read once, so the boost found and its remaining time refer to the same instant.
    const engine::DateTime now = TimeManager::UtcNow();
    const TowersBoostsEntry* boost = DoubleIncomeBoost::Current(now);
    const engine::TimeSpan remaining = DoubleIncomeBoost::Remaining(boost, now);
    const engine::TimeSpan perVideo = balancing->DoubleIncomeAdBoost(), cap = balancing->DoubleIncomeAdBoostMax();

    // Whole hours within a day: minutes are cut off, so a video worth 4 h 30 min reads as 4.
    const int hours = static_cast<int>((perVideo.ticks / engine::TicksPerHour) % 24);
    if (LocalizableText* first = FirstText.Get()) first->SetText(hours);
    if (LocalizableText* additional = AdditionalText.Get()) additional->SetText(hours);

    // Exactly zero means no boost is running, and the line for a first video is shown.
    if (remaining.ticks == 0) {
        SetShown(FirstText, true);
        SetShown(AdditionalText, false);
        SetShown(AdditionalTimerText, false);
    } else {
        SetShown(FirstText, false);
        // A full video no longer fits once M - D is below R, by any fraction of a second: the
        // video would then add less than D, as the extension itself computes.
        const bool fullVideoFits = (cap - perVideo).ticks >= remaining.ticks;
        // With a cap of 24 h and 4 h per video the limit is 20 h. At 20 h left the plain line
        // still shows; at 21 h left the timer line replaces it and names 24 - 21 = 3 h.
        SetShown(AdditionalText, fullVideoFits);
        SetShown(AdditionalTimerText, !fullVideoFits);
        if (!fullVideoFits) {
            if (LocalizableText* timerText = AdditionalTimerText.Get()) {
                timerText->SetText(NumberFormatUtil::TimespanToLongFormatedString(cap - remaining));
            }
        }
    }
    // Written in both cases, so without a boost the timer shows a span of zero instead of an old
    // value.
    if (LocalizableText* timer = Timer.Get()) timer->SetText(NumberFormatUtil::TimespanToShortFormatedString(remaining));
    if (SimpleProgressBar* bar = ProgressBar.Get()) bar->SetProgress(DoubleIncomeBoost::Fill(remaining, cap, boost != nullptr), false);
}

void DoubleIncomeBoostScreen::onWatchButton(StatefulButton&) {
    if (config == nullptr || isWatchingAd) return;
    RewardedAdsManager& ads = RewardedAdsManager::Instance();
    // Availability is asked again at the press, since the button's state dates from the last
    // update and the ad may be gone by now.
    if (!ads.IsRewardedAdAvailable()) return;
    // Set before the ad is requested, so a callback that came back at once would clear the flag
    // after it was set and not before.
    isWatchingAd = true;
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->BlockIdleReward();
    // The callback holds the flag weakly: the pointer expires with the screen object, and the
    // value turns false in OnDestroy. Both must be tested before this is touched.
    const std::weak_ptr<bool> living = alive;
    ads.ShowRewardedAd(Placement, [this, living](bool watched) {
        const std::shared_ptr<bool> still = living.lock();
        if (still != nullptr && *still) onVideo(watched);
    });
}

void DoubleIncomeBoostScreen::onVideo(bool watched) {
    // Reported ahead of every early return, so a dismissed video is tracked as well as a viewed
    // one.
    IGameTelemetry::Instance().TrackAdImpression(
        TelemetryPlacement, TelemetryAdType::Rewarded,
        watched ? TelemetryAdImpressionResult::Viewed : TelemetryAdImpressionResult::Dismissed, 0.0f);
    const TowerBalancing* balancing = Balancing(config.get());
    // Both failing cases must release the flag, or the watch button would stay disabled for as
    // long as the screen lives.
    if (!watched || balancing == nullptr) {
        isWatchingAd = false;
        return;
    }
    // The clock is read after the video, so its running time does not count against the boost. The
    // result is the time really added, which is what the confirmation shows.
    const std::optional<engine::TimeSpan> added = DoubleIncomeBoost::AddWatchedVideo(
        TimeManager::UtcNow(), balancing->DoubleIncomeAdBoost(), balancing->DoubleIncomeAdBoostMax());
    isWatchingAd = false;
    // A refused record added no time: nothing is counted and nothing confirms it.
    if (!added) return;
    ++adsCounter;
    AbstractScreenController* controller = ScreenController();
    IScreen* reward = rewardScreen.Get();
    // By now the time is added and counted; a missing controller or template costs only the
    // confirmation.
    if (controller == nullptr || reward == nullptr) return;
    auto confirmation = std::make_shared<DoubleIncomeExtendedScreenConfig>();
    confirmation->timespan = *added;
    // Captures the controller and the confirmation but not this screen, so answering does not
    // depend on the offer.
    confirmation->ClosedCallback = [controller, reward] { controller->PopScreen(reward); };
    controller->PushScreen(reward, confirmation);
}

void DoubleIncomeBoostScreen::onBackButton() { Close(); }

// The back key, the close button and the catcher all end here. The screen does not pop itself, and
// without a config nothing happens.
void DoubleIncomeBoostScreen::Close() {
    if (config != nullptr) config->CallClosedCallback();
}

// Both OnHide and OnDestroy may call this; the flag lets only the first call remove the callback.
// The binding has to name the same object and method as the one added in OnShow.
void DoubleIncomeBoostScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &DoubleIncomeBoostScreen::onBackButton));
}

// --- the confirmation ---

void DoubleIncomeExtendedScreen::OnShow(bool firstTime) {
    if (firstTime) {
        BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &DoubleIncomeExtendedScreen::Answer));
        hearsBackKey = true;
        if (StatefulButton* claim = ClaimButton.Get()) {
            listeners.push_back(claim->Clicked.Subscribe(ButtonListener::Lambda([this](StatefulButton&) { Answer(); }, this)));
        }
    }
    // Written on every show, not only the first, so a newly given config replaces the old time.
    if (config != nullptr) {
        if (LocalizableText* label = timer.Get()) label->SetText(NumberFormatUtil::TimespanToLongFormatedString(config->timespan));
    }
}

void DoubleIncomeExtendedScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    StopHearingBackKey();
    listeners.clear();
}

void DoubleIncomeExtendedScreen::OnDestroy() {
    IAnimatedScreen::OnDestroy();
    StopHearingBackKey();
}

// For a confirmation pushed by the offer, this runs the callback set in onVideo, which pops this
// screen.
void DoubleIncomeExtendedScreen::Answer() {
    if (config != nullptr) config->CallClosedCallback();
}

void DoubleIncomeExtendedScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &DoubleIncomeExtendedScreen::Answer));
}

// --- the look without a video ---

void DoubleIncomeBoostScreen_NoAds::OnShow(bool firstTime) {
    ConditionalSubUIHelper::HandleOnShow(conditionalSubUis);
    // From here on everything is set up once and undone by the last OnHide; only the conditional
    // parts follow every show.
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &DoubleIncomeBoostScreen_NoAds::Answer));
    hearsBackKey = true;
    if (SimpleButton* catcher = ClickCatcher.Get()) {
        listeners.push_back(catcher->Clicked.Subscribe(CatcherListener::Lambda([this](SimpleButton&) { Answer(); }, this)));
    }
    if (StatefulButton* close = CloseButton.Get()) {
        listeners.push_back(close->Clicked.Subscribe(ButtonListener::Lambda([this](StatefulButton&) { Answer(); }, this)));
    }
}

void DoubleIncomeBoostScreen_NoAds::OnHide(bool lastTime) {
    ConditionalSubUIHelper::HandleOnHide(conditionalSubUis);
    if (!lastTime) return;
    StopHearingBackKey();
    listeners.clear();
}

// Listeners are not cleared here but end with the object, while the back key callback sits in a
// shared stack and has to be taken out by hand.
void DoubleIncomeBoostScreen_NoAds::OnDestroy() {
    IAnimatedScreen::OnDestroy();
    StopHearingBackKey();
}

// The single way out for the close button, the catcher and the back key.
void DoubleIncomeBoostScreen_NoAds::Answer() {
    if (config != nullptr) config->CallClosedCallback();
}

void DoubleIncomeBoostScreen_NoAds::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &DoubleIncomeBoostScreen_NoAds::Answer));
}
