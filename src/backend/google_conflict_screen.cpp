/*
 * Lets the player settle an account conflict by keeping one of two games or signing out. Register
 * builds the template and fills the component handles that the other methods read; Init then
 * stores the config, and OnShow writes its values into the labels and hooks up the buttons. A tap
 * on either keep button goes through confirm, which pushes a question and passes the answer on to
 * the config's callback once that question has been popped. The flag `confirming` is shared by
 * these paths, so that one choice is handled at a time.
 */
#include "backend/google_conflict_screen.h"

#include <chrono>
#include <cstdio>

#include "backend/sync_down_confirm_screen.h"
#include "engine/core/template_registry.h"
#include "ui/framework/abstract_screen_controller.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/number_format_util.h"
#include "ui/framework/ui_kit.h"

// The shift to local time comes first, so the `sys_seconds` value below holds wall-clock time and
// serves only to split out calendar fields; converting it again would apply the time zone twice.
// Seconds are cut off, not rounded: 09:00:59 prints as 09:00.
std::string LocalDateTimeText(engine::DateTime utc) {
    const engine::DateTime local = utc.ToLocalTime();
    const std::int64_t seconds = (local.ticks - engine::UnixEpochTicks) / engine::TicksPerSecond;
    const std::chrono::sys_seconds instant{std::chrono::seconds(seconds)};
    const auto day = std::chrono::floor<std::chrono::days>(instant);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{instant - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()));
    return text;
}

void GoogleConflictScreen::Init(std::shared_ptr<ScreenData> data) {
    // Null data or data of another type leaves `config` null. OnShow then skips the texts, and the
    // button handlers return without answering.
    config = std::dynamic_pointer_cast<Config>(std::move(data));
}

void GoogleConflictScreen::OnShow(bool firstTime) {
    // The texts are written on each show, before the first-time check, while the listeners below
    // are attached once.
    if (config != nullptr) {
        if (LocalizableText* local = localProduction.Get()) {
            local->SetText(NumberFormatUtil::DoubleToFormatedString(config->LocalAccountProduction, false));
        }
        const std::string login = LocalDateTimeText(config->RemoteAccountLogin);
        const bool known = config->RemoteAccountProduction.has_value();
        // Exactly one of the two remote labels is active. Both carry the login time, but the
        // production is read only when `known` is true, since dereferencing an empty optional is
        // undefined.
        if (LocalizableText* remote = remoteProduction.Get()) {
            remote->GetObject().SetActive(known);
            if (known) remote->SetText(login, NumberFormatUtil::DoubleToFormatedString(*config->RemoteAccountProduction, false));
        }
        if (LocalizableText* unknown = remoteProductionUnknown.Get()) {
            unknown->GetObject().SetActive(!known);
            if (!known) unknown->SetText(login);
        }
    }
    // Attaching again on a later show would add a second back-key entry, and OnHide removes the
    // entry only on the last hide.
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &GoogleConflictScreen::ignoreBack));
    using ClickListener = engine::Delegate<void(StatefulButton&)>;
    if (StatefulButton* local = localButton.Get()) {
        localClicks = local->Clicked.Subscribe(ClickListener::Bind(this, &GoogleConflictScreen::onLocal));
    }
    if (StatefulButton* remote = remoteButton.Get()) {
        remoteClicks = remote->Clicked.Subscribe(ClickListener::Bind(this, &GoogleConflictScreen::onRemote));
    }
    if (StatefulButton* logout = logoutButton.Get()) {
        logoutClicks = logout->Clicked.Subscribe(ClickListener::Bind(this, &GoogleConflictScreen::onLogout));
    }
}

void GoogleConflictScreen::OnHide(bool lastTime) {
    // A hide that is not the last keeps the listeners, because OnShow would not attach them again.
    if (!lastTime) return;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &GoogleConflictScreen::ignoreBack));
    localClicks.End();
    remoteClicks.End();
    logoutClicks.End();
}

void GoogleConflictScreen::OnDestroy() {
    // Covers a screen that is destroyed without a last OnHide; the back-button stack outlives it
    // and would otherwise keep an action bound to a dead object.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &GoogleConflictScreen::ignoreBack));
    IAnimatedScreen::OnDestroy();
}

void GoogleConflictScreen::onLogout(StatefulButton&) {
    // While a confirmation is open the player answers that first.
    if (confirming || config == nullptr) return;
    config->CallClosedCallback(ConflictAnswer::Logout);
}

