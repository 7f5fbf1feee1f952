#pragma once
// Tests one floor of a named tower as stored in the database, in or outside a tower scene.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class TowerFloorCondition : public ICondition {
public:
    enum class Types : std::int32_t { Level = 0, ReserchLevel = 1, IsClaimed = 2 };

    NullableString towerId;
    std::int32_t floorId = 0;
    std::int32_t type = 0;      // Types
    std::int32_t comp = 0;      // NumericComparator, for the level types
    std::int32_t boolComp = 0;  // BooleanComparator, for IsClaimed
    std::int32_t intValue = 0;

    static ScriptClassDefinition Definition();

    // A floor not stored yet reads as never built (level 0, not claimed). False without a tower
    // id and for any other type.
    bool Evaluate() override;
    // Payload version 1: string towerId, int32 floorId, type, comp, boolComp, intValue.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
