/*
 * Builds the bonus-ad offer for each bonus kind and look, and carries it from the first show to
 * its answer. Register stores a builder per template, and Build lays out the panel and fills the
 * handles the screen's methods read later. The first OnShow connects the buttons and the back key,
 * and OnUpdate keeps the watch button in step with the video. Closing, watching and returning with
 * the no-ads boost all end in Answer, which passes the result to the config's callback. The last
 * OnHide, or OnDestroy, takes the back key away again.
 */
#include "ui/tower/watch_bonus_ad_screen.h"

#include "engine/core/template_registry.h"
#include "engine/ui/image.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/platform_services.h"
#include "game/tower/tower_context.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/number_format_util.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/tower_interface_ids.h"

namespace {

// Ties a boost type to the ending of its template names and to the text key of its title.
struct Kind {
    GlobalBoostTypes type;
    const char* name;
    const char* titleKey;
};

constexpr Kind Kinds[] = {
    {GlobalBoostTypes::Boost_20_Speed_BonusAd, "Speed", "bonus.speed.title"},
    {GlobalBoostTypes::Boost_x5_Credits_BonusAd, "Credits", "bonus.credits.title"},
    {GlobalBoostTypes::Boost_VipShip_BonusAd, "VipShip", "bonus.vipship.title"},
};

void Build(engine::Object& root, const Kind& kind, bool noAds) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = WatchBonusAdScreen::PanelWidth, h = WatchBonusAdScreen::PanelHeight, inset = theme.padding;
    engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();
    auto* screen = root.AddComponent<WatchBonusAdScreen>();
    screen->screenId = WatchBonusAdScreen::TemplateName(kind.type, noAds);

    // Taps beside the panel land on this surface under it.
    engine::Object* outside = root.GetWorld().CreateObject("Outside", &root);
    engine::RectTransform::Ensure(*outside).FillParent();
    // The panel was created first, so without this move the surface would lie over it and catch
    // the taps meant for its buttons.
    outside->SetSiblingIndex(0);
    outside->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    auto* catcher = outside->AddComponent<SimpleButton>();
    catcher->idPrefix = TowerInterfaceIds::BonusOutside;
    screen->clickCacther = engine::ComponentHandle<SimpleButton>(catcher);

    kit.Label("Title", panel, {inset, 24, w - 2 * inset, 48}, kind.titleKey, theme.textSizes.title, theme.colors.text, true);
    screen->text = engine::ComponentHandle<LocalizableText>(kit.Label(
        "Text", panel, {inset, 84, w - 2 * inset, 96}, noAds ? "bonus.offer.no_ads" : "bonus.offer.video", theme.textSizes.body,
        theme.colors.positive, true));

    // Two equal buttons share the row with one inset at each side and one between. With a padding
    // of 20, the width is (440 - 60) / 2 = 190, and the second button runs from 230 to 420, 20
    // short of the panel's edge.
    const float y = h - theme.buttonHeight - 28, buttonWidth = (w - 3 * inset) / 2;
    screen->closeButton = engine::ComponentHandle<StatefulButton>(kit.Button(
        "Close", panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton, "common.close", TowerInterfaceIds::BonusClose));
    screen->watchButton = engine::ComponentHandle<StatefulButton>(
        kit.Button("Watch", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight}, theme.primaryButton,
                   noAds ? "common.take" : "common.watch_video", TowerInterfaceIds::BonusWatch));
    // Sits one row above the other two buttons at full width. In the no-ads look the handle stays
    // empty, which is why OnShow and OnHide test it.
    if (!noAds) {
        screen->noAdButtonUi = engine::ComponentHandle<StatefulButton>(
            kit.Button("NoAds", panel, {inset, y - theme.buttonHeight - theme.spacing, w - 2 * inset, theme.buttonHeight},
                       theme.premiumButton, "bonus.no_ads_offer", TowerInterfaceIds::BonusNoAds));
    }
}

}  // namespace

// Boost_VipShip_BonusAd in the no-ads look gives "WatchBonusAdNoAdsScreen_VipShip". A type outside
// the table gives an empty name.
std::string WatchBonusAdScreen::TemplateName(GlobalBoostTypes type, bool noAds) {
    for (const Kind& kind : Kinds) {
        if (kind.type == type) return std::string(noAds ? "WatchBonusAdNoAdsScreen_" : "WatchBonusAdScreen_") + kind.name;
    }
    return {};
}

