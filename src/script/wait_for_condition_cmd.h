#pragma once
// Holds the script until its conditions hold, checking once per frame from the frame it is
// entered.

#include "script/condition_list.h"
#include "script/icommand.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class WaitForConditionCmd : public ICommand {
public:
    // Identifies the node for the editor; plays no part at run time.
    NullableString internalId;
    ConditionList conditions;

    static ScriptClassDefinition Definition();

    // Payload version 1: string internalId, ConditionList conditions.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;

    void OnEnter(StateMachineContext&) override { conditionReached_ = false; }
    void Update(StateMachineContext& ctx) override;
    void OnExit(StateMachineContext&) override {}
    bool isFinished() const override { return conditionReached_; }

private:
    bool conditionReached_ = false;
};
