/*
 * Builds the consent choices screen in code and turns the player's taps into a result for the
 * caller. The builder in Register lays out the panel and leaves handles on the screen component;
 * OnShow then fills the switches from DSGVOManager_v2 and subscribes to the buttons, and the last
 * OnHide ends those subscriptions. Until the player accepts, the choices live only in the
 * switches, and ConfirmAccept reads them back from there. Dialogs go through AskDialog, and their
 * answers record a FlowState on the manager and may turn a switch on. The screen does not save the
 * record itself: the result leaves through Answer and the config's ClosedCallback.
 */
#include "services/consent/dsgvo_manage_screen_v2.h"

#include <string>

#include "engine/core/template_registry.h"
#include "services/dialogs/screen_fades.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "services/consent/consent_interface_ids.h"
#include "services/consent/dsgvo_manager_v2.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_kit.h"

namespace {

using FlowState = DSGVOManager_v2::FlowState;

constexpr float PanelWidth = 500;
constexpr float PanelHeight = 700;
constexpr float RowHeight = 96;
constexpr float SwitchWidth = 96;
constexpr float SwitchHeight = 48;
// The gap between knob and track edge. A 96 by 48 track gets a knob of 48 - 2 * 4 = 40, which
// rests at x = 4 when off and at 96 - 48 + 4 = 52 when on; 52 + 40 = 92 leaves the same 4 on the
// right.
constexpr float KnobInset = 4;

// Draws a switch's track and knob in the position the switch holds, whenever it is set.
class SwitchLook final : public engine::Component {
public:
    // AddSwitch fills these in after adding the component. Without the toggle OnCreate gives up,
    // while a missing track or knob only leaves that part undrawn.
    engine::ComponentHandle<SliderToggleButton> toggle;
    engine::ComponentHandle<engine::Image> track;
    engine::ComponentHandle<engine::RectTransform> knob;
    engine::SpriteRef onTrack;
    engine::SpriteRef offTrack;

protected:
    void OnCreate() override {
        SliderToggleButton* slider = toggle.Get();
        if (slider == nullptr) return;
        Hold(slider->Toggeled.Subscribe(engine::Delegate<void(SliderToggleButton&)>::Bind(this, &SwitchLook::Show)));
        // Draws the state held at creation, so the look is right before the first toggle.
        Show(*slider);
    }

private:
    void Show(SliderToggleButton& slider) {
        const bool on = slider.State();
        if (engine::Image* image = track.Get()) image->sprite = on ? onTrack : offTrack;
        if (engine::RectTransform* rect = knob.Get()) {
            const float offX = KnobInset, onX = SwitchWidth - SwitchHeight + KnobInset;
            rect->SetAnchoredPosition({on ? onX : offX, KnobInset});
        }
    }
};

SliderToggleButton* AddSwitch(const UiKit& kit, engine::Object* row, float x, const char* interfaceId) {
    const engine::Theme& theme = kit.Theme();
    engine::Object* object = kit.Box("Switch", row, {x, (RowHeight - SwitchHeight) / 2, SwitchWidth, SwitchHeight});
    // Inactive while it is put together: SwitchLook::OnCreate reads handles that are set only
    // after AddComponent has returned, and with an empty toggle it would leave without
    // subscribing. Activate the object only once every handle and sprite is in place.
    object->SetActive(false);
    engine::PanelLook onLook = theme.panel;
    onLook.top = onLook.bottom = theme.colors.positive;
    // Half the height gives fully round ends: 48 / 2 = 24 for the track, and 40 / 2 = 20 turns the
    // square knob into a circle.
    onLook.radius = SwitchHeight / 2;
    engine::PanelLook offLook = theme.panel;
    offLook.radius = SwitchHeight / 2;
    engine::PanelLook knobLook = theme.panel;
    knobLook.top = knobLook.bottom = theme.colors.text;
    knobLook.radius = (SwitchHeight - 2 * KnobInset) / 2;

    engine::Image* track = object->AddComponent<engine::Image>();
    auto* toggle = object->AddComponent<SliderToggleButton>();
    toggle->interfaceId = interfaceId;
    const float knobSize = SwitchHeight - 2 * KnobInset;
    engine::Image* knob = kit.Panel("Knob", object, {KnobInset, KnobInset, knobSize, knobSize}, knobLook);
    auto* look = object->AddComponent<SwitchLook>();
    look->toggle = engine::ComponentHandle<SliderToggleButton>(toggle);
    look->track = engine::ComponentHandle<engine::Image>(track);
    look->knob = engine::ComponentHandle<engine::RectTransform>(&engine::RectTransform::Ensure(knob->GetObject()));
    // The id keeps the sprite names apart per switch and state, for example
    // "dsgvo_switch_analytics.on" and "dsgvo_switch_analytics.off".
    look->onTrack = engine::Sprite::FromPanel(std::string(interfaceId) + ".on", onLook, {SwitchWidth, SwitchHeight});
    look->offTrack = engine::Sprite::FromPanel(std::string(interfaceId) + ".off", offLook, {SwitchWidth, SwitchHeight});
    track->sprite = look->offTrack;
    object->SetActive(true);
    return toggle;
}

// Makes a round button as high as a switch, centred in its row: (96 - 48) / 2 = 24 above and
// below.
SimpleButton* AddInfoButton(const UiKit& kit, engine::Object* row, float x, const char* interfaceId) {
    const engine::Theme& theme = kit.Theme();
    const float size = SwitchHeight;
    engine::PanelLook look = theme.panel;
    look.radius = size / 2;
    engine::Image* image = kit.Panel("Info", row, {x, (RowHeight - size) / 2, size, size}, look);
    image->raycastTarget = true;
    engine::Object& object = image->GetObject();
    // As in AddSwitch, the object stays inactive until the button has its id and label.
    object.SetActive(false);
    auto* button = object.AddComponent<SimpleButton>();
    button->idPrefix = interfaceId;
    kit.Label("Label", &object, {0, 0, size, size}, "dsgvo.info", theme.textSizes.button, theme.colors.accent, true);
    object.SetActive(true);
    return button;
}

// Finds the screen component on a registered template. Null when there is no such asset; AskDialog
// accepts that null and then opens nothing.
IScreen* TemplateScreen(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
}

}  // namespace

