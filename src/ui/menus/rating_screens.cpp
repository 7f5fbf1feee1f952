/*
 * Builds the rating screens in code and turns star taps, button clicks, background clicks and the
 * back key into answers for each screen's config. Register stores one builder per screen id; a
 * builder lays out the panel, adds the screen component and fills its handles, which the screen
 * reads at its first show. From then until its last hide, a screen holds its click subscriptions
 * in a list and one delegate on the shared back-key stack.
 */
#include "ui/menus/rating_screens.h"

#include <string>

#include "engine/core/template_registry.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/ui_kit.h"
#include "ui/menus/dialog_interface_ids.h"

namespace {

using ButtonListener = engine::Delegate<void(StatefulButton&)>;
using CatcherListener = engine::Delegate<void(SimpleButton&)>;

constexpr float PanelWidth = 480;
constexpr float StarsHeight = 400;
constexpr float QuestionHeight = 320;
constexpr float StarSize = 68;

// Each star is a button with a highlight image and a RatingInteractiveButton that turns the click
// into the star's number. The screen keeps both in arrays under the same index, which onStar
// relies on when it lights them.
void BuildInteractive(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = PanelWidth, h = StarsHeight, inset = theme.padding;
    SimpleButton* catcher = kit.ClickCatcher(root, DialogInterfaceIds::RatingOutside);
    engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();
    auto* screen = root.AddComponent<RatingInteractiveScreen>();
    screen->screenId = RatingScreens::Interactive;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
    // The question may take two lines.
    kit.Label("Title", panel, {inset, 20, w - 2 * inset, 84}, "rating.title", theme.textSizes.title, theme.colors.text, true);
    kit.Label("Text", panel, {inset, 112, w - 2 * inset, 40}, "rating.text", theme.textSizes.body, theme.colors.textMuted);

    engine::PanelLook litLook = theme.panel;
    litLook.top = litLook.bottom = theme.colors.credits;
    litLook.radius = StarSize / 2;
    // Spreads the stars from padding to padding. With a padding of 20 the gap is (480 - 40 - 340)
    // / 4 = 25, so the stars start at 20, 113, 206, 299 and 392, and the last ends at 460. A
    // padding above 70 would make the gap negative and the stars overlap.
    const float gap = (w - 2 * inset - RatingInteractiveScreen::StarCount * StarSize) / (RatingInteractiveScreen::StarCount - 1);
    for (int i = 0; i < RatingInteractiveScreen::StarCount; ++i) {
        const std::string id = std::to_string(i + 1);
        const engine::Rect box{inset + i * (StarSize + gap), 176, StarSize, StarSize};
        StatefulButton* button = kit.DialogButton(("Star" + id).c_str(), panel, box, theme.secondaryButton, "hud.amount",
                                            DialogInterfaceIds::RatingStarPrefix + id);
        // The lit star lies on the button's body, under its number.
        engine::Image* lit = kit.Panel("Lit", &button->GetObject(), {0, 0, StarSize, StarSize}, litLook);
        lit->GetObject().SetSiblingIndex(0);
        lit->GetObject().SetActive(false);
        if (LocalizableText* number = button->GetObject().GetComponentInChildren<LocalizableText>(true)) number->SetText(i + 1);
        auto* star = button->GetObject().AddComponent<RatingInteractiveButton>();
        star->button = engine::ComponentHandle<StatefulButton>(button);
        screen->starButtons[i] = engine::ComponentHandle<RatingInteractiveButton>(star);
        screen->activeStars[i] = engine::ObjectHandle(&lit->GetObject());
    }

    // Two equal buttons with one padding at either side and one between them: a padding of 20
    // makes each (480 - 60) / 2 = 210 wide, starting at 20 and 250.
    const float y = h - theme.buttonHeight - 28, buttonWidth = (w - 3 * inset) / 2;
    screen->closeButton = engine::ComponentHandle<StatefulButton>(kit.DialogButton(
        "Close", panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton, "common.close", DialogInterfaceIds::RatingClose));
    // Rate gets a container of its own so that it can be hidden while Close stays; its box is
    // therefore relative to the container.
    engine::Object* actions = kit.Box("Actions", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight});
    screen->ActionsContainer = engine::ObjectHandle(actions);
    screen->rateButton = engine::ComponentHandle<StatefulButton>(kit.DialogButton(
        "Rate", actions, {0, 0, buttonWidth, theme.buttonHeight}, theme.primaryButton, "rating.rate", DialogInterfaceIds::RatingRate));
}

