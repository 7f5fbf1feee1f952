/*
 * Builds the leave dialog and reduces its inputs to a yes or no for the config's closed callback.
 * Init has to supply the config before an input counts, since Answer does nothing without one. The
 * first OnShow subscribes to the buttons and the click catcher and joins the back-key stack; the
 * last OnHide undoes both. OnDestroy leaves the stack too, guarded by the same flag, so the two
 * can follow each other.
 */
#include "ui/menus/leave_game_screen.h"

#include "engine/core/template_registry.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_kit.h"
#include "ui/menus/dialog_interface_ids.h"

void LeaveGameScreen::Register(engine::TemplateRegistry& templates) {
    // A name already registered keeps its template, so calling this again is harmless.
    if (templates.Has(TemplateName)) return;
    templates.Register(TemplateName, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float w = PanelWidth, h = PanelHeight, inset = theme.padding;
        SimpleButton* catcher = kit.ClickCatcher(root, DialogInterfaceIds::LeaveOutside);
        engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();

        auto* screen = root.AddComponent<LeaveGameScreen>();
        screen->screenId = TemplateName;
        screen->ClickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
        kit.Label("Title", panel, {inset, 24, w - 2 * inset, 48}, "leave.title", theme.textSizes.title, theme.colors.text,
                  true);
        kit.Label("Text", panel, {inset, 80, w - 2 * inset, 72}, "leave.text", theme.textSizes.body,
                  theme.colors.textMuted);
        // Both buttons and three insets fill the width. With an inset of 20 each button is (420 -
        // 60) / 2 = 180 wide; the right one starts at 2 * 20 + 180 = 220 and ends at 400, one
        // inset from the edge.
        const float buttonWidth = (w - 3 * inset) / 2, y = h - theme.buttonHeight - 28;
        screen->StayButton = engine::ComponentHandle<StatefulButton>(
            kit.DialogButton("Stay", panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton, "common.no",
                       DialogInterfaceIds::LeaveNo));
        screen->LeaveButton = engine::ComponentHandle<StatefulButton>(
            kit.DialogButton("Leave", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight}, theme.primaryButton,
                       "common.yes", DialogInterfaceIds::LeaveYes));
    });
}

// Null or data of another type gives a null config, and the dialog then shows but does not answer.
// A later Init replaces the earlier config.
void LeaveGameScreen::Init(std::shared_ptr<ScreenData> data) { config = std::dynamic_pointer_cast<Config>(data); }

void LeaveGameScreen::OnShow(bool firstTime) {
    // Only the first show subscribes; doing it on each would call Answer several times for one
    // tap.
    if (!firstTime) return;
    using ButtonListener = engine::Delegate<void(StatefulButton&)>;
    if (SimpleButton* catcher = ClickCatcher.Get()) {
        listeners.push_back(catcher->Clicked.Subscribe(
            engine::Delegate<void(SimpleButton&)>::Lambda([this](SimpleButton&) { Answer(false); }, this)));
    }
    if (StatefulButton* leave = LeaveButton.Get()) {
        listeners.push_back(leave->Clicked.Subscribe(ButtonListener::Lambda([this](StatefulButton&) { Answer(true); }, this)));
    }
    if (StatefulButton* stay = StayButton.Get()) {
        listeners.push_back(stay->Clicked.Subscribe(ButtonListener::Lambda([this](StatefulButton&) { Answer(false); }, this)));
    }
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &LeaveGameScreen::OnBack));
    hearsBackKey = true;
}

void LeaveGameScreen::OnHide(bool lastTime) {
    // A hide that is not the last keeps the dialog listening, to match OnShow, which will not
    // subscribe again.
    if (!lastTime) return;
    listeners.clear();
    StopHearingBackKey();
}

void LeaveGameScreen::OnDestroy() {
    IScreen::OnDestroy();
    StopHearingBackKey();
}

void LeaveGameScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    // Cleared before the removal, so a later call from OnDestroy returns early. The action must
    // match the one OnShow added: same object, same method.
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &LeaveGameScreen::OnBack));
}

void LeaveGameScreen::Answer(bool leave) {
    if (config != nullptr) config->CallClosedCallback(leave);
}
