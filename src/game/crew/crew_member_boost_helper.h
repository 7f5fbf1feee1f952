#pragma once
// Sums one perk over the crew members assigned to a ship; ship income and cycle time turn the sum
// into a factor.

#include <cstdint>
#include <string>

#include "statedb/partitions/crew_member_perk_types.h"
#include "statedb/partitions/towers.h"

class CrewMemberBoostHelper {
public:
    // The sum of the perk's values of the members in the ship's slots, as float. Members no longer
    // in the tower's crew count nothing; 0 when the tower or the floor is not stored. A tower that
    // is not stored is not created; a floor is looked up the partition's way (get or create).
    static float GetBoostPerShip(CrewMemberPerkTypes perkType, Towers& towers, const std::string& towerId,
                                 std::int32_t floorId, std::int32_t shipId);
};
