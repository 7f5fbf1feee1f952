#pragma once
// Tests one floor of the current tower: its levels, whether it is claimed, and whether the
// in-memory credits balance pays for its next upgrade, research or claim.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class FloorCondition : public ICondition {
public:
    enum class Types : std::int32_t {
        Level = 0,
        CanUpgradeLevel = 1,
        ReserchLevel = 2,
        CanUpgradeResearchLevel = 3,
        IsClaimed = 4,
        CanClaim = 5,
    };

    std::int32_t floorId = 0;
    std::int32_t type = 0;      // Types
    std::int32_t comp = 0;      // NumericComparator, for the level types
    std::int32_t boolComp = 0;  // BooleanComparator, for the others
    std::int32_t intValue = 0;

    static ScriptClassDefinition Definition();

    // False outside a tower and for any other type. The affordability types are also false when
    // the tower's balancing has no such floor. A floor at its last balancing level has no upgrade
    // to pay for: CanUpgradeLevel then tests "not affordable".
    bool Evaluate() override;
    // Payload version 2: int32 floorId, type, comp, boolComp, intValue. Version 1 lacks boolComp,
    // which then stays isTrue.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
