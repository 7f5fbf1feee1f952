/*
 * Builds the chest popups from one table and runs the two kinds of screen behind them. Register
 * ties each row to Build, which lays out the panel and adds a FlyingChestOpenScreen for the Offer
 * and Take looks or a FlyingChestWatchedScreen for Watched. Both screens show the config's amount
 * and report through its closed callback, the open one with a VideoResult and the watched one
 * without a value. Controls that a look lacks stay unset, and the screens check for that instead
 * of knowing their look.
 */
#include "ui/tower/flying_chest_screens.h"

#include "engine/core/template_registry.h"
#include "engine/ui/image.h"
#include "game/ads/rewarded_ads_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/platform_services.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/number_format_util.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/tower_interface_ids.h"

namespace {

// Offer has close and watch buttons and an outside tap, Take has a single take button, and Watched
// has close and take buttons and an outside tap.
enum class Look { Offer, Take, Watched };

// The name serves both as template name and as screen id. The cash flag only picks the colour of
// the amount; the wording comes from textKey.
struct Variant {
    const char* name;
    const char* titleKey;
    const char* textKey;
    Look look;
    bool cash;
};

// The registered builders keep references to these rows, so the table has to live as long as the
// program. The no-ads rows differ: credits use the Watched look, cash uses Take.
constexpr Variant Variants[] = {
    {FlyingChestScreens::CreditsOffer, "chest.title", "chest.offer.credits", Look::Offer, false},
    {FlyingChestScreens::CreditsVip, "chest.vip_title", "chest.reward.credits", Look::Watched, false},
    {FlyingChestScreens::CreditsNoAds, "chest.no_ads_title", "chest.reward.credits", Look::Watched, false},
    {FlyingChestScreens::CreditsWatched, "chest.title", "chest.reward.credits", Look::Watched, false},
    {FlyingChestScreens::CashOffer, "chest.title", "chest.offer.cash", Look::Offer, true},
    {FlyingChestScreens::CashNoAds, "chest.title", "chest.reward.cash", Look::Take, true},
    {FlyingChestScreens::CashWatched, "chest.title", "chest.reward.cash", Look::Watched, true},
};

void Build(engine::Object& root, const Variant& variant) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = FlyingChestScreens::PanelWidth, h = FlyingChestScreens::PanelHeight, inset = theme.padding;
    engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();
    kit.Label("Title", panel, {inset, 24, w - 2 * inset, 48}, variant.titleKey, theme.textSizes.title, theme.colors.text, true);
    LocalizableText* amount = kit.Label("Amount", panel, {inset, 90, w - 2 * inset, 120}, variant.textKey, theme.textSizes.body,
                                        variant.cash ? theme.colors.premium : theme.colors.credits, true);
    // Two buttons share the width with three insets. With w = 600 and inset = 30, halfWidth is
    // 255, the buttons start at 30 and 315, and the second ends at 570, one inset from the edge.
    const float y = h - theme.buttonHeight - 28, halfWidth = (w - 3 * inset) / 2, takeWidth = 220;
    const engine::Rect takeBox{(w - takeWidth) / 2, y, takeWidth, theme.buttonHeight};

