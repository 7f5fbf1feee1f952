#pragma once
// Compares the number of crew members hired in the current tower with a stored number.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class CrewCondition : public ICondition {
public:
    enum class Types : std::int32_t { SpawnCount = 0 };

    std::int32_t type = 0;  // Types
    std::int32_t comp = 0;  // NumericComparator
    std::int32_t intValue = 0;

    static ScriptClassDefinition Definition();

    // False outside a tower and for any other type.
    bool Evaluate() override;
    // Payload version 1: int32 type, int32 comp, int32 intValue.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
