/*
 * Builds three dialogs that differ only in template name and title, and runs them from first
 * showing to answer. The first OnShow wires the buttons and the back key and fills in the amount;
 * Take then passes the current result to the config's callback. Two flags steer the state between:
 * blockTakeButton is set while a video plays, and blockAdsButton is set then too and stays set
 * once the amount is doubled. Until then OnUpdate keeps the watch button in step with the
 * availability of a video.
 */
#include "ui/tower/idle_reward_screen.h"

#include "engine/core/template_registry.h"
#include "game/lifecycle/lifecycle.h"
#include "game/platform_services.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/number_format_util.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/tower_interface_ids.h"

namespace {

struct Variant {
    const char* templateName;
    const char* titleKey;
};

void BuildVariant(engine::Object& root, const Variant& variant) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = IdleRewardScreen::PanelWidth, h = IdleRewardScreen::PanelHeight, inset = theme.padding;
    engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();

    auto* screen = root.AddComponent<IdleRewardScreen>();
    screen->screenId = variant.templateName;
    const float textWidth = w - 2 * inset;
    kit.Label("Title", panel, {inset, 24, textWidth, 48}, variant.titleKey, theme.textSizes.title, theme.colors.text, true);
    kit.Label("Away", panel, {inset, 80, textWidth, 56}, "reward.idle.away", theme.textSizes.body, theme.colors.text, true);
    screen->OldCredits = engine::ComponentHandle<LocalizableText>(
        kit.Label("OldCredits", panel, {inset, 138, textWidth, 36}, "hud.amount", theme.textSizes.title, theme.colors.textMuted, true));
    screen->NewCredits = engine::ComponentHandle<LocalizableText>(
        kit.Label("NewCredits", panel, {inset, 176, textWidth, 64}, "hud.amount", theme.textSizes.counter, theme.colors.credits, true));

    // The pair is centred on the panel: with a width of 440, the take button spans 20 to 210 and
    // the watch button 230 to 420.
    const float buttonWidth = 190, gap = 20, top = h - theme.buttonHeight - 28;
    screen->TakeButton = engine::ComponentHandle<StatefulButton>(
        kit.DialogButton("Collect", panel, {w / 2 - gap / 2 - buttonWidth, top, buttonWidth, theme.buttonHeight}, theme.primaryButton,
                   "common.take", TowerInterfaceIds::IdleRewardTake));
    screen->WatchButton = engine::ComponentHandle<StatefulButton>(
        kit.DialogButton("Watch", panel, {w / 2 + gap / 2, top, buttonWidth, theme.buttonHeight}, theme.secondaryButton,
                   "reward.idle.double", TowerInterfaceIds::IdleRewardWatch));
}

std::string Formatted(double credits) { return NumberFormatUtil::DoubleToFormatedString(credits, false); }

}  // namespace

void IdleRewardScreen::Register(engine::TemplateRegistry& templates) {
    static const Variant variants[] = {
        {TemplateName, "reward.idle.title"},
        {VipTemplateName, "reward.idle.vip_title"},
        {NoAdsTemplateName, "reward.idle.no_ads_title"},
    };
    for (const Variant& variant : variants) {
        // The builder keeps a reference to its variant and runs after this loop has moved on; that
        // works because the array is static and outlives the call.
        templates.Register(variant.templateName, [&variant](engine::Object& root) { BuildVariant(root, variant); });
    }
}

void IdleRewardScreen::Init(std::shared_ptr<ScreenData> data) {
    creditsDoubled = false;
    blockTakeButton = false;
    blockAdsButton = false;
    AutoInitScreen::Init(std::move(data));
}

void IdleRewardScreen::OnShow(bool firstTime) {
    ConditionalSubUIHelper::HandleOnShow(subUIs);
    // The wiring below must happen once per dialog; repeating it on a later show would add a
    // second back-key callback and a second set of click listeners.
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &IdleRewardScreen::Take));
    hearsBackKey = true;
    using ClickListener = engine::Delegate<void(StatefulButton&)>;
    if (StatefulButton* take = TakeButton.Get()) {
        listeners.push_back(take->Clicked.Subscribe(ClickListener::Bind(this, &IdleRewardScreen::OnTake)));
        take->SetState(true);
    }
    if (StatefulButton* watch = WatchButton.Get()) {
        listeners.push_back(watch->Clicked.Subscribe(ClickListener::Bind(this, &IdleRewardScreen::OnWatch)));
        watch->SetState(RewardedAdsManager::Instance().IsRewardedAdAvailable());
    }
    if (LocalizableText* old = OldCredits.Get()) old->GetObject().SetActive(false);
    // Without a config the buttons are wired but no amount is set, and Take gives no answer.
    if (config == nullptr) return;
    if (LocalizableText* shown = NewCredits.Get()) shown->SetText(Formatted(config->credits));
    // These variants need no video: the dialog goes straight to the doubled view, which also turns
    // the watch button off, and Take answers with the config's own value.
    if (config->videoResult == VideoResult::Vip || config->videoResult == VideoResult::NoAds) {
        creditsDoubled = true;
        ShowDoubledReward();
        result = config->videoResult;
    }
}