// Builds either yes-or-no screen. The two classes name their yes button differently, so the caller
// passes a pointer to the member that must receive it; YesButton() later returns that same
// handle's button.
template <class Screen>
void BuildQuestion(engine::Object& root, const char* screenId, const char* titleKey, const char* textKey, const char* yesKey,
                   const char* yesId, const char* closeId, const char* outsideId,
                   engine::ComponentHandle<StatefulButton> Screen::*yesButton) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = PanelWidth, h = QuestionHeight, inset = theme.padding;
    SimpleButton* catcher = kit.ClickCatcher(root, outsideId);
    engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();
    auto* screen = root.AddComponent<Screen>();
    screen->screenId = screenId;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
    kit.Label("Title", panel, {inset, 20, w - 2 * inset, 48}, titleKey, theme.textSizes.title, theme.colors.text, true);
    kit.Label("Text", panel, {inset, 76, w - 2 * inset, 120}, textKey, theme.textSizes.body, theme.colors.textMuted);
    const float y = h - theme.buttonHeight - 28, buttonWidth = (w - 3 * inset) / 2;
    screen->closeButton = engine::ComponentHandle<StatefulButton>(
        kit.DialogButton("Close", panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton, "common.close", closeId));
    screen->*yesButton = engine::ComponentHandle<StatefulButton>(
        kit.DialogButton("Yes", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight}, theme.primaryButton, yesKey, yesId));
}

}  // namespace

// An id that is already registered keeps its builder, so a repeated call changes nothing.
void RatingScreens::Register(engine::TemplateRegistry& templates) {
    if (!templates.Has(Interactive)) templates.Register(Interactive, BuildInteractive);
    if (!templates.Has(Feedback)) {
        templates.Register(Feedback, [](engine::Object& root) {
            BuildQuestion<RatingFeedbackScreen>(root, Feedback, "rating.feedback.title", "rating.feedback.text", "rating.feedback.send",
                                                DialogInterfaceIds::RatingFeedback, DialogInterfaceIds::RatingFeedbackClose,
                                                DialogInterfaceIds::RatingFeedbackOutside, &RatingFeedbackScreen::feedbackButton);
        });
    }
    if (!templates.Has(Simple)) {
        templates.Register(Simple, [](engine::Object& root) {
            BuildQuestion<RatingScreen>(root, Simple, "rating.simple.title", "rating.simple.text", "rating.rate",
                                        DialogInterfaceIds::RatingSimpleRate, DialogInterfaceIds::RatingSimpleClose,
                                        DialogInterfaceIds::RatingSimpleOutside, &RatingScreen::rateButton);
        });
    }
}

// --- one star ---

void RatingInteractiveButton::OnShow() {
    if (StatefulButton* tap = button.Get()) {
        // The number is read at the click, not here, so the screen may call SetConfig after
        // OnShow.
        click = tap->Clicked.Subscribe(ButtonListener::Lambda([this](StatefulButton&) { Clicked.Invoke(stars); }, this));
    }
}

void RatingInteractiveButton::OnHide() { click = {}; }

// --- the star question ---

