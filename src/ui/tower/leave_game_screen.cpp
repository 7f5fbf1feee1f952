/*
 * Builds a two-button dialog and funnels both buttons and the back key into one boolean answer,
 * given through Answer. The template's builder stores the button handles, the first OnShow
 * subscribes to them and registers the back key, and the last OnHide or the destruction takes the
 * back key off again. hearsBackKey ties each removal to a registration, so the two endings can
 * follow each other.
 */
#include "ui/tower/leave_game_screen.h"

#include "engine/core/template_registry.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/tower_interface_ids.h"

void LeaveGameScreen::Register(engine::TemplateRegistry& templates) {
    templates.Register(TemplateName, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float w = PanelWidth, h = PanelHeight, inset = theme.padding;
        engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();

        auto* screen = root.AddComponent<LeaveGameScreen>();
        screen->screenId = TemplateName;
        kit.Label("Title", panel, {inset, 24, w - 2 * inset, 48}, "leave.title", theme.textSizes.title, theme.colors.text,
                  true);
        kit.Label("Text", panel, {inset, 80, w - 2 * inset, 72}, "leave.text", theme.textSizes.body,
                  theme.colors.textMuted);
        // Two equal buttons share the width left by three insets. With a padding of 20 each is
        // (420 - 60) / 2 = 180 wide: "no" spans 20 to 200 and "yes" 220 to 400.
        const float buttonWidth = (w - 3 * inset) / 2, y = h - theme.buttonHeight - 28;
        StatefulButton* no = kit.DialogButton("No", panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton,
                                        "common.no", TowerInterfaceIds::LeaveGameNo);
        StatefulButton* yes = kit.DialogButton("Yes", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight},
                                         theme.primaryButton, "common.yes", TowerInterfaceIds::LeaveGameYes);
        screen->noButton = engine::ComponentHandle<StatefulButton>(no);
        screen->yesButton = engine::ComponentHandle<StatefulButton>(yes);
    });
}

void LeaveGameScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    using ClickListener = engine::Delegate<void(StatefulButton&)>;
    // The subscriptions go to Hold, so this class keeps no list of its own and OnHide has only the
    // back key to deal with.
    if (StatefulButton* yes = yesButton.Get()) Hold(yes->Clicked.Subscribe(ClickListener::Bind(this, &LeaveGameScreen::OnYes)));
    if (StatefulButton* no = noButton.Get()) Hold(no->Clicked.Subscribe(ClickListener::Bind(this, &LeaveGameScreen::OnNo)));
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &LeaveGameScreen::OnBack));
    hearsBackKey = true;
}

void LeaveGameScreen::OnHide(bool lastTime) {
    if (lastTime) StopHearingBackKey();
}

void LeaveGameScreen::OnDestroy() {
    AutoInitScreen::OnDestroy();
    // Does nothing if the last OnHide already ran, because the flag is cleared by then.
    StopHearingBackKey();
}

void LeaveGameScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &LeaveGameScreen::OnBack));
}

void LeaveGameScreen::Answer(bool leave) {
    // Without a config no answer is given, whichever button was pressed.
    if (config != nullptr) config->CallClosedCallback(leave);
}
