/*
 * Runs TutorialContext inside a real engine, one frame at a time, with tutorials built in memory.
 * Each tutorial holds its conditions and commands in stored form, so a run also goes through
 * decoding. RecordingElement objects switch the conditions on and off, simulated clicks end the
 * waits, and the log and the highlight records show which tutorial was started and how far it
 * came.
 */
#include "tutorial/tutorial_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/world.h"
#include "game/conditions/game_conditions.h"
#include "game/conditions/ui_manager_condition.h"
#include "script/command_util.h"
#include "script/condition_util.h"
#include "support/recording_log.h"
#include "tutorial/register_tutorial_commands.h"
#include "tutorial/tutorial_record_commands.h"
#include "tutorial/tutorial_ui_commands.h"
#include "tutorial/tutorial_ui_manager.h"
#include "tutorial/tutorial_wait_commands.h"
#include "tutorial_doubles.h"

namespace {

// Takes an rvalue so that a command made in place can be passed. Only its serialized form is kept,
// so the tutorial does not depend on the command object living on.
GenericCommand Stored(ICommand&& command) {
    GenericCommand stored;
    stored.data = CommandUtil::SerializeCommandBase64(command, stored.dataObjects);
    return stored;
}

HighlightUICmd Highlight(const char* id) {
    HighlightUICmd command;
    command.interfaceId = id;
    return command;
}

WaitForButtonCmd WaitFor(const char* id) {
    WaitForButtonCmd command;
    command.interfaceId = id;
    return command;
}

// Holds while an element is registered under `id`.
GenericCondition WhileRegistered(const char* id) {
    UIManagerCondition condition;
    condition.type = static_cast<std::int32_t>(UIManagerCondition::Type::IsRegistered);
    condition.interfaceId = id;
    GenericCondition stored;
    stored.data = ConditionUtil::SerializeConditionBase64(condition, stored.dataObjects);
    return stored;
}

// The reference already carries its config, so no asset file is needed. An empty condition list
// makes the tutorial due at any time.
engine::AssetRef<TutorialConfig> Tutorial(const char* asset, std::vector<GenericCondition> conditions,
                                          std::vector<GenericCommand> commands) {
    auto config = std::make_shared<TutorialConfig>();
    config->id = asset;
    config->conditions.conditions = std::move(conditions);
    config->commands.commands = std::move(commands);
    return {asset, config};
}

class TutorialContextTest : public ::testing::Test {
protected:
    TutorialContextTest() {
        RegisterGameConditions();
        RegisterTutorialCommands();
    }
    // Runs before the members are destroyed, so the manager is reset while the engine is still
    // alive.
    ~TutorialContextTest() override { TutorialUIManager::Instance().Reset(); }

    // The list is assigned after the component is added, so it has to be in place before the next
    // Step, and the tests step the engine only after this returns.
    TutorialContext* AddRunner(std::vector<engine::AssetRef<TutorialConfig>> tutorials) {
        auto list = std::make_shared<TutorialConfigList>();
        list->tutorials = std::move(tutorials);
        engine::Object* object = engine.GetWorld().CreateObject("TutorialContext");
        TutorialContext* runner = object->AddComponent<TutorialContext>();
        runner->tutorials = list;
        return runner;
    }
    bool Highlighted(const char* id) const {
        // An id that nothing was recorded for gives null, which counts as not highlighted.
        const TutorialUIManager::UIState* state = TutorialUIManager::Instance().RecordedState(id);
        return state != nullptr && state->highlighted;
    }