void RatingInteractiveScreen::OnShow(bool firstTime) {
    // Listeners are attached at the first show and dropped at the last hide; attaching them at
    // each show would give one tap several answers.
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &RatingInteractiveScreen::onDismiss));
    hearsBackKey = true;
    if (SimpleButton* catcher = clickCatcher.Get()) {
        listeners.push_back(catcher->Clicked.Subscribe(CatcherListener::Lambda([this](SimpleButton&) { onDismiss(); }, this)));
    }
    if (StatefulButton* rate = rateButton.Get()) {
        // Reads selectedStars at the click, so the latest choice counts: tapping 3, then 5, then
        // Rate answers 5.
        listeners.push_back(rate->Clicked.Subscribe(ButtonListener::Lambda([this](StatefulButton&) { Answer(selectedStars); }, this)));
    }
    if (StatefulButton* close = closeButton.Get()) {
        listeners.push_back(close->Clicked.Subscribe(ButtonListener::Lambda([this](StatefulButton&) { Answer(0); }, this)));
    }
    // Hidden until onStar runs, so that Rate is not offered while there is no choice to send.
    if (engine::Object* actions = ActionsContainer.Get()) actions->SetActive(false);
    for (int i = 0; i < StarCount; ++i) {
        RatingInteractiveButton* star = starButtons[i].Get();
        if (star == nullptr) continue;
        // Connects the star's button to its Clicked event. SetConfig then numbers it from 1, so
        // index 0 reports 1 star.
        star->OnShow();
        star->SetConfig(i + 1);
        listeners.push_back(star->Clicked.Subscribe(engine::Delegate<void(int)>::Bind(this, &RatingInteractiveScreen::onStar)));
    }
}

void RatingInteractiveScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    StopHearingBackKey();
    listeners.clear();
    for (const auto& handle : starButtons) {
        if (RatingInteractiveButton* star = handle.Get()) star->OnHide();
    }
}

// Covers a screen destroyed without a last hide, whose delegate would otherwise stay on the
// back-key stack and point to a dead object.
void RatingInteractiveScreen::OnDestroy() {
    IAnimatedScreen::OnDestroy();
    StopHearingBackKey();
}

void RatingInteractiveScreen::onStar(int stars) {
    selectedStars = stars;
    if (engine::Object* actions = ActionsContainer.Get()) actions->SetActive(true);
    // Sets each highlight both ways, so a lower second tap also darkens stars: 3 lights indexes 0
    // to 2 and turns 3 and 4 off.
    for (int i = 0; i < StarCount; ++i) {
        if (engine::Object* lit = activeStars[i].Get()) lit->SetActive(i < stars);
    }
}

void RatingInteractiveScreen::onDismiss() {
    // Dismissing drops the choice: tapping 4 stars and then pressing the back key answers 0, not
    // 4.
    if (selectedStars >= 1) Answer(0);
}

void RatingInteractiveScreen::Answer(std::int32_t stars) {
    // config is null before Init, and after an Init with data of another type because the cast
    // fails; the answer is then dropped.
    if (config != nullptr) config->CallClosedCallback(stars);
}

void RatingInteractiveScreen::StopHearingBackKey() {
    // OnHide and OnDestroy both come here; the flag lets only the first of them touch the shared
    // stack.
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &RatingInteractiveScreen::onDismiss));
}

// --- the yes-or-no questions ---

void RatingQuestionScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &RatingQuestionScreen::onBack));
    hearsBackKey = true;
    if (SimpleButton* catcher = clickCatcher.Get()) {
        listeners.push_back(catcher->Clicked.Subscribe(CatcherListener::Lambda([this](SimpleButton&) { Answer(false); }, this)));
    }
    // The derived class supplies both the button and the meaning of an answer; this base only
    // wires them together.
    if (StatefulButton* yes = YesButton()) {
        listeners.push_back(yes->Clicked.Subscribe(ButtonListener::Lambda([this](StatefulButton&) { Answer(true); }, this)));
    }
    if (StatefulButton* close = closeButton.Get()) {
        listeners.push_back(close->Clicked.Subscribe(ButtonListener::Lambda([this](StatefulButton&) { Answer(false); }, this)));
    }
}

void RatingQuestionScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    StopHearingBackKey();
    listeners.clear();
}

void RatingQuestionScreen::OnDestroy() {
    IAnimatedScreen::OnDestroy();
    StopHearingBackKey();
}

// Only takes the back key off and gives no answer, so hiding or destroying an open question does
// not count as a "no".
void RatingQuestionScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &RatingQuestionScreen::onBack));
}
