#include "game/crew/crew_member_boost_helper.h"

float CrewMemberBoostHelper::GetBoostPerShip(CrewMemberPerkTypes perkType, Towers& towers, const std::string& towerId,
                                             std::int32_t floorId, std::int32_t shipId) {
    if (!towers.HasTower(towerId)) return 0;
    TowersTower& tower = towers.GetTower(towerId);
    float sum = 0;
    for (const NullableString& memberId : tower.GetFloor(floorId).GetAssignedCrewMembers(shipId)) {
        if (!memberId) continue;
        const TowersTowerCrewMember* member = tower.Crew().GetById(*memberId);
        if (member && member->HasPerk(perkType)) sum += member->GetPerkValue(perkType);
    }
    return sum;
}
