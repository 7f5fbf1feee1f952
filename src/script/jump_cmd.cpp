/*
 * Stores a conditional jump and, when it runs, passes the label name to the context. The context
 * just records the target index; the machine moves there after Update returns, since this command
 * always reports finished. When the conditions do not hold, nothing is recorded and the next
 * command follows.
 */
#include "script/jump_cmd.h"

#include <string>

#include "script/script_guid.h"
#include "script/script_log.h"
#include "script/state_machine_context.h"

ScriptClassDefinition JumpCmd::Definition() {
    return {"F57230E4-9959-4713-916D-01580697CFAA", "Flow Control/Jump", "JumpCmd", 3,
            {{"internalId", ScriptFieldType::String},
             {"name", ScriptFieldType::String},
             {"conditions", ScriptFieldType::ConditionList}}};
}

void JumpCmd::Serialize(DatastreamWithObjects& stream) {
    // Fills in a missing id on the object itself, so later saves write the same one.
    EnsureInternalId(internalId);
    stream.Write(std::int32_t{3});
    stream.Write(internalId);
    stream.Write(name);
    conditions.Serialize(stream);
}

void JumpCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    switch (version) {
        case 3:
            internalId = stream.ReadString();
            name = stream.ReadString();
            conditions.Deserialize(stream);
            return;
        case 2:
            internalId = NewInternalId();
            name = stream.ReadString();
            conditions.Deserialize(stream);
            return;
        case 1:
            internalId = NewInternalId();
            name = stream.ReadString();
            // An empty list holds, so a version 1 jump is unconditional.
            conditions.Clear();
            return;
        default:
            // The fields keep their values and the stream has not failed, so DecodeScriptBlob
            // still returns the command.
            StatemachineLog().Error("JumpCmd: Unknown data blob version: " + std::to_string(version));
    }
}

void JumpCmd::Update(StateMachineContext& ctx) {
    if (conditions.Evaluate()) ctx.Jump(name.value_or(std::string()));
}
