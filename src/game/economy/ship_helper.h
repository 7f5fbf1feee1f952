#pragma once
// The numbers of one ship's flight cycle: what a cycle pays online and offline, how long it lasts
// and what the ship earns per second, and the same for the VIP ship. Read from the balancing, the
// LIVE Towers partition, the crew's perks, the premium boosts and the timed ship-speed boost, each
// time anew.
//
// A ship produces at its floor's level plus the whole bonus levels of its crew. Beyond the floor's
// last balancing level it produces at the last level; a floor or level the balancing does not have
// produces nothing (income 0, no cycle length beyond the minimum).
//
// Credits and times are doubles; perk sums, premium amounts and the multipliers made of them are
// floats, formed before they scale the double.

#include <cstdint>

struct FloorBalancing;
struct FloorBalancingEntry;
struct TowerBalancing;
class Towers;

class ShipHelper {
public:
    // Credits of one online cycle: rate × (1 + income perk), times the premium online amount when
    // it is 1 or more.
    static double GetShipIncome(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId, std::int32_t shipIdx);
    // The same with the offline perk and the premium offline amount.
    static double GetOfflineShipIncome(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId,
                                       std::int32_t shipIdx);
    // Seconds per cycle: time × (1 + duration perk) × (1 + premium speed + a negative speed
    // boost), never below the ship's fly-in plus fly-out time.
    static double GetShipDuration(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId, std::int32_t shipIdx);
    // Income per cycle over the cycle's length for a ship with crew; 0 without crew, and 0 for a
    // cycle of no length (nothing it earns can be spread over no time).
    static double GetShipIncomePerSecond(const TowerBalancing& balancing, Towers& towers, std::int32_t floorId,
                                         std::int32_t shipIdx);

    // The VIP ship pays per cycle what the tower's crewed ships earn per second (timed boost
    // included) over its cycle, times the premium online amount when that is above 1.
    static double GetVipShipIncome(const TowerBalancing& balancing, Towers& towers);
    static double GetVipShipIncomePerSecond(const TowerBalancing& balancing, Towers& towers);
    static double GetVipShipDuration(const TowerBalancing& balancing);

    // The same rules over inputs already read, for TowerShipReader, which walks every ship of a
    // tower and reads each input once.
    // The level entry a ship produces at, or null when it produces nothing.
    static const FloorBalancingEntry* ProducingLevel(const FloorBalancing& floor, std::int32_t floorLevel, float bonusLevelPerk);
    static double IncomePerCycle(const FloorBalancingEntry* level, float incomePerk, float premiumAmount);
    static double CycleDuration(const FloorBalancingEntry* level, float durationPerk, float premiumSpeed, float speedBoost,
                                double minimumDuration);
    // The fly-in plus fly-out seconds of the floor's ship; 0 without a floor or a tower view.
    static double MinimumDuration(const FloorBalancing* floor);
};
