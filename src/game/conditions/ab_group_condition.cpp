/*
 * A script condition that reduces the group test to one boolean and lets the stored comparator
 * judge it; its fields travel in a versioned payload.
 */
#include "game/conditions/ab_group_condition.h"

#include "game/support/ab_group_util.h"
#include "script/comparators.h"

ScriptClassDefinition ABGroupCondition::Definition() {
    return {"BA41B2D1-441F-4016-9D97-0BCEA4D2AD6B", "ABGroup Condition", "ABGroupCondition", 1,
            {{"comp", ScriptFieldType::Int32}, {"value", ScriptFieldType::String}}};
}

bool ABGroupCondition::Evaluate() {
    return BooleanComparatorExtension::eval(comp, ABGroupUtil::ABGroup() == value);
}

// Deserialize reads in this same order, so both must change together.
void ABGroupCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(comp);
    stream.Write(value);
}

void ABGroupCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    // An unreadable or different version leaves the fields as they were.
    if (stream.Failed() || version != 1) return;
    comp = stream.ReadInt();
    value = stream.ReadString();
}
