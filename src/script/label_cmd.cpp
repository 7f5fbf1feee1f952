/*
 * Makes its own position a jump target: Update registers the name with the context, which stores
 * the machine's current index under it. A jump back lands on the label itself, which then
 * registers the same index again.
 */
#include "script/label_cmd.h"

#include <string>

#include "script/script_log.h"
#include "script/state_machine_context.h"

ScriptClassDefinition LabelCmd::Definition() {
    return {"848F5CF4-C1BC-43DE-BC27-C349C831213C", "Flow Control/Label", "LabelCmd", 1,
            {{"name", ScriptFieldType::String}}};
}

void LabelCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(name);
}

void LabelCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 1) {
        name = stream.ReadString();
        return;
    }
    StatemachineLog().Error("LabelCmd: Unknown data blob version: " + std::to_string(version));
}

void LabelCmd::Update(StateMachineContext& ctx) {
    // A null name counts as the empty string, as in JumpCmd, so both sides look up the same key.
    ctx.RegisterLabel(name.value_or(std::string()));
}