// The dialogs are registered ahead of the screen because its builder looks them up by name through
// TemplateScreen.
void DSGVOManageScreen_v2::Register(engine::TemplateRegistry& templates) {
    YesNoMessageBox::Register(templates, {ConfirmDeclinePersonalTemplate, "dsgvo.sure.title", "dsgvo.sure.text",
                                          "dsgvo.sure.yes", "dsgvo.sure.no", ConsentInterfaceIds::ConfirmDeclinePersonal});
    YesNoMessageBox::Register(templates, {InfoPersonalTemplate, "dsgvo.personal_ads", "dsgvo.info.personal_ads.text",
                                          "dsgvo.info.allow", "common.close", ConsentInterfaceIds::InfoPersonalDialog});
    YesNoMessageBox::Register(templates, {InfoAnalyticsTemplate, "dsgvo.analytics", "dsgvo.info.analytics.text",
                                          "dsgvo.info.allow", "common.close", ConsentInterfaceIds::InfoAnalyticsDialog});
    // The builder holds the registry by reference and uses it when it runs, so the registry must
    // outlive it.
    templates.Register(TemplateName, [&templates](engine::Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float w = PanelWidth, h = PanelHeight, inset = theme.padding;
        engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();

        auto* screen = root.AddComponent<DSGVOManageScreen_v2>();
        AddScreenFades(root, *screen);
        screen->screenId = TemplateName;
        kit.Label("Title", panel, {inset, 24, w - 2 * inset, 48}, "dsgvo.manage.title", theme.textSizes.title,
                  theme.colors.text, true);
        kit.Label("Text", panel, {inset, 80, w - 2 * inset, 120}, "dsgvo.manage.text", theme.textSizes.body,
                  theme.colors.textMuted);

        struct Row {
            const char* name;
            const char* key;
            const char* switchId;
            const char* infoId;  // null: no information dialog
        };
        // The order matters: the handles below are taken by index, 0 for personalised ads, 1 for
        // analytics and 2 for over 16. Moving a row here without changing those lines would
        // connect a switch to the wrong choice.
        const Row rows[] = {{"PersonalAds", "dsgvo.personal_ads", ConsentInterfaceIds::PersonalAdsSwitch, ConsentInterfaceIds::InfoPersonalAds},
                            {"Analytics", "dsgvo.analytics", ConsentInterfaceIds::AnalyticsSwitch, ConsentInterfaceIds::InfoAnalytics},
                            {"OverAge16", "dsgvo.over_16", ConsentInterfaceIds::OverAge16Switch, nullptr}};
        SliderToggleButton* switches[3] = {};
        SimpleButton* infos[2] = {};
        float y = 212;
        for (int i = 0; i < 3; ++i) {
            engine::Object* row = kit.Box(rows[i].name, panel, {inset, y, w - 2 * inset, RowHeight});
            // What is left after the switch, the information button and a gap beside each. With a
            // padding of 20 and a spacing of 10 it is 500 - 40 - 96 - 48 - 20 = 296, so the
            // information button covers 306 to 354 and the switch 364 to 460. The last row keeps
            // the same width although it has no such button.
            const float labelWidth = w - 2 * inset - SwitchWidth - SwitchHeight - 2 * theme.spacing;
            LocalizableText* label = kit.Label("Label", row, {0, 0, labelWidth, RowHeight}, rows[i].key, theme.textSizes.body,
                                               theme.colors.text);
            label->GetObject().GetComponent<engine::Text>()->horizontalAlign = engine::HorizontalAlign::Left;
            // infos has two places, so only the rows at index 0 and 1 may carry an information id.
            if (rows[i].infoId != nullptr) infos[i] = AddInfoButton(kit, row, labelWidth + theme.spacing, rows[i].infoId);
            switches[i] = AddSwitch(kit, row, w - 2 * inset - SwitchWidth, rows[i].switchId);
            y += RowHeight;
        }
        screen->personalAds = engine::ComponentHandle<SliderToggleButton>(switches[0]);
        screen->analytics = engine::ComponentHandle<SliderToggleButton>(switches[1]);
        screen->overAge16 = engine::ComponentHandle<SliderToggleButton>(switches[2]);
        screen->infoPersonalAds = engine::ComponentHandle<SimpleButton>(infos[0]);
        screen->infoAnalytics = engine::ComponentHandle<SimpleButton>(infos[1]);

        // Two equal buttons with three insets around them: with a padding of 20 each is (500 - 60)
        // / 2 = 220 wide, back from 20 to 240 and accept from 260 to 480.
        const float buttonWidth = (w - 3 * inset) / 2, buttonY = h - theme.buttonHeight - 24;
        StatefulButton* backButton = kit.DialogButton("Back", panel, {inset, buttonY, buttonWidth, theme.buttonHeight},
                                                theme.secondaryButton, "dsgvo.back", ConsentInterfaceIds::Back);
        StatefulButton* acceptButton = kit.DialogButton("Accept", panel, {2 * inset + buttonWidth, buttonY, buttonWidth, theme.buttonHeight},
                                                  theme.primaryButton, "dsgvo.accept", ConsentInterfaceIds::Accept);
        screen->back = engine::ComponentHandle<StatefulButton>(backButton);
        screen->accept = engine::ComponentHandle<StatefulButton>(acceptButton);
        // Plain pointers to the template components; AskDialog hands them to the menu layer both
        // to push and to pop.
        screen->ConfirmDeclinePersonalScreen = TemplateScreen(templates, ConfirmDeclinePersonalTemplate);
        screen->InfoPersonalScreen = TemplateScreen(templates, InfoPersonalTemplate);
        screen->InfoAnalyticsScreen = TemplateScreen(templates, InfoAnalyticsTemplate);
    });
}

