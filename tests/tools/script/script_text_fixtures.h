#pragma once
// Test classes for the text form: a condition with a field of every stored type (and an older
// payload version), and a command and a condition that share one class name.

#include <cstdint>
#include <string_view>
#include <vector>

#include "script/condition_list.h"
#include "script/icommand.h"
#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

// Registers the script engine's classes and the test classes below, once per process.
void RegisterTextTestClasses();

class AllFieldsCondition : public ICondition {
public:
    std::int32_t number = 0;
    bool flag = false;
    double amount = 0;
    NullableString label;
    std::vector<NullableString> tags;
    ObjectReference asset;
    std::vector<ObjectReference> assets;
    ConditionList all;
    std::vector<ConditionList> any;

    static constexpr std::string_view kUUID = "5C1E0000-0000-4000-8000-0000000000A1";
    static ScriptClassDefinition Definition();

    bool Evaluate() override { return true; }
    // Payload version 2: the fields above in order. Version 1: int32 number, reference asset.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};

// Both carry the class name "SharedName".
class SharedNameCmd : public ICommand {
public:
    std::int32_t value = 0;

    static constexpr std::string_view kUUID = "5C1E0000-0000-4000-8000-0000000000B1";
    static ScriptClassDefinition Definition();

    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void OnEnter(StateMachineContext&) override {}
    void Update(StateMachineContext&) override {}
    void OnExit(StateMachineContext&) override {}
    bool isFinished() const override { return true; }
};

class SharedNameCondition : public ICondition {
public:
    std::int32_t value = 0;

    static constexpr std::string_view kUUID = "5C1E0000-0000-4000-8000-0000000000B2";
    static ScriptClassDefinition Definition();

    bool Evaluate() override { return true; }
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};

#include <ostream>

#include "script_node.h"

// Failing expectations show nodes as their text.
void PrintTo(const ScriptNode& node, std::ostream* os);
