/*
 * Builds the first consent screen and reports which of its two buttons was tapped. The builder
 * stores the button handles on the component, the first OnShow subscribes to them, and both taps
 * end in Answer, which passes a bool to the config. What follows from that bool is up to the
 * config's owner, as nothing here touches the stored consent.
 */
#include "services/consent/dsgvo_screen_v2.h"

#include "engine/core/template_registry.h"
#include "services/dialogs/screen_fades.h"
#include "services/consent/consent_interface_ids.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_kit.h"

namespace {

constexpr float PanelWidth = 480;
constexpr float PanelHeight = 600;

}  // namespace

void DSGVOScreen_v2::Register(engine::TemplateRegistry& templates) {
    templates.Register(TemplateName, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float w = PanelWidth, h = PanelHeight, inset = theme.padding;
        engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();

        auto* screen = root.AddComponent<DSGVOScreen_v2>();
        AddScreenFades(root, *screen);
        screen->screenId = TemplateName;
        kit.Label("Title", panel, {inset, 24, w - 2 * inset, 48}, "dsgvo.title", theme.textSizes.title, theme.colors.text,
                  true);
        kit.Label("Text", panel, {inset, 84, w - 2 * inset, 300}, "dsgvo.text", theme.textSizes.body,
                  theme.colors.textMuted);
        const float buttonWidth = w - 2 * inset;
        // Placed from the bottom edge: accept all starts at 560 minus two button heights and
        // manage data at 576 minus one, which leaves a gap of 16 whatever the theme's height. The
        // text ends at 84 + 300 = 384, so buttons higher than 88 would run into it.
        StatefulButton* acceptAll = kit.DialogButton("AcceptAll", panel, {inset, h - 2 * theme.buttonHeight - 40, buttonWidth, theme.buttonHeight},
                                               theme.primaryButton, "dsgvo.accept_all", ConsentInterfaceIds::AcceptAll);
        StatefulButton* manage = kit.DialogButton("ManageData", panel, {inset, h - theme.buttonHeight - 24, buttonWidth, theme.buttonHeight},
                                            theme.secondaryButton, "dsgvo.manage_data", ConsentInterfaceIds::ManageData);
        screen->AcceptButton = engine::ComponentHandle<StatefulButton>(acceptAll);
        screen->ManageData = engine::ComponentHandle<StatefulButton>(manage);
    });
}

void DSGVOScreen_v2::OnShow(bool firstTime) {
    if (!firstTime) return;
    // OnBack does nothing; its place on the stack is what takes the back key.
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &DSGVOScreen_v2::OnBack));
    using ClickListener = engine::Delegate<void(StatefulButton&)>;
    if (StatefulButton* button = AcceptButton.Get()) {
        acceptClicks = button->Clicked.Subscribe(ClickListener::Bind(this, &DSGVOScreen_v2::OnAccept));
    }
    if (StatefulButton* button = ManageData.Get()) {
        manageClicks = button->Clicked.Subscribe(ClickListener::Bind(this, &DSGVOScreen_v2::OnManage));
    }
}

// Listeners and back callback stay through a temporary hide, matching OnShow, which sets them up
// only the first time.
void DSGVOScreen_v2::OnHide(bool lastTime) {
    if (!lastTime) return;
    acceptClicks.End();
    manageClicks.End();
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &DSGVOScreen_v2::OnBack));
}

void DSGVOScreen_v2::OnDestroy() {
    // Needed when the screen is destroyed without a last hide; the stack would otherwise keep a
    // callback to a dead object.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &DSGVOScreen_v2::OnBack));
    AutoInitScreen::OnDestroy();
}

// Without a config a tap has no effect. The screen has no answered flag of its own, so each tap
// reaches CallClosedCallback.
void DSGVOScreen_v2::Answer(bool acceptAll) {
    if (config != nullptr) config->CallClosedCallback(acceptAll);
}
