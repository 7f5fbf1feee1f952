/*
 * Builds the three purchase flow screens and runs the two that answer. The error and sync screens
 * each keep the config given to Init and report back through its closed callback: the first on a
 * press, the second from OnUpdate once the acknowledged id is high enough. What the first OnShow
 * sets up, listeners or a switched sync mode, is undone on the last OnHide or in OnDestroy,
 * whichever comes first. The builders at the end create the widgets and store handles to them in
 * the screen components; the registry calls them through the registered template names.
 */
#include "shop/premium_shop_screens.h"

#include "backend/kestrel_v2_game_db_service.h"
#include "engine/core/template_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_kit.h"

void PremiumShopErrorScreen::Init(std::shared_ptr<ScreenData> data) {
    // Data of another type casts to null. The error text then stays as the builder made it, and
    // close has nobody to answer.
    config = std::dynamic_pointer_cast<Config>(std::move(data));
}

void PremiumShopErrorScreen::OnShow(bool firstTime) {
    if (LocalizableText* label = errorLabel.Get(); label != nullptr && config != nullptr) {
        // An empty messageKey selects ErrorKey. The reason is handed over in both cases, after the
        // text it belongs to has been chosen.
        label->Text = LocalizableTextProperty::FromKey(config->messageKey.empty() ? ErrorKey : config->messageKey);
        label->SetText(config->errorText);
    }
    // The text is refreshed on every show, but the listeners are added on the first one only;
    // otherwise a screen shown twice would hear each press twice.
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &PremiumShopErrorScreen::close));
    hearsBackKey = true;
    if (SimpleButton* catcher = clickCatcher.Get()) {
        listeners.push_back(catcher->Clicked.Subscribe(
            engine::Delegate<void(SimpleButton&)>::Lambda([this](SimpleButton&) { close(); }, this)));
    }
    if (StatefulButton* ok = okButton.Get()) {
        listeners.push_back(ok->Clicked.Subscribe(
            engine::Delegate<void(StatefulButton&)>::Lambda([this](StatefulButton&) { close(); }, this)));
    }
}

void PremiumShopErrorScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    // Removal works by equality: the newly bound action must name the same object and method as
    // the one added in OnShow.
    if (hearsBackKey) BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &PremiumShopErrorScreen::close));
    hearsBackKey = false;
    listeners.clear();
}

void PremiumShopErrorScreen::OnDestroy() {
    // Covers a screen destroyed without a last OnHide, whose callback would otherwise stay on the
    // stack and point at a dead object. After OnHide the flag is already false, so nothing is
    // removed twice.
    if (hearsBackKey) BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &PremiumShopErrorScreen::close));
    hearsBackKey = false;
    listeners.clear();
    IAnimatedScreen::OnDestroy();
}

void PremiumShopErrorScreen::close() {
    // One-shot: the button, the back key and the click catcher in one frame answer once.
    if (config != nullptr) config->CallClosedCallback();
}

const ITransactionDBManager& PremiumShopSyncScreen::Manager() const {
    return manager != nullptr ? *manager : TransactionDBManager::Instance();
}

void PremiumShopSyncScreen::Init(std::shared_ptr<ScreenData> data) {
    config = std::dynamic_pointer_cast<Config>(std::move(data));
    // The zero point of the bar. It is read once here, so progress counts only what is
    // acknowledged from now on.
    startTransaction = Manager().LatestAckTransaction();
}

void PremiumShopSyncScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    KestrelV2GameDBService& sync = KestrelV2GameDBService::Instance();
    // The old mode has to be read before the switch below. If the sync was already fast, true is
    // what gets restored.
    wasFastSyncMode = sync.FastSyncMode();
    switchedSyncMode = true;
    sync.SetFastSyncMode(true);
    barTarget = 0;
    if (SimpleProgressBar* bar = progressBar.Get()) bar->SetProgress(0, false);
}

void PremiumShopSyncScreen::OnUpdate(double deltaSeconds) {
    IAnimatedScreen::OnUpdate(deltaSeconds);
    if (config == nullptr) return;
    const std::uint64_t ack = Manager().LatestAckTransaction();
    SimpleProgressBar* bar = progressBar.Get();
    // Reached means equal or higher: for record 44, an acknowledged 44 or 47 both answer. If the
    // id is already reached when the screen opens, the first update answers.
    if (ack >= config->transactionId) {
        if (bar != nullptr) bar->SetProgress(1, true);
        // The callback pops this screen and may drop the last reference to the config.
        const std::shared_ptr<Config> answering = config;
        // The local reference keeps the config alive through the call. No member is touched
        // afterwards, because the screen itself may be on its way out.
        answering->CallClosedCallback();
        return;
    }
    // A missing bar only skips the drawing; the check above has already run, so the flow cannot
    // hang on it.
    if (bar == nullptr) return;
    // ack < transactionId here, and startTransaction <= ack unless a restore moved ACK back.
    const double span = static_cast<double>(config->transactionId) - static_cast<double>(startTransaction);
    // Both ids become doubles before the subtraction, since the unsigned difference would wrap to
    // a huge number if ack were below the start. With start 40, record 44 and ack 41, done is 1,
    // span is 4 and the bar goes to 0.25.
    const double done = static_cast<double>(ack) - static_cast<double>(startTransaction);
    // The span is zero or negative when the start was already at or past the record and ack then
    // moved back; the bar stays empty instead of dividing by zero.
    const float fraction = span > 0 ? static_cast<float>(done / span) : 0.0f;
    // Asked again each frame, the easing would restart and never arrive.
    if (fraction != barTarget) {
        barTarget = fraction;
        bar->SetProgress(fraction, true);
    }
}

