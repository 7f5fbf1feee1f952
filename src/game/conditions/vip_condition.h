#pragma once
// Tests whether the player is a VIP member.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class VipCondition : public ICondition {
public:
    std::int32_t boolcomp = 0;  // BooleanComparator

    static ScriptClassDefinition Definition();

    // False while no VIP status is installed.
    bool Evaluate() override;
    // Payload version 1: int32 boolcomp.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
