/*
 * Drives StateMachine through small scripts and compares the traced enter, update and exit calls,
 * the command index and the logged lines with what each script must give. A test lists commands
 * through the fixture's helpers, turns them into a machine and then calls Update once per frame.
 * Trace() and Switches() are shared by all tests, so the fixture empties them first. Switch
 * answers are looked up at each evaluation, which lets a test change the outcome between two
 * frames.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "script/jump_cmd.h"
#include "script/label_cmd.h"
#include "script/state_machine.h"
#include "script/wait_for_condition_cmd.h"
#include "script_fixtures.h"
#include "support/recording_log.h"

namespace {

using ::testing::ElementsAre;

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestScriptClasses();
        // Both outlive a test: a token or a trace line left by the previous one would let a wait
        // pass or break an exact comparison.
        Trace().clear();
        Switches().clear();
    }

    std::vector<std::unique_ptr<ICommand>> script;

    // Takes ownership. A null pointer is accepted too and stands for an entry that could not be
    // decoded.
    void Add(std::unique_ptr<ICommand> command) { script.push_back(std::move(command)); }
    // With the default of 1 the command finishes on its first update; 2 keeps it current for one
    // more frame.
    void Step(const std::string& name, std::int32_t updatesToFinish = 1) {
        Add(std::make_unique<TraceCmd>(name, updatesToFinish));
    }
    void Label(const std::string& name) {
        auto label = std::make_unique<LabelCmd>();
        label->name = name;
        Add(std::move(label));
    }
    // A jump that holds when the switch `key` does, or always without a key.
    void Jump(const std::string& name, const std::string& key = "") {
        auto jump = std::make_unique<JumpCmd>();
        jump->name = name;
        if (!key.empty()) jump->conditions = ListOf({StoredSwitch(key)});
        Add(std::move(jump));
    }
    void WaitFor(const std::string& key) {
        auto wait = std::make_unique<WaitForConditionCmd>();
        wait->conditions = ListOf({StoredSwitch(key)});
        Add(std::move(wait));
    }
    // Hands the commands over to the machine, so whatever belongs to the script has to be added
    // before this call.
    StateMachine Start() { return StateMachine(std::move(script)); }
};

TEST_F(StateMachineTest, EveryCommandThatFinishesAtOnceHandsOverInTheSameFrame) {
    Step("a");
    Step("b");
    Step("slow", 2);
    Step("c");
    StateMachine machine = Start();
    // Creating the machine enters the first command; its first update comes with the first frame.
    EXPECT_THAT(Trace(), ElementsAre("enter a"));
    EXPECT_EQ(machine.CommandIndex(), 0);

    Trace().clear();
    machine.Update();
    // "a" and "b" need one update each and hand over within the frame; "slow" has had one of its
    // two, so the frame ends at index 2.
    EXPECT_THAT(Trace(), ElementsAre("update a", "exit a", "enter b", "update b", "exit b", "enter slow",
                                       "update slow"));
    EXPECT_EQ(machine.CommandIndex(), 2);
    EXPECT_FALSE(machine.IsFinished());

    Trace().clear();
    machine.Update();
    EXPECT_THAT(Trace(), ElementsAre("update slow", "exit slow", "enter c", "update c", "exit c"));
    EXPECT_TRUE(machine.IsFinished());
    EXPECT_EQ(machine.CurrentCommand(), nullptr);

    Trace().clear();
    // A finished machine must take further frames without entering or updating anything.
    machine.Update();
    EXPECT_TRUE(Trace().empty());
}

TEST_F(StateMachineTest, AnEmptyScriptIsFinishedAtOnce) {
    StateMachine machine = Start();
    EXPECT_TRUE(machine.IsFinished());
    EXPECT_EQ(machine.CurrentCommand(), nullptr);
    machine.Update();
    EXPECT_TRUE(machine.IsFinished());
}

TEST_F(StateMachineTest, AJumpLandsOnItsLabelWhichRunsAgain) {
    // label A, trace, wait for X, jump to A: the wait repeats for as long as the script runs.
    Label("A");
    Step("body");
    WaitFor("X");
    Jump("A");
    StateMachine machine = Start();

    machine.Update();
    // The wait at index 2 does not hold, so the frame ends there and the jump at index 3 is not
    // reached.
    EXPECT_EQ(machine.CommandIndex(), 2);
    machine.Update();
    EXPECT_EQ(machine.CommandIndex(), 2);
    // The second frame only asked the wait again; the body did not run twice.
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "update body"), 1);

    // The single token lets the wait pass once. After the jump the same frame reaches the wait
    // again, finds the token used up and stops at index 2. Setting `on` instead would keep the
    // loop turning within the frame.
    Switches()["X"].tokens = 1;  // holds for one evaluation
    machine.Update();
    EXPECT_EQ(machine.CommandIndex(), 2);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "update body"), 2);
    EXPECT_FALSE(machine.IsFinished());
}

TEST_F(StateMachineTest, AJumpWhoseConditionsDoNotHoldGoesOnWithTheNextCommand) {
    Label("A");
    Jump("A", "never");
    Step("after");
    StateMachine machine = Start();
    machine.Update();
    EXPECT_TRUE(machine.IsFinished());
    EXPECT_THAT(Trace(), ElementsAre("enter after", "update after", "exit after"));
}

TEST_F(StateMachineTest, AJumpAheadOfItsLabelFallsThroughUntilTheLabelHasRun) {
    RecordingLog log;
    Jump("A");
    Label("A");
    Step("body");
    WaitFor("X");
    Jump("A");
    StateMachine machine = Start();

    machine.Update();
    EXPECT_EQ(machine.CommandIndex(), 3);
    // The jump at index 0 runs before any label has been recorded, so it logs the error and falls
    // through to the label at index 1.
    EXPECT_THAT(log.Texts(), ElementsAre("[ERR] [Statemachine] Unknown jump label: A"));

    Switches()["X"].tokens = 1;
    machine.Update();
    EXPECT_EQ(machine.CommandIndex(), 3);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "update body"), 2);
    // The jump at index 4 finds the label, which has run by now, so no second error is logged.
    EXPECT_EQ(log.Texts().size(), 1u);
}

TEST_F(StateMachineTest, ALoopOfInstantCommandsEndsTheFrameAtTheStepCapAndGoesOnNextFrame) {
    RecordingLog log;
    Label("A");
    Step("body");
    Jump("A");
    StateMachine machine = Start();

    machine.Update();
    const auto bodyUpdates = [] { return std::count(Trace().begin(), Trace().end(), "update body"); };
    // Label, body, jump: the body is every third of the 1000 updates, starting with the second.
    ASSERT_EQ(StateMachine::kMaxStepsPerFrame, 1000);
    // The body has updates 2, 5, 8 up to 998, and (998 - 2) / 3 + 1 = 333. Update 1000 falls on
    // the label.
    EXPECT_EQ(bodyUpdates(), 333);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_THAT(log.Texts()[0], ::testing::StartsWith("[ERR] [Statemachine] StateMachine: 1000 commands finished"));
    EXPECT_FALSE(machine.IsFinished());

    const auto afterFirstFrame = bodyUpdates();
    machine.Update();
    // The second frame may begin elsewhere in the loop than the first, which shifts the exact
    // count, so only progress is asked for.
    EXPECT_GT(bodyUpdates(), afterFirstFrame);
    EXPECT_EQ(log.Texts().size(), 2u);
}

TEST_F(StateMachineTest, AnEmptyEntryIsSkippedWithAnErrorLine) {
    RecordingLog log;
    Step("a");
    Add(nullptr);
    Step("b");
    StateMachine machine = Start();
    machine.Update();
    EXPECT_TRUE(machine.IsFinished());
    EXPECT_THAT(Trace(), ElementsAre("enter a", "update a", "exit a", "enter b", "update b", "exit b"));
    EXPECT_THAT(log.Texts(), ElementsAre("[ERR] [Statemachine] StateMachine: skipping undecodable command at index 1"));
}

TEST_F(StateMachineTest, AScriptOfOnlyEmptyEntriesEndsWhenCreated) {
    // Has to exist before Start, because the skipped entries are logged while the machine is being
    // created.
    RecordingLog log;
    Add(nullptr);
    Add(nullptr);
    StateMachine machine = Start();
    EXPECT_TRUE(machine.IsFinished());
    EXPECT_EQ(log.Texts().size(), 2u);
}

TEST_F(StateMachineTest, ARepeatedLabelMovesToItsLatestPlace) {
    Label("A");
    Step("first");
    Label("A");
    Step("second");
    WaitFor("X");
    Jump("A");
    StateMachine machine = Start();
    machine.Update();
    // Drops the first pass, which ran both steps, so that only what follows the jump is compared.
    Trace().clear();
    Switches()["X"].tokens = 1;
    machine.Update();
    // The label at index 2 has replaced the one at index 0; otherwise "first" would show up here
    // again.
    EXPECT_THAT(Trace(), ElementsAre("enter second", "update second", "exit second"));
}

TEST_F(StateMachineTest, AWaitIsCheckedInTheFrameItIsEnteredAndOncePerFrameAfter) {
    WaitFor("X");
    Step("after");
    StateMachine machine = Start();
    // Creating the machine enters the wait but does not evaluate it; that starts with the first
    // frame.
    EXPECT_EQ(Switches()["X"].evaluations, 0);
    machine.Update();
    machine.Update();
    EXPECT_EQ(Switches()["X"].evaluations, 2);
    Switches()["X"].on = true;
    machine.Update();
    EXPECT_TRUE(machine.IsFinished());
    EXPECT_EQ(Switches()["X"].evaluations, 3);
}

}  // namespace
