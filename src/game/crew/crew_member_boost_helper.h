#pragma once
// Sums one perk over the crew members assigned to a ship; ship income and cycle time turn the sum
// into a factor.

#include <cstdint>
#include <string>

#include "statedb/partitions/crew_member_perk_types.h"
#include "statedb/partitions/towers.h"

// The crew of one ship as its income and cycle formulas read it.
struct ShipCrewPerks {
    bool assigned = false;  // some slot holds an assignment (HasAssignedCrewMember)
    float income = 0;
    float offlineIncome = 0;
    float duration = 0;
    float bonusLevel = 0;
};

class CrewMemberBoostHelper {
public:
    // The sum of the perk's values of the members in the ship's slots, as float. Members no longer
    // in the tower's crew count nothing; 0 when the tower or the floor is not stored. A tower that
    // is not stored is not created; a floor is looked up the partition's way (get or create).
    static float GetBoostPerShip(CrewMemberPerkTypes perkType, Towers& towers, const std::string& towerId,
                                 std::int32_t floorId, std::int32_t shipId);
    // The four sums GetBoostPerShip would give for the ship, in one walk over its slots, for a
    // tower and floor record the caller has already looked up.
    static ShipCrewPerks GetShipCrewPerks(const TowersTower& tower, const TowersTowerFloor& floor, std::int32_t shipId);
};
