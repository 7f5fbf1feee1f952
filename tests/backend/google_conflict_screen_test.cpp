/*
 * Runs the conflict screen in a real engine world and checks what it draws and what it answers.
 * The fixture builds a canvas with a menu layer, Show pushes the screen with a callback that
 * collects answers, Tap clicks a button by id, and Render draws a frame and returns its texts.
 * Frames advance only through the stepper, so each input is followed by steps before its effect is
 * checked. The confirmation screen is reached through the conflict screen's own buttons.
 */
#include "backend/google_conflict_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "backend/sync_down_confirm_screen.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/render/device_language.h"
#include "engine/render/display_settings.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/system/time_zone.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_presenter.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/i_button.h"
#include "ui/framework/language_manager.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_manager.h"

namespace {

// 2027-01-04T08:00:00Z.
constexpr engine::DateTime RemoteLogin = engine::DateTime::Utc(engine::UnixEpochTicks + 1'799'049'600LL * engine::TicksPerSecond);

// The conflict screen on a menu layer of a phone-sized canvas, in English, at UTC+1.
class GoogleConflictScreenTest : public ::testing::Test {
protected:
    GoogleConflictScreenTest() {
        // An offset of 3600 seconds turns the 08:00 UTC login into the 09:00 that the tests look
        // for.
        engine::SetTimeZone(std::make_shared<engine::FixedOffsetTimeZone>(engine::TimeSpan::FromSeconds(3600)));
        engine::SetDeviceLanguageOverride(engine::SystemLanguageFromLocale("en"));
        LanguageManager::SetInstance(std::make_shared<LanguageManager>(LanguageConfig{{SupportedLanguages::EN}}));
        // The display has the same size as the offscreen target below, so the layout fills the
        // saved picture.
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        engine::World& world = engine.GetWorld();
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Object* layer = world.CreateObject("MenuLayer", canvas);
        engine::RectTransform::Ensure(*layer).FillParent();
        menu = layer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
        GoogleConflictScreen::Register(engine.Templates());
        screenTemplate = engine.Templates().Asset(GoogleConflictScreen::TemplateName)->GetComponent<IScreen>();
        stepper.Step();
    }
    // This body runs before the members are destroyed, so the world's objects go while the
    // language manager and time zone are still set. The overrides are then cleared because they
    // are global and would otherwise outlast the fixture.
    ~GoogleConflictScreenTest() override {
        engine.GetWorld().DestroyEverything();
        LanguageManager::SetInstance(nullptr);
        engine::SetDeviceLanguageOverride(std::nullopt);
        engine::SetTimeZone(nullptr);
    }

    // Pushes the screen; every answer lands in `answers`.
    void Show(std::optional<double> remoteProduction) {
        // A missing remote production stands for an unknown figure. The local 12.5 is displayed as
        // 12.
        auto config = std::make_shared<GoogleConflictScreen::Config>();
        config->LocalAccountProduction = 12.5;
        config->RemoteAccountProduction = remoteProduction;
        config->RemoteAccountLogin = RemoteLogin;
        config->ClosedCallback = [this](GoogleConflictAnswer answer) { answers.push_back(answer); };
        menu->PushScreen(screenTemplate, config);
        // Thirty frames of 1/60 s give the screen half a second before the caller looks at it.
        stepper.Step(30);
    }
    void Tap(const std::string& id) {
        const auto buttons = UIManager::Instance().GetButtons(id);
        // A failed ASSERT leaves only Tap, not the test that called it; the check keeps buttons[0]
        // from reading an empty list.
        ASSERT_FALSE(buttons.empty()) << id;
        buttons[0]->InjectClick();
        stepper.Step(30);
    }
    std::vector<std::string> Render(const char* picture) {
        // The texts come from the presenter's frame, so Render has to run first. The PNG check is
        // an EXPECT because ASSERT cannot be used in a function that returns a value.
        presenter.Render(*target);
        EXPECT_TRUE(target->SavePng(picture)) << picture;
        std::vector<std::string> texts;
        for (const engine::TextCommand* text : presenter.Frame().All<engine::TextCommand>()) texts.push_back(text->run.text);
        return texts;
    }
    static bool Shows(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // The engine is declared before the stepper and presenter, which are built from it, and is
    // therefore destroyed after them.
    engine::Engine engine;
    engine::FrameStepper stepper{engine, 1.0 / 60};
    engine::UiPresenter presenter{engine.GetWorld(), engine::colors::Black};
    std::unique_ptr<engine::OffscreenRenderer> target = engine::OffscreenRenderer::Create(540, 960);
    ScreenController* menu = nullptr;
    IScreen* screenTemplate = nullptr;
    std::vector<GoogleConflictAnswer> answers;
};

// Both figures, the other game's last login in local time; without the other game's towers its
// production reads as unknown, never as 0.
TEST_F(GoogleConflictScreenTest, ShowsBothProductionsOrTheOtherAsUnknown) {
    Show(3400.0);
    std::vector<std::string> texts = Render("google_conflict_both.png");
    EXPECT_TRUE(Shows(texts, "This device: 12 credits/s")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(Shows(texts, "Other game (last played 2027-01-04 09:00): 3.40K credits/s")) << ::testing::PrintToString(texts);
    // The first screen is popped before the next is shown, so its known production cannot appear
    // among the texts of the second picture.
    menu->PopScreen(screenTemplate);
    stepper.Step(30);

    Show(std::nullopt);
    texts = Render("google_conflict_unknown.png");
    EXPECT_TRUE(Shows(texts, "Other game (last played 2027-01-04 09:00): production unknown")) << ::testing::PrintToString(texts);
    // Searching for the fragment catches a zero production in any drawn text, whatever stands
    // before the colon.
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(),
                             [](const std::string& text) { return text.find(": 0 credits/s") != std::string::npos; }));
}

// Each way off the screen: a confirmation that is cancelled (button, background or back key)
// leaves it open without an answer; a confirmed one answers; sign-out answers at once; the back
// key on the screen itself does nothing.
TEST_F(GoogleConflictScreenTest, KeepingAGameNeedsAConfirmationAndSignOutDoesNot) {
    Show(1.0);
    // No confirmation is open yet, so the back key goes to the conflict screen, which must stay
    // current.
    BackButtonStack::Instance().Notify();
    stepper.Step(30);
    EXPECT_EQ(menu->GetCurrentScreenId(), GoogleConflictScreen::TemplateName);

    Tap("conflict_remote");
    EXPECT_EQ(menu->GetCurrentScreenId(), SyncDownConfirmScreen::TemplateName);
    Render("sync_down_confirm.png");
    Tap("syncconfirm_cancel");
    EXPECT_EQ(menu->GetCurrentScreenId(), GoogleConflictScreen::TemplateName);
    // The local choice is cancelled with the back key where the remote one used the button, so
    // both ways of cancelling are covered before the check that nothing was answered.
    Tap("conflict_local");
    BackButtonStack::Instance().Notify();
    stepper.Step(30);
    EXPECT_EQ(menu->GetCurrentScreenId(), GoogleConflictScreen::TemplateName);
    EXPECT_TRUE(answers.empty());

    const struct {
        const char* button;
        GoogleConflictAnswer answer;
    } confirmed[] = {{"conflict_remote", GoogleConflictAnswer::UseRemote}, {"conflict_local", GoogleConflictAnswer::UseLocal}};
    // Each round expects an open conflict screen. The Show at the end of the loop supplies it for
    // the next round and, after the last, for the sign-out check.
    for (const auto& c : confirmed) {
        SCOPED_TRACE(c.button);
        answers.clear();
        Tap(c.button);
        // Overwrite and the back key in one frame answer once.
        UIManager::Instance().GetButtons("syncconfirm_ok")[0]->InjectClick();
        BackButtonStack::Instance().Notify();
        stepper.Step(30);
        // Comparing the whole list also fails on a second answer, which a check of the last entry
        // alone would miss.
        EXPECT_EQ(answers, std::vector<GoogleConflictAnswer>{c.answer});
        menu->PopScreen(screenTemplate);
        stepper.Step(30);
        Show(1.0);
    }

    answers.clear();
    Tap("conflict_logout");
    EXPECT_EQ(answers, std::vector<GoogleConflictAnswer>{GoogleConflictAnswer::Logout});
}

}  // namespace
