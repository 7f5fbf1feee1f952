/*
 * Splits ShipHelper's per-ship calculation into steps that a loop can reuse: the constructor binds
 * the tower, ReadFloor a floor, ReadCrew a ship's perks, and the cycle functions combine these
 * with the values held in `wide`. Level, income and duration rules stay in ShipHelper, but
 * IncomePerSecond repeats the guards of GetShipIncomePerSecond, so those two have to change
 * together.
 */
#include "game/economy/tower_ship_reader.h"

#include <algorithm>

#include "game/balancing/tower_balancing.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/crew/crew_member_boost_helper.h"
#include "game/economy/ship_helper.h"
#include "statedb/partitions/towers.h"

TowerShipReader::TowerShipReader(const TowerBalancing& balancing, Towers& towers) : tower(towers.GetTower(balancing.id)) {}

// The result refers to the balancing and the record instead of copying them, so both must outlive
// it.
TowerShipReader::Floor TowerShipReader::ReadFloor(std::int32_t floorId, const FloorBalancing& balancing) {
    return {balancing, tower.GetFloor(floorId), ShipHelper::MinimumDuration(&balancing)};
}

const TowerShipReader::TowerWide& TowerShipReader::Wide() {
    // Filled once and not refreshed, so all ships of one computation see the same boosts even if
    // one ends meanwhile; a new reader picks up new amounts.
    if (!wide) {
        const PremiumBoostManager& premium = PremiumBoostManager::Instance();
        // The values are matched to the fields by position. All four are floats, so a changed
        // order would still compile and mix up the boosts.
        wide = TowerWide{premium.GetBoostAmount(PremiumBoostTypes::OnlineIncome),
                         premium.GetBoostAmount(PremiumBoostTypes::OfflineIncome),
                         premium.GetBoostAmount(PremiumBoostTypes::ShipSpeed),
                         GlobalBoostManager::Instance().ShipSpeedBoost.BoostFactor()};
    }
    return *wide;
}

ShipCrewPerks TowerShipReader::ReadCrew(const Floor& floor, std::int32_t shipIdx) const {
    return CrewMemberBoostHelper::GetShipCrewPerks(tower, floor.record, shipIdx);
}

TowerShipReader::Cycle TowerShipReader::OnlineCycle(const Floor& floor, const ShipCrewPerks& crew) {
    const FloorBalancingEntry* level = ShipHelper::ProducingLevel(floor.balancing, floor.record.Level(), crew.bonusLevel);
    const TowerWide& boosts = Wide();
    return {ShipHelper::IncomePerCycle(level, crew.income, boosts.onlineIncome),
            ShipHelper::CycleDuration(level, crew.duration, boosts.shipSpeed, boosts.speedBoost, floor.minimumDuration)};
}

// Only the income perk and the premium income amount differ from the online cycle. The duration
// uses the same perk and speed boosts, as they stand when read, not as they stood during the
// absence.
TowerShipReader::Cycle TowerShipReader::OfflineCycle(const Floor& floor, const ShipCrewPerks& crew) {
    const FloorBalancingEntry* level = ShipHelper::ProducingLevel(floor.balancing, floor.record.Level(), crew.bonusLevel);
    const TowerWide& boosts = Wide();
    return {ShipHelper::IncomePerCycle(level, crew.offlineIncome, boosts.offlineIncome),
            ShipHelper::CycleDuration(level, crew.duration, boosts.shipSpeed, boosts.speedBoost, floor.minimumDuration)};
}

double TowerShipReader::IncomePerSecond(const Floor& floor, const ShipCrewPerks& crew) {
    if (!crew.assigned) return 0;
    const Cycle cycle = OnlineCycle(floor, crew);
    // A cycle paying 300 credits over 12 seconds gives 25 per second.
    const double duration = std::max(floor.minimumDuration, cycle.duration);
    if (!(duration > 0)) return 0;
    return cycle.credits / duration;
}
