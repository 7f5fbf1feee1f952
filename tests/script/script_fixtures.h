#pragma once
// Test classes and helpers for the script engine's tests: conditions whose outcome a test sets,
// a command that records what the machine does to it, and the stored forms of instances.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "script/condition_list.h"
#include "script/generic_command.h"
#include "script/icommand.h"
#include "script/icondition.h"
#include "script/script_class.h"

// Registers the test classes below once per process.
void RegisterTestScriptClasses();

// What a `SwitchCondition` of a given key answers: `tokens` true answers first (one used per
// evaluation), then `on`. Every evaluation is counted.
struct Switch {
    bool on = false;
    int tokens = 0;
    int evaluations = 0;
};
std::map<std::string, Switch>& Switches();

class SwitchCondition : public ICondition {
public:
    NullableString key = std::string();

    static constexpr std::string_view kUUID = "0E570000-0000-4000-8000-000000000001";
    static ScriptClassDefinition Definition();

    bool Evaluate() override;
    // Payload version 1: string key.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};

// Holds always; stores a number and asset references. Version 2 added the references.
class RefCondition : public ICondition {
public:
    std::int32_t number = 0;
    std::vector<ObjectReference> assets;

    static constexpr std::string_view kUUID = "0E570000-0000-4000-8000-000000000002";
    static ScriptClassDefinition Definition();

    bool Evaluate() override { return true; }
    // Payload version 2: int32 number, int32 count, count references. Version 1: int32 number.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};

// Appends "enter <name>", "update <name>" and "exit <name>" to `Trace()`; finished after
// `updatesToFinish` updates since it was entered (never when it is 0).
class TraceCmd : public ICommand {
public:
    NullableString name = std::string();
    std::int32_t updatesToFinish = 1;

    TraceCmd() = default;
    TraceCmd(std::string name, std::int32_t updatesToFinish) : name(std::move(name)), updatesToFinish(updatesToFinish) {}

    static constexpr std::string_view kUUID = "0E570000-0000-4000-8000-000000000010";
    static ScriptClassDefinition Definition();

    // Payload version 1: string name, int32 updatesToFinish.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void OnEnter(StateMachineContext& ctx) override;
    void Update(StateMachineContext& ctx) override;
    void OnExit(StateMachineContext& ctx) override;
    bool isFinished() const override { return updatesToFinish > 0 && updates_ >= updatesToFinish; }

private:
    std::int32_t updates_ = 0;
};
std::vector<std::string>& Trace();

// A condition class that is never registered.
class UnregisteredCondition : public ICondition {
public:
    bool Evaluate() override { return true; }
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects&) override {}
};

// The stored forms of instances, as the encoder writes them.
GenericCondition StoredCondition(ICondition& condition);
GenericCommand StoredCommand(ICommand& command);
ConditionList ListOf(std::vector<GenericCondition> conditions);
GenericCondition StoredSwitch(const std::string& key);

// Bytes written out by hand: `Hex("01 24000000")` reads pairs of hex digits and skips blanks;
// `Ascii` gives the bytes of a text.
std::vector<std::uint8_t> Hex(std::string_view digits);
std::vector<std::uint8_t> Ascii(std::string_view text);
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b);
