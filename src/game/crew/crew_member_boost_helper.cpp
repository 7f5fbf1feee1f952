/*
 * Adds up crew perk values for one ship by walking its slots and resolving each member id in the
 * tower's crew. One path looks up the tower and sums a single perk type, the other works on
 * records passed in and fills all four sums in one walk.
 */
#include "game/crew/crew_member_boost_helper.h"

namespace {

void AddPerk(float& sum, const TowersTowerCrewMember& member, CrewMemberPerkTypes type) {
    if (member.HasPerk(type)) sum += member.GetPerkValue(type);
}

}  // namespace

float CrewMemberBoostHelper::GetBoostPerShip(CrewMemberPerkTypes perkType, Towers& towers, const std::string& towerId,
                                             std::int32_t floorId, std::int32_t shipId) {
    if (!towers.HasTower(towerId)) return 0;
    TowersTower& tower = towers.GetTower(towerId);
    float sum = 0;
    tower.GetFloor(floorId).ForEachAssignedCrewMember(shipId, [&](const NullableString& memberId) {
        // A slot can be visited with a null id, which must be skipped before it is dereferenced.
        if (!memberId) return;
        if (const TowersTowerCrewMember* member = tower.Crew().GetById(*memberId)) AddPerk(sum, *member, perkType);
    });
    return sum;
}

ShipCrewPerks CrewMemberBoostHelper::GetShipCrewPerks(const TowersTower& tower, const TowersTowerFloor& floor,
                                                      std::int32_t shipId) {
    ShipCrewPerks crew;
    floor.ForEachAssignedCrewMember(shipId, [&](const NullableString& memberId) {
        // Set ahead of the id checks, so a slot that is visited counts as assigned even when its
        // id is null or no longer resolves to a member.
        crew.assigned = true;
        if (!memberId) return;
        const TowersTowerCrewMember* member = tower.Crew().GetById(*memberId);
        if (!member) return;
        // Like GetPerkValue, only the first perk of each type counts.
        bool income = false, offlineIncome = false, duration = false, bonusLevel = false;
        // The flags start afresh for each member: one with Income 0.1 and 0.2 adds 0.1, and a
        // second with Income 0.3 brings the sum to 0.4.
        for (const TowersTowerCrewMemberPerk& perk : member->Perks()) {
            auto addFirst = [&](bool& seen, float& sum) {
                if (seen) return;
                seen = true;
                sum += perk.Value();
            };
            switch (perk.Type()) {
                case CrewMemberPerkTypes::Income:
                    addFirst(income, crew.income);
                    break;
                case CrewMemberPerkTypes::OfflineIncome:
                    addFirst(offlineIncome, crew.offlineIncome);
                    break;
                case CrewMemberPerkTypes::Duration:
                    addFirst(duration, crew.duration);
                    break;
                case CrewMemberPerkTypes::BonusLevel:
                    addFirst(bonusLevel, crew.bonusLevel);
                    break;
                default:
                    break;
            }
        }
    });
    return crew;
}