// A repeated show of the same push only makes the object visible again. Reading the stored consent
// then would throw away switches the player has already moved, and subscribing again would replace
// the live subscriptions.
void DSGVOManageScreen_v2::OnShow(bool firstTime) {
    GetObject().SetActive(true);
    if (!firstTime) return;
    answered = false;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &DSGVOManageScreen_v2::OnBack));
    const DSGVOManager_v2& consent = DSGVOManager_v2::Instance();
    SetSwitch(personalAds, consent.AcceptedPersonalAds());
    SetSwitch(analytics, consent.AcceptedAnalytics());
    SetSwitch(overAge16, consent.AcceptedAge());
    using StatefulListener = engine::Delegate<void(StatefulButton&)>;
    using SimpleListener = engine::Delegate<void(SimpleButton&)>;
    if (StatefulButton* button = accept.Get()) {
        acceptClicks = button->Clicked.Subscribe(StatefulListener::Bind(this, &DSGVOManageScreen_v2::OnAccept));
        // Set here as well as in OnUpdate, so accept is right from the start; it must come after
        // the over 16 switch has been filled.
        button->SetState(SwitchOn(overAge16));
    }
    if (StatefulButton* button = back.Get()) {
        backClicks = button->Clicked.Subscribe(StatefulListener::Bind(this, &DSGVOManageScreen_v2::OnBackButton));
    }
    if (SimpleButton* button = infoPersonalAds.Get()) {
        infoPersonalClicks = button->Clicked.Subscribe(SimpleListener::Bind(this, &DSGVOManageScreen_v2::OnInfoPersonalAds));
    }
    if (SimpleButton* button = infoAnalytics.Get()) {
        infoAnalyticsClicks = button->Clicked.Subscribe(SimpleListener::Bind(this, &DSGVOManageScreen_v2::OnInfoAnalytics));
    }
}

