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

float Perk(CrewMemberPerkTypes perk, const TowerBalancing& balancing, Towers& towers, std::int32_t floorId,
           std::int32_t shipIdx) {
    return CrewMemberBoostHelper::GetBoostPerShip(perk, towers, balancing.id, floorId, shipIdx);
}

float Premium(PremiumBoostTypes type) { return PremiumBoostManager::Instance().GetBoostAmount(type); }

double MinimumDuration(const TowerBalancing& balancing, std::int32_t floorId) {
    const FloorBalancing* floor = balancing.GetFloor(floorId);
    const IShipFlightTimes* times = IShipFlightTimes::Instance();
    if (!floor || !times) return 0;
    return times->MinimumDuration(floor->ShipTemplate());
}

// Whole bonus levels, truncated toward zero; a sum that is no number or far outside any balancing
// counts as what it is nearest to that an int holds.
std::int32_t WholeLevels(float perk) {
    if (std::isnan(perk)) return 0;
    constexpr float limit = 1'000'000.0f;
    return static_cast<std::int32_t>(std::clamp(perk, -limit, limit));
}

// The balancing entry the ship produces at, or null when it produces nothing.
const FloorBalancingEntry* EffectiveEntry(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId,
                                          std::int32_t shipIdx) {
    const FloorBalancing* floor = balancing.GetFloor(floorId);
    if (!floor) return nullptr;
    const std::int32_t floorLevel = towers.GetTower(balancing.id).GetFloor(floorId).Level();
    const std::int32_t bonus = WholeLevels(Perk(CrewMemberPerkTypes::BonusLevel, balancing, towers, floorId, shipIdx));
    std::int64_t level = static_cast<std::int64_t>(floorLevel) + bonus;
    // A crew can lift a ship past the floor's last level; it then produces at the last one.
    level = std::min<std::int64_t>(level, floor->LevelCount());
    return floor->GetBalancing(static_cast<std::int32_t>(level));
}

double IncomePerCycle(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId, std::int32_t shipIdx,
                      CrewMemberPerkTypes perk, PremiumBoostTypes premium) {
    const FloorBalancingEntry* entry = EffectiveEntry(balancing, towers, floorId, shipIdx);
    if (!entry) return 0;
    float multiplier = 1.0f + Perk(perk, balancing, towers, floorId, shipIdx);
    const float amount = Premium(premium);
    if (amount >= 1.0f) multiplier = multiplier * amount;
    return entry->productionRate * static_cast<double>(multiplier);
}

}  // namespace

double ShipHelper::GetShipIncome(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId, std::int32_t shipIdx) {
    return IncomePerCycle(balancing, towers, floorId, shipIdx, CrewMemberPerkTypes::Income, PremiumBoostTypes::OnlineIncome);
}

double ShipHelper::GetOfflineShipIncome(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId,
                                        std::int32_t shipIdx) {
    return IncomePerCycle(balancing, towers, floorId, shipIdx, CrewMemberPerkTypes::OfflineIncome,
                          PremiumBoostTypes::OfflineIncome);
}

double ShipHelper::GetShipDuration(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId,
                                   std::int32_t shipIdx) {
    const FloorBalancingEntry* entry = EffectiveEntry(balancing, towers, floorId, shipIdx);
    const double time = entry ? entry->productionTime : 0.0;
    const float duration = 1.0f + Perk(CrewMemberPerkTypes::Duration, balancing, towers, floorId, shipIdx);
    float speed = 1.0f + Premium(PremiumBoostTypes::ShipSpeed);
    const float speedBoost = GlobalBoostManager::Instance().ShipSpeedBoost.BoostFactor();
    if (speedBoost < 0) speed = speed + speedBoost;
    return std::max(MinimumDuration(balancing, floorId), time * static_cast<double>(duration) * static_cast<double>(speed));
}

double ShipHelper::GetShipIncomePerSecond(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId,
                                          std::int32_t shipIdx) {
    if (!towers.GetTower(balancing.id).GetFloor(floorId).HasAssignedCrewMember(shipIdx)) return 0;
    const double duration = std::max(MinimumDuration(balancing, floorId), GetShipDuration(balancing, towers, floorId, shipIdx));
    if (!(duration > 0)) return 0;
    return GetShipIncome(balancing, towers, floorId, shipIdx) / duration;
}

double ShipHelper::GetVipShipIncome(const TowerBalancing& balancing, Towers& towers) {
    const float amount = Premium(PremiumBoostTypes::OnlineIncome);
    const double premium = amount > 1.0f ? static_cast<double>(amount) : 1.0;
    return IncomeUtil::getTowerIncomePerSecond(&balancing, towers, false, true) * static_cast<double>(balancing.vipShipDuration) *
           premium;
}

double ShipHelper::GetVipShipIncomePerSecond(const TowerBalancing& balancing, Towers& towers) {
    return IncomeUtil::getTowerIncomePerSecond(&balancing, towers, false, true);
}

double ShipHelper::GetVipShipDuration(const TowerBalancing& balancing) { return balancing.vipShipDuration; }