    if (variant.look == Look::Watched) {
        auto* screen = root.AddComponent<FlyingChestWatchedScreen>();
        screen->screenId = variant.name;
        screen->amountText = engine::ComponentHandle<LocalizableText>(amount);
        SimpleButton* catcher = kit.ClickCatcher(root, TowerInterfaceIds::ChestRewardOutside);
        // As first sibling the catcher lies under the panel, so taps on the panel do not count as
        // taps outside.
        catcher->GetObject().SetSiblingIndex(0);
        screen->clickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
        screen->closeButton = engine::ComponentHandle<StatefulButton>(
            kit.Button("Close", panel, {inset, y, halfWidth, theme.buttonHeight}, theme.secondaryButton, "common.close",
                       TowerInterfaceIds::ChestRewardClose));
        screen->takeButton = engine::ComponentHandle<StatefulButton>(
            kit.Button("Take", panel, {2 * inset + halfWidth, y, halfWidth, theme.buttonHeight}, theme.primaryButton,
                       "common.take", TowerInterfaceIds::ChestTake));
        return;
    }
    auto* screen = root.AddComponent<FlyingChestOpenScreen>();
    screen->screenId = variant.name;
    screen->amountText = engine::ComponentHandle<LocalizableText>(amount);
    if (variant.look == Look::Take) {
        screen->takeButton = engine::ComponentHandle<StatefulButton>(
            kit.Button("Take", panel, takeBox, theme.primaryButton, "common.take", TowerInterfaceIds::ChestTake));
        // Leaves before the outside surface and the other buttons are made: this look has no close
        // and no watch button, which OnBack relies on.
        return;
    }
    // Taps beside the panel land on this surface under it.
    engine::Object* outside = root.GetWorld().CreateObject("Outside", &root);
    engine::RectTransform::Ensure(*outside).FillParent();
    outside->SetSiblingIndex(0);
    // Transparent, so the surface can fill the whole root without covering what is behind the
    // popup.
    outside->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    auto* catcher = outside->AddComponent<SimpleButton>();
    catcher->idPrefix = TowerInterfaceIds::ChestOutside;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
    screen->closeButton = engine::ComponentHandle<StatefulButton>(kit.Button(
        "Close", panel, {inset, y, halfWidth, theme.buttonHeight}, theme.secondaryButton, "common.close", TowerInterfaceIds::ChestClose));
    screen->watchButton = engine::ComponentHandle<StatefulButton>(kit.Button(
        "Watch", panel, {2 * inset + halfWidth, y, halfWidth, theme.buttonHeight}, theme.primaryButton, "common.watch_video",
        TowerInterfaceIds::ChestWatch));
}

}  // namespace

void FlyingChestScreens::Register(engine::TemplateRegistry& templates) {
    for (const Variant& variant : Variants) {
        // Makes a repeated call harmless: names already registered keep their template.
        if (templates.Has(variant.name)) continue;
        // Capturing the row by reference is fine because it refers to an element of the static
        // table, not to a copy local to the loop.
        templates.Register(variant.name, [&variant](engine::Object& root) { Build(root, variant); });
    }
}

void FlyingChestOpenScreen::OnShow(bool firstTime) {
    // This screen listens from its first show to its last hide, unlike the watched screen, which
    // starts over with each show.
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &FlyingChestOpenScreen::OnBack));
    // Remembers the registration, so that OnHide and OnDestroy can both ask for the removal and it
    // happens once.
    hearsBackKey = true;
    using ClickListener = engine::Delegate<void(StatefulButton&)>;
    if (SimpleButton* catcher = clickCatcher.Get()) {
        // The subscriptions live in listeners, and clearing that vector in OnHide ends them
        // together.
        listeners.push_back(catcher->Clicked.Subscribe(engine::Delegate<void(SimpleButton&)>::Lambda([this](SimpleButton&) { Close(); }, this)));
    }
    if (StatefulButton* close = closeButton.Get()) {
        listeners.push_back(close->Clicked.Subscribe(ClickListener::Lambda([this](StatefulButton&) { Close(); }, this)));
    }
    if (StatefulButton* watch = watchButton.Get()) listeners.push_back(watch->Clicked.Subscribe(ClickListener::Bind(this, &FlyingChestOpenScreen::OnWatch)));
    if (StatefulButton* take = takeButton.Get()) listeners.push_back(take->Clicked.Subscribe(ClickListener::Bind(this, &FlyingChestOpenScreen::OnTake)));
    if (LocalizableText* label = amountText.Get()) {
        // Without a config the amount reads as 0.
        label->SetText(NumberFormatUtil::DoubleToFormatedString(config != nullptr ? config->amount : 0, false));
    }
    UpdateWatchButton();
}

void FlyingChestOpenScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    StopHearingBackKey();
    listeners.clear();
}

void FlyingChestOpenScreen::OnDestroy() {
    AutoInitScreen::OnDestroy();
    StopHearingBackKey();
    // The callbacks given to the video capture this screen, so the video must let go of them
    // before the screen is gone.
    video.Abandon();
}