// Only the last hide takes down what the first show set up, so the listeners outlast a temporary
// hide.
void DSGVOManageScreen_v2::OnHide(bool lastTime) {
    GetObject().SetActive(false);
    if (!lastTime) return;
    acceptClicks.End();
    backClicks.End();
    infoPersonalClicks.End();
    infoAnalyticsClicks.End();
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &DSGVOManageScreen_v2::OnBack));
}

// Covers a screen destroyed without a last hide, whose callback would otherwise stay on the stack
// bound to a dead object. After a normal last hide it merely repeats the removal.
void DSGVOManageScreen_v2::OnDestroy() {
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &DSGVOManageScreen_v2::OnBack));
    AutoInitScreen::OnDestroy();
}

void DSGVOManageScreen_v2::OnUpdate(double) {
    // Follows the switch a frame late: a tap that turns over 16 on enables accept next frame.
    if (StatefulButton* button = accept.Get()) button->SetState(SwitchOn(overAge16));
}

// With personalised ads on, the answer goes out at once. With them off, nothing is answered until
// the dialog returns, and OnConfirmDeclineAnswer decides.
void DSGVOManageScreen_v2::OnAccept(StatefulButton&) {
    if (answered) return;
    if (SwitchOn(personalAds)) {
        ConfirmAccept();
    } else {
        AskDialog(ConfirmDeclinePersonalScreen, &DSGVOManageScreen_v2::OnConfirmDeclineAnswer);
    }
}

void DSGVOManageScreen_v2::OnBack() { Answer({.Back = true}); }

void DSGVOManageScreen_v2::OnInfoPersonalAds(SimpleButton&) {
    if (!answered) AskDialog(InfoPersonalScreen, &DSGVOManageScreen_v2::OnInfoPersonalAnswer);
}

void DSGVOManageScreen_v2::OnInfoAnalytics(SimpleButton&) {
    if (!answered) AskDialog(InfoAnalyticsScreen, &DSGVOManageScreen_v2::OnInfoAnalyticsAnswer);
}

