/*
 * Compares the state reported by the installed lifecycle with a stored one, asking for the
 * lifecycle afresh on each evaluation.
 */
#include "game/conditions/lifecycle_state_condition.h"

#include "game/conditions/lifecycle_state.h"
#include "script/comparators.h"

ScriptClassDefinition LifecycleStateCondition::Definition() {
    return {"2CCFC943-1EEA-4961-AEF4-5160C8131803", "Lifecycle/State", "LifecycleStateCondition", 1,
            {{"state", ScriptFieldType::Int32}, {"boolComp", ScriptFieldType::Int32}}};
}

bool LifecycleStateCondition::Evaluate() {
    const ILifecycleState* lifecycle = ILifecycleState::Instance();
    // This false bypasses boolComp, so a test for "not in this state" fails here too.
    if (!lifecycle) return false;
    // The comparison is made on raw numbers: a stored 1 matches LifecycleState::Tower.
    return BooleanComparatorExtension::eval(boolComp, static_cast<std::int32_t>(lifecycle->CurrentState()) == state);
}

void LifecycleStateCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    // The payload puts state before boolComp, the reverse of their declaration in the class.
    stream.Write(state);
    stream.Write(boolComp);
}

void LifecycleStateCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != 1) return;
    state = stream.ReadInt();
    boolComp = stream.ReadInt();
}