void WatchBonusAdScreen::Register(engine::TemplateRegistry& templates) {
    for (const Kind& kind : Kinds) {
        for (const bool noAds : {false, true}) {
            const std::string name = TemplateName(kind.type, noAds);
            // Names already registered are passed over, so a second call adds nothing.
            if (templates.Has(name)) continue;
            // The builder runs after this loop has ended: kind may be held by reference because it
            // refers to an element of the static table, while noAds is a loop variable and has to
            // be copied.
            templates.Register(name, [&kind, noAds](engine::Object& root) { Build(root, kind, noAds); });
        }
    }
}

void WatchBonusAdScreen::OnShow(bool firstTime) {
    // Later shows must stop here, or the back key and every button would be connected a second
    // time.
    if (!firstTime) {
        // Back on top, for example from the shop: a no-ads boost bought there takes the bonus.
        if (RewardedVideoOffer::PlayerOwnsNoAds()) Answer(VideoResult::NoAds);
        return;
    }
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &WatchBonusAdScreen::Close));
    hearsBackKey = true;
    using ClickListener = engine::Delegate<void(StatefulButton&)>;
    if (SimpleButton* catcher = clickCacther.Get()) {
        listeners.push_back(catcher->Clicked.Subscribe(engine::Delegate<void(SimpleButton&)>::Bind(this, &WatchBonusAdScreen::OnCatcher)));
    }
    if (StatefulButton* close = closeButton.Get()) listeners.push_back(close->Clicked.Subscribe(ClickListener::Bind(this, &WatchBonusAdScreen::OnClose)));
    if (StatefulButton* watch = watchButton.Get()) listeners.push_back(watch->Clicked.Subscribe(ClickListener::Bind(this, &WatchBonusAdScreen::OnWatch)));
    if (config != nullptr) {
        if (LocalizableText* label = text.Get()) label->SetText(NumberFormatUtil::DoubleToFormatedString(config->minutes, false));
    }
    // Sets the button's state at once instead of leaving it as built until the first update.
    UpdateWatchButton();
    if (StatefulButton* noAds = noAdButtonUi.Get()) {
        noAds->GetObject().SetActive(!RewardedVideoOffer::PlayerOwnsNoAds());
        listeners.push_back(noAds->Clicked.Subscribe(ClickListener::Bind(this, &WatchBonusAdScreen::OnNoAds)));
    }
}

void WatchBonusAdScreen::OnHide(bool lastTime) {
    // A hide that is not the last, as when another screen covers this one, keeps the connections,
    // since the next OnShow does not make them again.
    if (!lastTime) return;
    StopHearingBackKey();
    listeners.clear();
    if (StatefulButton* noAds = noAdButtonUi.Get()) noAds->GetObject().SetActive(false);
}

void WatchBonusAdScreen::OnDestroy() {
    AutoInitScreen::OnDestroy();
    // Covers a screen destroyed without a last hide; otherwise the back-button stack would keep a
    // callback into a dead object. After a normal hide the flag makes this a no-op.
    StopHearingBackKey();
    // The callbacks given to Watch capture this screen, so they must not run once it is gone.
    video.Abandon();
}

void WatchBonusAdScreen::OnUpdate(double deltaSeconds) {
    AutoInitScreen::OnUpdate(deltaSeconds);
    UpdateWatchButton();
}

void WatchBonusAdScreen::UpdateWatchButton() {
    StatefulButton* watch = watchButton.Get();
    if (watch == nullptr) return;
    const bool enabled = video.CanWatch();
    // Checked every frame, but written only on a change.
    if (watch->State() != enabled) watch->SetState(enabled);
}

void WatchBonusAdScreen::OnWatch(StatefulButton&) {
    // The first callback reports how the video ended; the second re-evaluates the button in
    // between.
    video.Watch([this](VideoResult result) { Answer(result); }, [this] { UpdateWatchButton(); });
}

void WatchBonusAdScreen::OnNoAds(StatefulButton&) {
    // The shop stays shut while the video runs. Otherwise this screen remains open beneath it, and
    // a purchase is noticed in OnShow on the way back.
    if (video.IsWatching()) return;
    if (TowerContext* hub = TowerContext::Instance()) hub->ShowPremiumShopMenu();
}

void WatchBonusAdScreen::Close() {
    // The video answers for itself; closing under it would lose a reward already earned.
    if (video.IsWatching()) return;
    Answer(VideoResult::None);
}

// Only reports the result; it does not hide the screen itself, and without a config it does
// nothing.
void WatchBonusAdScreen::Answer(VideoResult result) {
    if (config != nullptr) config->CallClosedCallback(result);
}

void WatchBonusAdScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    // The stack is given a newly bound action, so it has to name the same object and method as the
    // one added in OnShow.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &WatchBonusAdScreen::Close));
}
