/*
 * Holds the script by reporting unfinished until its condition list has held once.
 * StateMachine::Update returns at an unfinished command, so the check repeats next frame;
 * conditions that hold at the first check let the script move on in the same frame.
 */
#include "script/wait_for_condition_cmd.h"

#include <string>

#include "script/script_guid.h"
#include "script/script_log.h"

ScriptClassDefinition WaitForConditionCmd::Definition() {
    return {"568AEE7F-2401-4090-BEB5-900BCC4A39AA", "Wait/Wait For Condition", "WaitForConditionCmd", 1,
            {{"internalId", ScriptFieldType::String}, {"conditions", ScriptFieldType::ConditionList}}};
}

void WaitForConditionCmd::Serialize(DatastreamWithObjects& stream) {
    EnsureInternalId(internalId);
    stream.Write(std::int32_t{1});
    stream.Write(internalId);
    conditions.Serialize(stream);
}

void WaitForConditionCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 1) {
        internalId = stream.ReadString();
        conditions.Deserialize(stream);
        return;
    }
    StatemachineLog().Error("WaitForConditionCmd: Unknown data blob version: " + std::to_string(version));
}

void WaitForConditionCmd::Update(StateMachineContext&) {
    // Stays set once reached; OnEnter clears it, so a jump back to this command waits afresh.
    if (conditions.Evaluate()) conditionReached_ = true;
}
