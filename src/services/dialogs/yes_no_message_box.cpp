/*
 * Builds a two-button dialog from a template and reports the player's choice. Registration stores
 * a builder that lays out the panel and fills the screen's handles; the first show connects the
 * buttons and the back key and puts in the config's texts; the last hide undoes the connections.
 * All three ways to answer meet in one method, which calls the config's callback and leaves the
 * dialog open.
 */
#include "services/dialogs/yes_no_message_box.h"

#include <string>

#include "engine/core/template_registry.h"
#include "services/dialogs/screen_fades.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_kit.h"

namespace {

constexpr float PanelWidth = 460;
constexpr float PanelHeight = 360;

}  // namespace

void YesNoMessageBox::Register(engine::TemplateRegistry& templates, const Template& look) {
    // The look is captured by value, but its members are character pointers: the strings
    // themselves must live as long as the registered builder can run.
    templates.Register(look.name, [look](engine::Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float w = PanelWidth, h = PanelHeight, inset = theme.padding;
        engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();

        auto* screen = root.AddComponent<YesNoMessageBox>();
        AddScreenFades(root, *screen);
        screen->screenId = look.name;
        screen->headerText = engine::ComponentHandle<LocalizableText>(kit.Label(
            "Header", panel, {inset, 20, w - 2 * inset, 48}, look.headerKey, theme.textSizes.title, theme.colors.text, true));
        screen->messageText = engine::ComponentHandle<LocalizableText>(kit.Label(
            "Message", panel, {inset, 76, w - 2 * inset, 170}, look.messageKey, theme.textSizes.body, theme.colors.textMuted));
        // Two equal buttons with three equal gaps. With an inset of 20, each is (460 - 60) / 2 =
        // 200 wide: cancel spans 20 to 220 and ok 240 to 440, leaving 20 at the right edge.
        const float buttonWidth = (w - 3 * inset) / 2, y = h - theme.buttonHeight - 24;
        const std::string prefix(look.interfaceIdPrefix);
        StatefulButton* cancel = kit.DialogButton("Cancel", panel, {inset, y, buttonWidth, theme.buttonHeight},
                                            theme.secondaryButton, look.cancelKey, prefix + "_no");
        StatefulButton* ok = kit.DialogButton("Ok", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight},
                                        theme.primaryButton, look.okKey, prefix + "_yes");
        screen->cancelButton = engine::ComponentHandle<StatefulButton>(cancel);
        screen->okButton = engine::ComponentHandle<StatefulButton>(ok);
    });
}

void YesNoMessageBox::OnShow(bool firstTime) {
    // Later shows of the same dialog must not subscribe or register again, or one press would
    // answer more than once.
    if (!firstTime) return;
    using ClickListener = engine::Delegate<void(StatefulButton&)>;
    if (StatefulButton* cancel = cancelButton.Get()) {
        cancelClicks = cancel->Clicked.Subscribe(ClickListener::Bind(this, &YesNoMessageBox::OnCancel));
    }
    if (StatefulButton* ok = okButton.Get()) okClicks = ok->Clicked.Subscribe(ClickListener::Bind(this, &YesNoMessageBox::OnOk));
    if (config != nullptr) {
        if (LocalizableText* text = messageText.Get(); text && !config->message.empty()) text->SetText(config->message);
        if (LocalizableText* text = headerText.Get(); text && !config->headerMessage.empty()) {
            text->SetText(config->headerMessage);
        }
    }
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &YesNoMessageBox::OnBack));
}

void YesNoMessageBox::OnHide(bool lastTime) {
    if (!lastTime) return;
    okClicks.End();
    cancelClicks.End();
    // Bound to the same object and method as in OnShow, which is what identifies the entry to
    // remove.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &YesNoMessageBox::OnBack));
}

void YesNoMessageBox::OnDestroy() {
    // Covers a dialog destroyed without a last hide; the stack would otherwise keep a callback to
    // a dead object.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &YesNoMessageBox::OnBack));
    AutoInitScreen::OnDestroy();
}

void YesNoMessageBox::Answer(ScreenResult result) {
    // Without a config or callback the answer goes nowhere.
    if (config != nullptr && config->ClosedCallback) config->ClosedCallback(result);
}
