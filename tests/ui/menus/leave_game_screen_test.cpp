// The leave question on the tower scene's menu layer: each way of answering, and one answer per
// push however many come in one frame.

#include "ui/menus/leave_game_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/template_registry.h"
#include "ui/framework/back_button_stack.h"
#include "ui/tower/game_run_fixture.h"

namespace {

// Fixture for one running tower scene. Push shows the question and notes what its callback
// reports, the test answers it, and Step lets the frames pass in which the menu layer catches up.
class LeaveGameScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Push needs the scene's templates and menu, so the tower has to be reached first; a
        // failed assertion here makes gtest skip the test body.
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
    }

    // Pushes the real template with a config that notes every answer and, unless told not to,
    // pops the screen.
    LeaveGameScreen* Push(bool popOnAnswer = true) {
        // The template's IScreen is kept in `shown` because PushScreen and PopScreen are both
        // given that same pointer. Tests work on the screen TopScreen finds, which is null if the
        // push did not bring it up.
        engine::Object* asset = run.Engine().Templates().Asset(LeaveGameScreen::TemplateName);
        shown = asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
        auto config = std::make_shared<LeaveGameScreen::Config>();
        // The callback runs after Push has returned, so popOnAnswer is captured by value. The pop
        // happens inside the callback, while the click that caused it is still being handled.
        config->ClosedCallback = [this, popOnAnswer](bool leave) {
            answers.push_back(leave);
            if (popOnAnswer) run.Menu()->PopScreen(shown);
        };
        run.Menu()->PushScreen(shown, config);
        run.Stepper().Step(2);
        return run.TopScreen<LeaveGameScreen>();
    }

    void PressBack() {
        // Both key events are only fed here; the caller's next Step lets the game see them.
        run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
        run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
    }

    GameRun run;
    IScreen* shown = nullptr;
    std::vector<bool> answers;
};

TEST_F(LeaveGameScreenTest, OnlyTheLeaveButtonAnswersTrue) {
    enum class Way { Leave, Stay, Outside, Back };
    const struct {
        Way way;
        bool expected;
    } cases[] = {{Way::Leave, true}, {Way::Stay, false}, {Way::Outside, false}, {Way::Back, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        // All four ways share one game, so answers of the previous case must go before the next
        // push.
        answers.clear();
        LeaveGameScreen* screen = Push();
        ASSERT_NE(screen, nullptr);
        switch (c.way) {
            case Way::Leave: screen->LeaveButton.Get()->InjectClick(); break;
            case Way::Stay: screen->StayButton.Get()->InjectClick(); break;
            case Way::Outside: screen->ClickCatcher.Get()->InjectClick(); break;
            case Way::Back: PressBack(); break;
        }
        run.Stepper().Step(2);
        // Comparing the whole vector checks the count as well as the value: a second false after
        // Stay would give {false, false} and fail.
        EXPECT_EQ(answers, std::vector<bool>{c.expected});
        EXPECT_EQ(run.TopScreen<LeaveGameScreen>(), nullptr);
    }
}

TEST_F(LeaveGameScreenTest, AnswersOncePerPushWhateverArrivesInOneFrame) {
    enum class Input { Leave, Stay, Back };
    const struct {
        std::vector<Input> inputs;  // all within one frame
        bool expected;
    } cases[] = {
        {{Input::Leave, Input::Leave, Input::Stay}, true},
        {{Input::Back, Input::Leave, Input::Leave}, false},
    };
    for (const bool ownerPopsAtOnce : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(ownerPopsAtOnce ? "the owner pops at once" : "the screen stays up after the answer");
            answers.clear();
            LeaveGameScreen* screen = Push(ownerPopsAtOnce);
            ASSERT_NE(screen, nullptr);
            // The buttons are reached through their handles: a pop at once takes them away.
            const engine::ComponentHandle<StatefulButton> leave = screen->LeaveButton, stay = screen->StayButton;
            // No Step runs between inputs, so they all fall into one frame and the first one
            // decides: Leave, Leave, Stay must give {true}, and Back, Leave, Leave must give
            // {false}.
            for (const Input input : c.inputs) {
                if (input == Input::Back) {
                    // Notify delivers the back press on the spot, which keeps its place in the
                    // order; a fed key would wait for the next Step.
                    BackButtonStack::Instance().Notify();
                } else if (StatefulButton* live = (input == Input::Leave ? leave : stay).Get()) {
                    live->InjectClick();
                }
            }
            run.Stepper().Step(2);
            EXPECT_EQ(answers, std::vector<bool>{c.expected});
            // In this round the callback did not pop, so the test does it, or the next push would
            // find the old screen still up.
            if (!ownerPopsAtOnce) run.Menu()->PopScreen(shown);
            run.Stepper().Step(2);
            EXPECT_EQ(run.TopScreen<LeaveGameScreen>(), nullptr);
        }
    }
}

}  // namespace