void GoogleConflictScreen::confirm(bool syncFromCloud, ConflictAnswer answer) {
    AbstractScreenController* controller = ScreenController();
    IScreen* question = confirmScreen.Get();
    // Two taps in one frame open one question.
    if (confirming || config == nullptr || controller == nullptr || question == nullptr) return;
    confirming = true;
    auto ask = std::make_shared<SyncDownConfirmScreen::Config>();
    ask->SyncFromCloud = syncFromCloud;
    // The callbacks below may run after this screen is gone, so they hold a handle and look the
    // screen up again instead of capturing `this`.
    const engine::ComponentHandle<GoogleConflictScreen> self(this);
    ask->ClosedCallback = [self, question, answer](bool overwrite) {
        GoogleConflictScreen* screen = self.Get();
        if (screen == nullptr) return;
        AbstractScreenController* own = screen->ScreenController();
        if (own == nullptr) return;
        // The answer waits for the pop to finish, so the config's callback runs after the question
        // has left this screen's stack.
        own->PopScreen(question, [self, answer, overwrite] {
            GoogleConflictScreen* shown = self.Get();
            if (shown == nullptr) return;
            // Cleared for a refusal too: the player is then back on this screen and can pick any
            // of the three buttons again.
            shown->confirming = false;
            if (overwrite && shown->config != nullptr) shown->config->CallClosedCallback(answer);
        });
    };
    controller->PushScreen(question, ask);
}

namespace {

constexpr float PanelWidth = 480;
constexpr float PanelHeight = 640;

// A missing asset, or one without an IScreen, gives an empty handle; confirm checks for that
// before it pushes anything.
engine::ComponentHandle<IScreen> TemplateScreen(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return engine::ComponentHandle<IScreen>(asset != nullptr ? asset->GetComponent<IScreen>() : nullptr);
}

}  // namespace

void GoogleConflictScreen::Register(engine::TemplateRegistry& templates) {
    // Runs ahead of the early return, so the confirmation's template is requested even if this
    // screen's own is already registered. The builder below looks it up by name.
    SyncDownConfirmScreen::Register(templates);
    if (templates.Has(TemplateName)) return;
    templates.Register(TemplateName, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float w = PanelWidth, h = PanelHeight, inset = theme.padding, inner = w - 2 * inset;
        engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();
        auto* screen = root.AddComponent<GoogleConflictScreen>();
        screen->screenId = TemplateName;
        kit.Label("Title", panel, {inset, 20, inner, 48}, "conflict.title", theme.textSizes.title, theme.colors.text, true);
        kit.Label("Text", panel, {inset, 76, inner, 110}, "conflict.text", theme.textSizes.body, theme.colors.textMuted);
        screen->localProduction = engine::ComponentHandle<LocalizableText>(
            kit.Label("Local", panel, {inset, 196, inner, 70}, "conflict.local", theme.textSizes.body));
        // Shares its rectangle with the "unknown" label that follows; OnShow decides which one is
        // visible.
        screen->remoteProduction = engine::ComponentHandle<LocalizableText>(
            kit.Label("Remote", panel, {inset, 276, inner, 90}, "conflict.remote", theme.textSizes.body));
        screen->remoteProductionUnknown = engine::ComponentHandle<LocalizableText>(
            kit.Label("RemoteUnknown", panel, {inset, 276, inner, 90}, "conflict.remote_unknown", theme.textSizes.body));
        const float buttonHeight = theme.buttonHeight, gap = 12;
        // Works upward from the bottom edge: a 24 margin, three buttons and two gaps. With a
        // button height of 60, y starts at 640 - 24 - 180 - 24 = 412, the next buttons sit at 484
        // and 556, and the last one ends at 616.
        float y = h - 24 - 3 * buttonHeight - 2 * gap;
        screen->remoteButton = engine::ComponentHandle<StatefulButton>(kit.DialogButton(
            "Remote", panel, {inset, y, inner, buttonHeight}, theme.primaryButton, "conflict.use_remote", "conflict_remote"));
        y += buttonHeight + gap;
        screen->localButton = engine::ComponentHandle<StatefulButton>(kit.DialogButton(
            "Local", panel, {inset, y, inner, buttonHeight}, theme.primaryButton, "conflict.use_local", "conflict_local"));
        y += buttonHeight + gap;
        screen->logoutButton = engine::ComponentHandle<StatefulButton>(kit.DialogButton(
            "Logout", panel, {inset, y, inner, buttonHeight}, theme.secondaryButton, "conflict.logout", "conflict_logout"));
        screen->confirmScreen = TemplateScreen(root.GetWorld().GetEngine().Templates(), SyncDownConfirmScreen::TemplateName);
    });
}