    // The order of these three matters. The log is made first and destroyed last, so it covers the
    // engine's whole life, and the stepper refers to the engine and must come after it.
    RecordingLog log;
    engine::Engine engine;
    engine::FrameStepper stepper{engine, 1.0 / 60.0};
};

TEST_F(TutorialContextTest, TheFirstListedDueTutorialRunsAndTheNextStartsInTheFrameItEndsIfItIsStillDue) {
    // Held by pointer so that it can be removed in the middle of the test, which ends the
    // condition of Tutorial_A. The second element stays registered to the end.
    auto first = std::make_unique<RecordingElement>("first_due");
    RecordingElement second("second_due");
    TutorialContext* runner = AddRunner({
        Tutorial("Tutorial_A", {WhileRegistered("first_due")}, {Stored(Highlight("a")), Stored(WaitFor("a_done"))}),
        Tutorial("Tutorial_B", {WhileRegistered("second_due")}, {Stored(Highlight("b")), Stored(WaitFor("b_done"))}),
    });
    // One frame activates the tutorial and the next updates its first command, so the highlight
    // shows only after two.
    stepper.Step(2);
    EXPECT_EQ(TutorialContext::Instance(), runner);
    EXPECT_TRUE(runner->TutorialIsActive());
    EXPECT_TRUE(Highlighted("a"));
    EXPECT_FALSE(Highlighted("b")) << "one tutorial at a time";

    // A records nothing; it is no longer due once its element is gone.
    first.reset();
    UIManager::Instance().NotifyButtonClicked("a_done");
    stepper.Step(1);
    std::vector<std::string> lines = log.Texts();
    EXPECT_EQ(lines.back(), "Activating tutorial: Tutorial_B") << "the next due tutorial starts in the frame the first ended";
    EXPECT_FALSE(Highlighted("b")) << "its first command is entered at once and updated in the next frame";
    stepper.Step(1);
    EXPECT_TRUE(Highlighted("b"));
    lines = log.Texts();
    // Exactly one start each: A is not picked again after its element has gone, and B is still in
    // its wait.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Activating tutorial: Tutorial_A"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Activating tutorial: Tutorial_B"), 1);
}

TEST_F(TutorialContextTest, CanStartTutorialHoldsWhileOneRunsEvenWhenNoConditionHoldsAnyMore) {
    auto due = std::make_unique<RecordingElement>("due");
    TutorialContext* runner = AddRunner({Tutorial("Tutorial_A", {WhileRegistered("due")}, {Stored(WaitFor("never"))})});
    stepper.Step(1);
    ASSERT_TRUE(runner->TutorialIsActive());
    due.reset();
    // A running tutorial is enough for a yes, whatever the conditions say now. After the click
    // below ends it, the answer depends on the conditions again and turns to no.
    EXPECT_TRUE(runner->CanStartTutorial());
    UIManager::Instance().NotifyButtonClicked("never");
    stepper.Step(1);
    EXPECT_FALSE(runner->TutorialIsActive());
    EXPECT_FALSE(runner->CanStartTutorial()) << "idle, with nothing due";
}

TEST_F(TutorialContextTest, AScriptOfInstantCommandsRunsThroughInOneUpdateAndAnUnrecordedDueOneStartsAgain) {
    AddRunner({Tutorial("Tutorial_A", {}, {Stored(Highlight("a")), Stored(TrackTutorialEndEventCmd())})});
    // Frame 1 activates the tutorial; frames 2 and 3 each run both commands, end the script and
    // activate it anew. That makes three activations.
    stepper.Step(3);
    const std::vector<std::string> lines = log.Texts();
    // Activated at start and again in each frame after its run ended, as its conditions hold.
    EXPECT_GE(std::count(lines.begin(), lines.end(), "Activating tutorial: Tutorial_A"), 3);
}

TEST_F(TutorialContextTest, ASecondRunnerRemovesItselfAndTheFirstStaysInstalled) {
    TutorialContext* first = AddRunner({});
    // The first runner needs a frame to install itself before the second appears. Its own list is
    // empty, so a highlight on "a" could only come from the second.
    stepper.Step(1);
    AddRunner({Tutorial("Tutorial_A", {}, {Stored(Highlight("a"))})});
    stepper.Step(1);
    EXPECT_EQ(TutorialContext::Instance(), first);
    EXPECT_EQ(ITutorialRunner::Instance(), first);
    EXPECT_FALSE(Highlighted("a"));
}

TEST_F(TutorialContextTest, ARunnerDestroyedMidWaitUninstallsAndTheNextClickReachesNothing) {
    TutorialContext* runner = AddRunner({Tutorial("Tutorial_A", {}, {Stored(WaitFor("upgrade_1"))})});
    stepper.Step(1);
    ASSERT_TRUE(runner->TutorialIsActive());
    engine.GetWorld().Destroy(&runner->GetObject());
    // The step lets the destruction take effect before the two instance pointers are checked.
    stepper.Step(1);
    EXPECT_EQ(TutorialContext::Instance(), nullptr);
    EXPECT_EQ(ITutorialRunner::Instance(), nullptr);
    // There is nothing to expect afterwards: the click must simply not reach a listener of the
    // destroyed wait.
    UIManager::Instance().NotifyButtonClicked("upgrade_1");
}

}  // namespace
