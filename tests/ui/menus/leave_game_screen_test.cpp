// The leave question on the tower scene's menu layer: each way of answering, and one answer per
// push however many come in one frame.

#include "ui/menus/leave_game_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/template_registry.h"
#include "ui/framework/back_button_stack.h"
#include "ui/tower/game_run_fixture.h"

namespace {

class LeaveGameScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
    }

    // Pushes the real template with a config that notes every answer and pops the screen.
    LeaveGameScreen* Push() {
        engine::Object* asset = run.Engine().Templates().Asset(LeaveGameScreen::TemplateName);
        IScreen* shown = asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
        auto config = std::make_shared<LeaveGameScreen::Config>();
        config->ClosedCallback = [this, shown](bool leave) {
            answers.push_back(leave);
            run.Menu()->PopScreen(shown);
        };
        run.Menu()->PushScreen(shown, config);
        run.Stepper().Step(2);
        return run.TopScreen<LeaveGameScreen>();
    }

    void PressBack() {
        run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
        run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
    }

    GameRun run;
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
    for (const auto& c : cases) {
        answers.clear();
        LeaveGameScreen* screen = Push();
        ASSERT_NE(screen, nullptr);
        // The first answer pops the screen at once; the buttons are reached through their handles.
        const engine::ComponentHandle<StatefulButton> leave = screen->LeaveButton, stay = screen->StayButton;
        for (const Input input : c.inputs) {
            if (input == Input::Back) {
                BackButtonStack::Instance().Notify();
            } else if (StatefulButton* live = (input == Input::Leave ? leave : stay).Get()) {
                live->InjectClick();
            }
        }
        run.Stepper().Step(2);
        EXPECT_EQ(answers, std::vector<bool>{c.expected});
        EXPECT_EQ(run.TopScreen<LeaveGameScreen>(), nullptr);
    }
}

}  // namespace
