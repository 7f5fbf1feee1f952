/*
 * Computes a ship's cycle in two layers. The public per-ship functions gather inputs through
 * ReadShip, Premium and ShipSpeedBoost, then hand them to ProducingLevel, IncomePerCycle and
 * CycleDuration, which hold the arithmetic and touch no partition. TowerShipReader calls that
 * second layer directly, so a change to it reaches the tower income and the offline simulation
 * too. The VIP ship has no cycle record of its own: its numbers come from IncomeUtil's tower total
 * and the balancing's duration.
 */
#include "game/economy/ship_helper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/balancing/tower_balancing.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/crew/crew_member_boost_helper.h"
#include "game/economy/economy_hooks.h"
#include "game/economy/income_util.h"
#include "statedb/partitions/towers.h"

namespace {

float Premium(PremiumBoostTypes type) { return PremiumBoostManager::Instance().GetBoostAmount(type); }

float ShipSpeedBoost() { return GlobalBoostManager::Instance().ShipSpeedBoost.BoostFactor(); }

// Whole bonus levels, truncated toward zero; a sum that is no number or far outside any balancing
// counts as what it is nearest to that an int holds.
std::int32_t WholeLevels(float perk) {
    // NaN has to be caught before the clamp, which would pass it through to an integer cast with
    // undefined behaviour. Ordinary sums lose their fraction: 2.9 gives 2 and -0.5 gives 0.
    if (std::isnan(perk)) return 0;
    constexpr float limit = 1'000'000.0f;
    return static_cast<std::int32_t>(std::clamp(perk, -limit, limit));
}

// What one ship's formulas read of the partition: its floor's level and its crew's perks.
struct ShipRecord {
    const FloorBalancing* floor = nullptr;  // null: the tower has no such floor, nothing is read
    std::int32_t floorLevel = 0;
    ShipCrewPerks perks;
};

// The floor is looked up in the balancing before the partition is touched, so an id the balancing
// lacks registers no empty record. Callers must test `floor` before they use the rest.
ShipRecord ReadShip(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId, std::int32_t shipIdx) {
    ShipRecord ship;
    ship.floor = balancing.GetFloor(floorId);
    if (!ship.floor) return ship;
    TowersTower& tower = towers.GetTower(balancing.id);
    const TowersTowerFloor& record = tower.GetFloor(floorId);
    ship.floorLevel = record.Level();
    ship.perks = CrewMemberBoostHelper::GetShipCrewPerks(tower, record, shipIdx);
    return ship;
}

}  // namespace

const FloorBalancingEntry* ShipHelper::ProducingLevel(const FloorBalancing& floor, std::int32_t floorLevel,
                                                      float bonusLevelPerk) {
    // The sum is formed in 64 bits so that a high level plus a bonus cannot overflow before it is
    // capped. On a floor with 100 levels, level 98 with a perk of 3.7 gives 101 and produces at
    // 100.
    std::int64_t level = static_cast<std::int64_t>(floorLevel) + WholeLevels(bonusLevelPerk);
    // A crew can lift a ship past the floor's last level; it then produces at the last one.
    level = std::min<std::int64_t>(level, floor.LevelCount());
    return floor.GetBalancing(static_cast<std::int32_t>(level));
}

// A rate of 100 with an income perk of 0.5 and a premium amount of 2 pays 100 × 1.5 × 2 = 300.
double ShipHelper::IncomePerCycle(const FloorBalancingEntry* level, float incomePerk, float premiumAmount) {
    if (!level) return 0;
    float multiplier = 1.0f + incomePerk;
    // An amount below 1, such as 0, is left out instead of multiplied in, so a premium amount
    // cannot lower the income.
    if (premiumAmount >= 1.0f) multiplier = multiplier * premiumAmount;
    return level->productionRate * static_cast<double>(multiplier);
}

