#pragma once
// Compares the player's microchip balance with a stored amount.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class MicrochipCondition : public ICondition {
public:
    std::int32_t comp = 0;  // NumericComparator
    std::int32_t value = 0;

    static ScriptClassDefinition Definition();

    bool Evaluate() override;
    // Payload version 1: int32 comp, int32 value.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
