#pragma once
// Continues the script at a label when its conditions hold. Labels become known only when they
// have run, so a jump back works and a jump ahead to a label not yet run falls through with an
// error line.

#include "script/condition_list.h"
#include "script/icommand.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class JumpCmd : public ICommand {
public:
    // Identifies the node for the editor; plays no part at run time.
    NullableString internalId;
    NullableString name = std::string();
    ConditionList conditions;

    static ScriptClassDefinition Definition();

    // Payload version 3: string internalId, string name, ConditionList conditions. Version 2 lacks
    // the internalId, version 1 also the conditions; both get a new internalId.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;

    void OnEnter(StateMachineContext&) override {}
    void Update(StateMachineContext& ctx) override;
    void OnExit(StateMachineContext&) override {}
    bool isFinished() const override { return true; }
};