void FlyingChestOpenScreen::OnUpdate(double deltaSeconds) {
    AutoInitScreen::OnUpdate(deltaSeconds);
    // Whether a video is ready can change at any moment, so the button is checked each frame.
    UpdateWatchButton();
}

void FlyingChestOpenScreen::UpdateWatchButton() {
    StatefulButton* watch = watchButton.Get();
    if (watch == nullptr) return;
    // Even a no-ads owner, who takes the chest without a video, waits for one to be ready.
    const bool enabled = RewardedAdsManager::Instance().IsRewardedAdAvailable() && !video.IsWatching();
    // Sets the state only when it differs, so the check in each frame does not keep touching the
    // button.
    if (watch->State() != enabled) watch->SetState(enabled);
}

void FlyingChestOpenScreen::OnWatch(StatefulButton&) {
    // The first callback passes the video's result on as the screen's answer; the second only
    // brings the button up to date.
    video.Watch([this](VideoResult result) { Answer(result); }, [this] { UpdateWatchButton(); });
}

void FlyingChestOpenScreen::OnBack() {
    // A take button without a watch button marks the Take look. It offers nothing to decline, so
    // the back key takes the chest there and closes the popup elsewhere.
    if (takeButton.Get() != nullptr && watchButton.Get() == nullptr) {
        Answer(takeAnswer);
    } else {
        Close();
    }
}

void FlyingChestOpenScreen::Close() {
    // The video answers for itself; closing under it would lose a reward already earned.
    if (video.IsWatching()) return;
    // None is the answer of a player who leaves the offer without a video.
    Answer(VideoResult::None);
}

// Each way out of this screen ends here. It only reports the result; the popup is not popped here.
void FlyingChestOpenScreen::Answer(VideoResult result) {
    if (config != nullptr) config->CallClosedCallback(result);
}

void FlyingChestOpenScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &FlyingChestOpenScreen::OnBack));
}

// Each show hears the back key and the buttons again, each hide lets them go: the reward screen
// answers only while it is on top.
void FlyingChestWatchedScreen::OnShow(bool) {
    // Shows may follow each other without a hide; the flag keeps the back key callback from being
    // added twice.
    if (!hearsBackKey) {
        BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &FlyingChestWatchedScreen::Take));
        hearsBackKey = true;
    }
    // Drops the subscriptions of an earlier show, so that one tap gives one answer.
    listeners.clear();
    using ClickListener = engine::Delegate<void(StatefulButton&)>;
    if (SimpleButton* catcher = clickCatcher.Get()) {
        listeners.push_back(catcher->Clicked.Subscribe(engine::Delegate<void(SimpleButton&)>::Lambda([this](SimpleButton&) { Take(); }, this)));
    }
    // The close button shares the take button's handler, and the outside tap and the back key call
    // Take: this screen has no way to refuse the reward.
    if (StatefulButton* close = closeButton.Get()) listeners.push_back(close->Clicked.Subscribe(ClickListener::Bind(this, &FlyingChestWatchedScreen::OnTake)));
    if (StatefulButton* take = takeButton.Get()) listeners.push_back(take->Clicked.Subscribe(ClickListener::Bind(this, &FlyingChestWatchedScreen::OnTake)));
    if (LocalizableText* label = amountText.Get()) {
        label->SetText(NumberFormatUtil::DoubleToFormatedString(config != nullptr ? config->amount : 0, false));
    }
}

void FlyingChestWatchedScreen::OnHide(bool) {
    // Done on each hide, not just the last, so a covered reward screen does not react to the back
    // key.
    StopHearingBackKey();
    listeners.clear();
}

void FlyingChestWatchedScreen::OnDestroy() {
    AutoInitScreen::OnDestroy();
    // For a screen destroyed while shown; after a hide the flag is already false and nothing
    // happens.
    StopHearingBackKey();
}

void FlyingChestWatchedScreen::Take() {
    // No result is passed, as there is no choice left to report.
    if (config != nullptr) config->CallClosedCallback();
}

void FlyingChestWatchedScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &FlyingChestWatchedScreen::Take));
}