double ShipHelper::CycleDuration(const FloorBalancingEntry* level, float durationPerk, float premiumSpeed, float speedBoost,
                                 double minimumDuration) {
    const double time = level ? level->productionTime : 0.0;
    const float duration = 1.0f + durationPerk;
    float speed = 1.0f + premiumSpeed;
    // A boost factor of zero or more is ignored, so it cannot lengthen the cycle.
    if (speedBoost < 0) speed = speed + speedBoost;
    // The minimum also replaces a negative product. It has to stay the first argument: std::max
    // then returns it when the product is NaN.
    return std::max(minimumDuration, time * static_cast<double>(duration) * static_cast<double>(speed));
}

double ShipHelper::MinimumDuration(const FloorBalancing* floor) {
    const IShipFlightTimes* times = IShipFlightTimes::Instance();
    // Zero means no lower limit, so the cycle length then depends on the production time alone.
    if (!floor || !times) return 0;
    return times->MinimumDuration(floor->ShipTemplate());
}

double ShipHelper::GetShipIncome(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId, std::int32_t shipIdx) {
    const ShipRecord ship = ReadShip(balancing, towers, floorId, shipIdx);
    if (!ship.floor) return 0;
    return IncomePerCycle(ProducingLevel(*ship.floor, ship.floorLevel, ship.perks.bonusLevel), ship.perks.income,
                          Premium(PremiumBoostTypes::OnlineIncome));
}

double ShipHelper::GetOfflineShipIncome(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId,
                                        std::int32_t shipIdx) {
    const ShipRecord ship = ReadShip(balancing, towers, floorId, shipIdx);
    if (!ship.floor) return 0;
    return IncomePerCycle(ProducingLevel(*ship.floor, ship.floorLevel, ship.perks.bonusLevel), ship.perks.offlineIncome,
                          Premium(PremiumBoostTypes::OfflineIncome));
}

double ShipHelper::GetShipDuration(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId,
                                   std::int32_t shipIdx) {
    const ShipRecord ship = ReadShip(balancing, towers, floorId, shipIdx);
    // Without a floor there is no production time and no flight: the cycle has no length.
    if (!ship.floor) return 0;
    return CycleDuration(ProducingLevel(*ship.floor, ship.floorLevel, ship.perks.bonusLevel), ship.perks.duration,
                         Premium(PremiumBoostTypes::ShipSpeed), ShipSpeedBoost(), MinimumDuration(ship.floor));
}

double ShipHelper::GetShipIncomePerSecond(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId,
                                          std::int32_t shipIdx) {
    if (!towers.GetTower(balancing.id).GetFloor(floorId).HasAssignedCrewMember(shipIdx)) return 0;
    const double duration =
        std::max(MinimumDuration(balancing.GetFloor(floorId)), GetShipDuration(balancing, towers, floorId, shipIdx));
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // lengths; `duration <= 0` would let it reach the division.
    if (!(duration > 0)) return 0;
    return GetShipIncome(balancing, towers, floorId, shipIdx) / duration;
}

// The last argument leaves the VIP doubling out of the rate, so the ship's own presence does not
// double its payout. At 50 credits per second, a 120-second cycle and a premium amount of 1.5 it
// pays 50 × 120 × 1.5 = 9000.
double ShipHelper::GetVipShipIncome(const TowerBalancing& balancing, Towers& towers) {
    const float amount = Premium(PremiumBoostTypes::OnlineIncome);
    const double premium = amount > 1.0f ? static_cast<double>(amount) : 1.0;
    return IncomeUtil::getTowerIncomePerSecond(&balancing, towers, false, true) * static_cast<double>(balancing.vipShipDuration) *
           premium;
}

// This is the rate before the premium factor that GetVipShipIncome adds, so multiplying it by the
// duration gives that function's result only while the premium amount is 1 or less.
double ShipHelper::GetVipShipIncomePerSecond(const TowerBalancing& balancing, Towers& towers) {
    return IncomeUtil::getTowerIncomePerSecond(&balancing, towers, false, true);
}

double ShipHelper::GetVipShipDuration(const TowerBalancing& balancing) { return balancing.vipShipDuration; }