void PremiumShopSyncScreen::OnHide(bool lastTime) {
    if (lastTime) restoreSyncMode();
}

void PremiumShopSyncScreen::OnDestroy() {
    // Does nothing if the last OnHide has already restored the mode.
    restoreSyncMode();
    IAnimatedScreen::OnDestroy();
}

void PremiumShopSyncScreen::restoreSyncMode() {
    if (!switchedSyncMode) return;
    // Cleared first, so a second call cannot overwrite a mode that someone else has set in the
    // meantime.
    switchedSyncMode = false;
    KestrelV2GameDBService::Instance().SetFastSyncMode(wasFastSyncMode);
}

namespace {

constexpr float PanelWidth = 440;
constexpr float PanelHeight = 320;

void BuildBlockScreen(engine::Object& root) {
    engine::RectTransform::Ensure(root).FillParent();
    // Transparent but hit: every tap stops here while the flow runs.
    root.AddComponent<engine::Image>()->color = engine::colors::Transparent;
    // This screen has no button, callback or back key handler, so it stays until the flow pops it.
    root.AddComponent<PremiumShopBlockScreen>()->screenId = PremiumShopBlockScreen::TemplateName;
}

void BuildErrorScreen(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float inset = theme.padding;
    engine::Object* panel = &kit.ModalPanel(root, {PanelWidth, PanelHeight})->GetObject();
    kit.Label("Title", panel, {inset, 20, PanelWidth - 2 * inset, 44}, "purchase.error.title", theme.textSizes.title,
              theme.colors.text, true);
    LocalizableText* text =
        kit.Label("Text", panel, {inset, 80, PanelWidth - 2 * inset, 140}, PremiumShopErrorScreen::ErrorKey, theme.textSizes.body);
    // Taps beside the panel land on this surface under it.
    engine::Object* outside = root.GetWorld().CreateObject("Outside", &root);
    engine::RectTransform::Ensure(*outside).FillParent();
    // The surface is created after the panel and would lie over it as the last sibling, taking the
    // taps meant for the OK button. Index 0 puts it at the bottom.
    outside->SetSiblingIndex(0);
    outside->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    auto* catcher = outside->AddComponent<SimpleButton>();
    catcher->idPrefix = "shop_error_outside";
    auto* screen = root.AddComponent<PremiumShopErrorScreen>();
    screen->screenId = PremiumShopErrorScreen::TemplateName;
    screen->errorLabel = engine::ComponentHandle<LocalizableText>(text);
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
    const float buttonWidth = 200;
    // Centred in the panel: (440 - 200) / 2 leaves 120 on each side, with 24 below the button.
    screen->okButton = engine::ComponentHandle<StatefulButton>(
        kit.DialogButton("Ok", panel, {(PanelWidth - buttonWidth) / 2, PanelHeight - theme.buttonHeight - 24, buttonWidth, theme.buttonHeight},
                   theme.primaryButton, "common.ok", "shop_error_ok"));
}

void BuildSyncScreen(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float inset = theme.padding;
    engine::Object* panel = &kit.ModalPanel(root, {PanelWidth, 260})->GetObject();
    // Room for two lines: the title wraps in several languages.
    kit.Label("Title", panel, {inset, 16, PanelWidth - 2 * inset, 88}, "purchase.sync.title", theme.textSizes.title,
              theme.colors.text, true);
    kit.Label("Text", panel, {inset, 110, PanelWidth - 2 * inset, 50}, "purchase.sync.text", theme.textSizes.body);
    const engine::Rect track{inset * 2, 190, PanelWidth - 4 * inset, 24};
    engine::PanelLook trackLook = theme.panel;
    trackLook.radius = theme.radii.small / 2;
    engine::Image* trackPanel = kit.Panel("ProgressTrack", panel, track, trackLook);
    engine::PanelLook fillLook = trackLook;
    fillLook.top = fillLook.bottom = theme.colors.positive;
    // The fill is a child of the track and starts with no width. The bar gets the fill's transform
    // to size and the track's width as its full length.
    engine::Image* fill = kit.Panel("ProgressFill", &trackPanel->GetObject(), {0, 0, 0, track.h}, fillLook);
    auto* bar = trackPanel->GetObject().AddComponent<SimpleProgressBar>();
    bar->maskTransform = engine::ComponentHandle<engine::RectTransform>(&engine::RectTransform::Ensure(fill->GetObject()));
    bar->width = track.w;
    bar->easingTime = 0.3f;
    auto* screen = root.AddComponent<PremiumShopSyncScreen>();
    screen->screenId = PremiumShopSyncScreen::TemplateName;
    screen->progressBar = engine::ComponentHandle<SimpleProgressBar>(bar);
}

}  // namespace

void RegisterPremiumShopScreens(engine::TemplateRegistry& templates) {
    // The sync template is registered last, so finding it means that the other two are there as
    // well.
    if (templates.Has(PremiumShopSyncScreen::TemplateName)) return;
    templates.Register(PremiumShopBlockScreen::TemplateName, BuildBlockScreen);
    templates.Register(PremiumShopErrorScreen::TemplateName, BuildErrorScreen);
    templates.Register(PremiumShopSyncScreen::TemplateName, BuildSyncScreen);
}
