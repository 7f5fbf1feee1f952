#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "script/command_list.h"
#include "script/jump_cmd.h"
#include "script/label_cmd.h"
#include "script/state_machine.h"
#include "script/wait_for_condition_cmd.h"
#include "script_fixtures.h"
#include "support/recording_log.h"

namespace {

using ::testing::ElementsAre;

class RecordingCheckLogger : public ISanityCheckLogger {
public:
    void Log(std::string_view message, const void* context) override {
        messages.emplace_back(message);
        contexts.push_back(context);
    }
    std::vector<std::string> messages;
    std::vector<const void*> contexts;
};

GenericCommand StoredLabel(const std::string& name) {
    LabelCmd label;
    label.name = name;
    return StoredCommand(label);
}

GenericCommand StoredJump(const std::string& name, std::vector<GenericCondition> conditions = {}) {
    JumpCmd jump;
    jump.name = name;
    jump.conditions = ListOf(std::move(conditions));
    return StoredCommand(jump);
}

GenericCommand StoredWait(const std::string& key) {
    WaitForConditionCmd wait;
    wait.conditions = ListOf({StoredSwitch(key)});
    return StoredCommand(wait);
}

GenericCommand StoredTrace(const std::string& name) {
    TraceCmd trace(name, 1);
    return StoredCommand(trace);
}

class CommandListTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestScriptClasses();
        Trace().clear();
        Switches().clear();
    }
};

TEST_F(CommandListTest, AStoredScriptRunsFromFreshlyDecodedCommands) {
    CommandList script;
    script.commands = {StoredLabel("top"), StoredTrace("body"), StoredWait("go"), StoredJump("top", {StoredSwitch("again")})};

    for (int run = 0; run < 2; ++run) {
        Trace().clear();
        Switches().clear();
        StateMachine machine(script.GetCommandList());
        machine.Update();
        EXPECT_EQ(machine.CommandIndex(), 2) << run;
        Switches()["go"].tokens = 1;
        Switches()["again"].tokens = 1;
        machine.Update();  // wait passes, the jump goes back to the label, the wait holds again
        EXPECT_EQ(machine.CommandIndex(), 2) << run;
        Switches()["go"].tokens = 1;
        machine.Update();  // wait passes, the jump's conditions do not hold any more
        EXPECT_TRUE(machine.IsFinished()) << run;
        EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "update body"), 2) << run;
    }
}

TEST_F(CommandListTest, AnEntryThatDoesNotDecodeStaysInItsPlaceAsEmpty) {
    RecordingLog log;
    CommandList script;
    script.commands = {StoredTrace("a"), GenericCommand{"not Base64", {}}, GenericCommand{}, StoredTrace("b")};
    const auto commands = script.GetCommandList();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_NE(commands[0], nullptr);
    EXPECT_EQ(commands[1], nullptr);
    EXPECT_EQ(commands[2], nullptr);
    EXPECT_NE(commands[3], nullptr);
    EXPECT_THAT(log.Texts(), ElementsAre("[ERR] [Statemachine] Undecodable Command blob: the stored text is not Base64",
                                         "[ERR] [Statemachine] Undecodable Command blob: the stored text is empty"));

    const auto again = script.GetCommandList();
    EXPECT_NE(again[0].get(), commands[0].get());
}

TEST_F(CommandListTest, SanityCheckReportsDuplicateLabelsAndJumpsToNoLabel) {
    struct Case {
        const char* what;
        std::vector<GenericCommand> commands;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"clean, with a jump to a label behind it", {StoredJump("end"), StoredLabel("top"), StoredJump("top"), StoredLabel("end")}, {}},
        {"empty", {}, {}},
        {"duplicate label", {StoredLabel("a"), StoredLabel("b"), StoredLabel("a")}, {"Duplicate Label in CommandList: a"}},
        {"unknown label", {StoredLabel("a"), StoredJump("b"), StoredJump("a")}, {"JumpCmd references unknown label: b"}},
        {"both", {StoredJump("x"), StoredLabel("a"), StoredLabel("a")},
         {"Duplicate Label in CommandList: a", "JumpCmd references unknown label: x"}},
    };
    const int asset = 0;
    for (const Case& c : cases) {
        CommandList script;
        script.commands = c.commands;
        RecordingCheckLogger checks;
        EXPECT_EQ(script.SanityCheck(&asset, checks), c.reports.empty()) << c.what;
        EXPECT_EQ(checks.messages, c.reports) << c.what;
        for (const void* context : checks.contexts) EXPECT_EQ(context, &asset) << c.what;
    }
}

}  // namespace
