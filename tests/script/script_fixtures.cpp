/*
 * Supplies the script classes shared by the tests, the state that steers and observes them, and
 * helpers that build stored forms and byte strings. Decoding creates new instances that a test has
 * no earlier handle on, so SwitchCondition is driven by key through Switches() and TraceCmd
 * reports into Trace(). Both containers live as long as the process, and nothing here empties them
 * between tests.
 */
#include "script_fixtures.h"

#include <gtest/gtest.h>

#include "script/command_registry.h"
#include "script/command_util.h"
#include "script/condition_registry.h"
#include "script/condition_util.h"

void RegisterTestScriptClasses() {
    // Runs once per process and remembers the result. Registering again would return false because
    // the uuids are already taken, so repeated calls must not reach Register.
    static const bool registered = [] {
        return ConditionRegistry::Register<SwitchCondition>() && ConditionRegistry::Register<RefCondition>() &&
               CommandRegistry::Register<TraceCmd>();
    }();
    // ASSERT_TRUE returns from this function only, so the calling test carries on after a failure
    // here.
    ASSERT_TRUE(registered);
}

std::map<std::string, Switch>& Switches() {
    static std::map<std::string, Switch> switches;
    return switches;
}

ScriptClassDefinition SwitchCondition::Definition() {
    return {std::string(kUUID), "Test/Switch", "SwitchCondition", 1, {{"key", ScriptFieldType::String}}};
}

bool SwitchCondition::Evaluate() {
    // An unknown key creates a default Switch, and a null key shares the entry of the empty
    // string. Tokens are used up before on is consulted: with tokens 2 and on false, three calls
    // give true, true, false and evaluations rises by 3.
    Switch& state = Switches()[key.value_or("")];
    ++state.evaluations;
    if (state.tokens > 0) {
        --state.tokens;
        return true;
    }
    return state.on;
}

void SwitchCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(key);
}

void SwitchCondition::Deserialize(DatastreamWithObjects& stream) {
    if (stream.ReadInt() == 1) key = stream.ReadString();
}

ScriptClassDefinition RefCondition::Definition() {
    return {std::string(kUUID), "Test/Ref", "RefCondition", 2,
            {{"number", ScriptFieldType::Int32}, {"assets", ScriptFieldType::ObjectReferenceList}}};
}

void RefCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{2});
    stream.Write(number);
    stream.Write(static_cast<std::int32_t>(assets.size()));
    for (const auto& asset : assets) stream.Write(asset);
}

void RefCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    // Version 1 holds the number alone and version 2 adds the assets. Any other version leaves
    // both members as they were.
    if (version == 1 || version == 2) number = stream.ReadInt();
    if (version != 2) return;
    const std::int32_t count = stream.ReadObjectCount();
    assets.clear();
    for (std::int32_t i = 0; i < count; ++i) assets.push_back(stream.ReadObject());
}

ScriptClassDefinition TraceCmd::Definition() {
    return {std::string(kUUID), "Test/Trace", "TraceCmd", 1,
            {{"name", ScriptFieldType::String}, {"updatesToFinish", ScriptFieldType::Int32}}};
}

void TraceCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(name);
    stream.Write(updatesToFinish);
}

void TraceCmd::Deserialize(DatastreamWithObjects& stream) {
    if (stream.ReadInt() != 1) return;
    name = stream.ReadString();
    updatesToFinish = stream.ReadInt();
}

void TraceCmd::OnEnter(StateMachineContext&) {
    // Starts the count afresh, so a command that is entered again doesn't carry over updates from
    // its previous run.
    updates_ = 0;
    Trace().push_back("enter " + name.value_or(""));
}

void TraceCmd::Update(StateMachineContext&) {
    ++updates_;
    Trace().push_back("update " + name.value_or(""));
}

void TraceCmd::OnExit(StateMachineContext&) {
    Trace().push_back("exit " + name.value_or(""));
}

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

void UnregisteredCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
}

// Registers the test classes first, since an unregistered type gives no blob. The text and
// dataObjects are filled by the same call and belong together. A failure is recorded with EXPECT,
// because ASSERT can't be used in a function that returns a value, and leaves data empty.
GenericCondition StoredCondition(ICondition& condition) {
    RegisterTestScriptClasses();
    GenericCondition stored;
    const auto text = ConditionUtil::SerializeConditionBase64(condition, stored.dataObjects);
    EXPECT_TRUE(text.has_value());
    stored.data = text.value_or("");
    return stored;
}

GenericCommand StoredCommand(ICommand& command) {
    RegisterTestScriptClasses();
    GenericCommand stored;
    const auto text = CommandUtil::SerializeCommandBase64(command, stored.dataObjects);
    EXPECT_TRUE(text.has_value());
    stored.data = text.value_or("");
    return stored;
}

ConditionList ListOf(std::vector<GenericCondition> conditions) {
    ConditionList list;
    list.conditions = std::move(conditions);
    return list;
}

GenericCondition StoredSwitch(const std::string& key) {
    SwitchCondition condition;
    condition.key = key;
    return StoredCondition(condition);
}

std::vector<std::uint8_t> Hex(std::string_view digits) {
    std::vector<std::uint8_t> bytes;
    // -1 means that no first digit is waiting. Digits pair up across spaces, so "24" gives 2 * 16
    // + 4 = 36, and a single digit left at the end adds no byte.
    int high = -1;
    for (char c : digits) {
        if (c == ' ') continue;
        const int value = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + value));
            high = -1;
        }
    }
    return bytes;
}

// Adds neither a length nor a terminator; callers put the marker and length in front with Hex.
std::vector<std::uint8_t> Ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

// Taking the left operand by value lets a chain of + extend one temporary instead of copying it at
// each step.
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
