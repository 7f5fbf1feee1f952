#pragma once
// Records the crew screen's changes of a tower's crew and answers whether the database took them,
// so the screen changes what it shows, and the balance, only after a yes.
//
//   if (CrewMemberWriter::Hire(towerId, VideoResult::None, member, cost, balanceAfter, tapTime)) ...

#include <cstdint>
#include <string>

#include "engine/system/date_time.h"
#include "transactions/stored_enums.h"

class TowersTowerCrewMember;

class CrewMemberWriter {
public:
    // Records the member as hired with the balance after the hire and the time of the hire tap;
    // only then takes the price from the in-memory balance. False: nothing recorded, nothing paid.
    static bool Hire(const std::string& towerId, VideoResult result, const TowersTowerCrewMember& member, double cost,
                     double balanceAfter, engine::DateTime tapTime);
    // Puts the member into the slot, replacing whoever sat there.
    static bool Assign(const std::string& towerId, std::int32_t floorId, std::int32_t shipIdx, std::int32_t crewIdx,
                       const std::string& crewMemberId);
    // Empties the slot; the member stays in the tower's crew.
    static bool Resign(const std::string& towerId, std::int32_t floorId, std::int32_t shipIdx, std::int32_t crewIdx);
};