// Reads the switches at the moment of the call, so a dialog answer that changes one has to do so
// before calling this.
void DSGVOManageScreen_v2::ConfirmAccept() {
    Answer({.Back = false, .PersonalAds = SwitchOn(personalAds), .Analytics = SwitchOn(analytics), .OverAge16 = SwitchOn(overAge16)});
}

// The flag is set before the callback runs, so a tap or back key handled during the callback
// cannot answer again. Without a config or callback the flag stays false.
void DSGVOManageScreen_v2::Answer(const Result& result) {
    if (answered || config == nullptr || !config->ClosedCallback) return;
    answered = true;
    config->ClosedCallback(result);
}

void DSGVOManageScreen_v2::AskDialog(IScreen* dialog, void (DSGVOManageScreen_v2::*onAnswer)(YesNoScreenResult)) {
    ::ScreenController* menu = ::ScreenController::MenuInstance();
    if (menu == nullptr || dialog == nullptr) return;
    auto dialogConfig = std::make_shared<YesNoMessageBox::Config>();
    // Holds a handle instead of a bare this, because the answer may come after the screen is gone.
    // Each push makes a new config, so actedOn starts false each time.
    dialogConfig->ClosedCallback = [self = engine::ComponentHandle<DSGVOManageScreen_v2>(this), dialog, onAnswer,
                                    actedOn = false](YesNoScreenResult result) mutable {
        // The menu layer is looked up again, as it may have gone since the push. The pop is
        // requested before the answer is acted on, since that answer may close this screen too.
        if (::ScreenController* layer = ::ScreenController::MenuInstance()) layer->PopScreen(dialog);
        if (actedOn) return;
        actedOn = true;
        if (DSGVOManageScreen_v2* screen = self.Get()) (screen->*onAnswer)(result);
    };
    menu->PushScreen(dialog, dialogConfig);
}

// Each case stores its state before ConfirmAccept, so it is already on the manager when the
// closing callback runs. Back only records the state and leaves the choices screen open.
void DSGVOManageScreen_v2::OnConfirmDeclineAnswer(YesNoScreenResult result) {
    DSGVOManager_v2& consent = DSGVOManager_v2::Instance();
    switch (result) {
        case YesNoScreenResult::Back:
            consent.SetAreYouSurePersonalAds(FlowState::Back);
            break;
        case YesNoScreenResult::No:
            // The switch is left as it is: OnAccept found it off, so the result carries
            // PersonalAds false.
            consent.SetAreYouSurePersonalAds(FlowState::Decline);
            ConfirmAccept();
            break;
        case YesNoScreenResult::Yes:
            consent.SetAreYouSurePersonalAds(FlowState::Accept);
            // Must precede ConfirmAccept, which would otherwise still read the switch as off.
            SetSwitch(personalAds, true);
            ConfirmAccept();
            break;
    }
}

// No and Back both count as Decline here. Declining does not turn the switch off: one that was
// already on stays on.
void DSGVOManageScreen_v2::OnInfoPersonalAnswer(YesNoScreenResult result) {
    const bool allow = result == YesNoScreenResult::Yes;
    DSGVOManager_v2::Instance().SetMoreInfoPersonalAds(allow ? FlowState::Accept : FlowState::Decline);
    if (allow) SetSwitch(personalAds, true);
}

void DSGVOManageScreen_v2::OnInfoAnalyticsAnswer(YesNoScreenResult result) {
    const bool allow = result == YesNoScreenResult::Yes;
    DSGVOManager_v2::Instance().SetMoreInfoAnalytics(allow ? FlowState::Accept : FlowState::Decline);
    if (allow) SetSwitch(analytics, true);
}

void DSGVOManageScreen_v2::SetSwitch(const engine::ComponentHandle<SliderToggleButton>& toggle, bool on) {
    if (SliderToggleButton* slider = toggle.Get()) slider->SetState(on);
}

// A missing switch counts as off, so without the over 16 switch accept stays disabled.
bool DSGVOManageScreen_v2::SwitchOn(const engine::ComponentHandle<SliderToggleButton>& toggle) {
    const SliderToggleButton* slider = toggle.Get();
    return slider != nullptr && slider->State();
}