void IdleRewardScreen::OnUpdate(double deltaSeconds) {
    AutoInitScreen::OnUpdate(deltaSeconds);
    FollowVideoAvailability();
}

void IdleRewardScreen::FollowVideoAvailability() {
    // Nothing to follow while a video plays, after doubling, or once the result is settled;
    // otherwise this would switch the watch button back on.
    if (blockAdsButton || blockTakeButton || result != VideoResult::None) return;
    StatefulButton* watch = WatchButton.Get();
    if (watch == nullptr) return;
    const bool available = RewardedAdsManager::Instance().IsRewardedAdAvailable();
    // Runs on every update, so the state is set only when it differs.
    if (watch->State() != available) watch->SetState(available);
}

void IdleRewardScreen::ShowDoubledReward() {
    if (IsDisposed() || config == nullptr) return;
    if (LocalizableText* old = OldCredits.Get()) {
        old->SetText(Formatted(config->credits));
        old->GetObject().SetActive(true);
    }
    // Only the display is doubled: for 500 credits the labels read 500 and 1000, while
    // config->credits stays 500. Whoever receives the answer learns of the doubling from the
    // result alone.
    if (LocalizableText* shown = NewCredits.Get()) shown->SetText(Formatted(2 * config->credits));
    if (StatefulButton* take = TakeButton.Get()) take->GetObject().SetActive(true);
    if (StatefulButton* watch = WatchButton.Get()) watch->SetState(false);
    blockAdsButton = true;
}

void IdleRewardScreen::Take() {
    // Holds back the back key as well as the button while a video plays, since both end up here.
    if (blockTakeButton) return;
    if (config != nullptr) config->CallClosedCallback(result);
}

void IdleRewardScreen::OnWatch(StatefulButton&) {
    // Availability is asked again because it may have changed since the last update set the
    // button.
    if (blockAdsButton || !RewardedAdsManager::Instance().IsRewardedAdAvailable()) return;
    if (StatefulButton* take = TakeButton.Get()) take->SetState(false);
    if (StatefulButton* watch = WatchButton.Get()) watch->SetState(false);
    // Both flags are set before the ad is requested, so that a callback arriving during
    // ShowRewardedAd can still release them and is not overwritten afterwards.
    blockTakeButton = true;
    blockAdsButton = true;
    // Coming back from the ad resumes the app; the reward on screen must not be settled again.
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->BlockIdleReward();
    // The callback holds only a weak pointer. OnDestroy resets alive, so a video ending later
    // finds it expired and returns before touching this.
    const std::weak_ptr<bool> living = alive;
    RewardedAdsManager::Instance().ShowRewardedAd(Placement, [this, living](bool watched) {
        if (living.expired()) return;
        OnVideoEnded(watched);
    });
}

// An unwatched video puts the dialog back as it was: both buttons on, result still unchanged. A
// watched one releases only the take button and moves on to the doubled view.
void IdleRewardScreen::OnVideoEnded(bool watched) {
    blockAdsButton = watched;
    blockTakeButton = false;
    // A dialog that is hidden for good but not yet destroyed still updates its flags and result,
    // but its buttons are left alone.
    if (!IsDisposed()) {
        if (StatefulButton* take = TakeButton.Get()) take->SetState(true);
        if (StatefulButton* watch = WatchButton.Get()) watch->SetState(!blockAdsButton);
    }
    if (!watched) return;
    creditsDoubled = true;
    result = VideoResult::VideoAd;
    ShowDoubledReward();
}

void IdleRewardScreen::OnHide(bool lastTime) {
    ConditionalSubUIHelper::HandleOnHide(subUIs);
    if (!lastTime) return;
    StopHearingBackKey();
    listeners.clear();
    MarkDisposed();
}

void IdleRewardScreen::OnDestroy() {
    AutoInitScreen::OnDestroy();
    StopHearingBackKey();
    alive.reset();
}

void IdleRewardScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    // Must bind the same object and method as the AddCallback in OnShow, since a fresh action is
    // what identifies the entry to remove.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &IdleRewardScreen::Take));
}
