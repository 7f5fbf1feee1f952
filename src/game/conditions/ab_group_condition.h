#pragma once
// Tests the player's A/B group.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class ABGroupCondition : public ICondition {
public:
    std::int32_t comp = 0;  // BooleanComparator on (the group equals `value`)
    NullableString value;

    static ScriptClassDefinition Definition();

    bool Evaluate() override;
    // Payload version 1: int32 comp, string value.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
