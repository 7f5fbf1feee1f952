/*
 * Walks a tower's floors and docks through one TowerShipReader, adds up a rate for each ship, and
 * applies the two tower-wide factors to the finished sum. The list version adds such finished
 * totals, so the hub's boost and the VIP doubling act on each tower separately. Towers is passed
 * as mutable because reading a missing record registers an empty one.
 */
#include "game/economy/income_util.h"

#include "game/balancing/tower_balancing.h"
#include "game/economy/economy_hooks.h"
#include "game/economy/tower_ship_reader.h"
#include "game/vip/vip_context.h"
#include "statedb/partitions/towers.h"

namespace {

// Membership answers first and the bonus ship is asked only without it; a missing instance of
// either counts as no ship.
bool VipShipFlies() {
    const VipContext* vip = VipContext::Instance();
    if (vip && vip->GetVipMemberStatus()) return true;
    const IVipBonusShip* bonusAds = IVipBonusShip::Instance();
    return bonusAds && bonusAds->VipBonusShipActive();
}

}  // namespace

double IncomeUtil::getTowerIncomePerSecond(const TowerBalancing* balancing, Towers& towers, bool ignorePilots,
                                           bool ignoreVipShip) {
    if (!balancing) return 0;
    TowerShipReader ships(*balancing, towers);
    double income = 0;
    // Floor ids run from 1 up to and including FloorCount, while dock indexes below start at 0.
    for (std::int32_t floorId = 1; floorId <= balancing->FloorCount(); ++floorId) {
        const FloorBalancing* floorBalancing = balancing->GetFloor(floorId);
        if (!floorBalancing) continue;
        const TowerShipReader::Floor floor = ships.ReadFloor(floorId, *floorBalancing);
        // This looks at the floor's own level, so a floor without an entry there is skipped before
        // any crew's bonus levels are read.
        const FloorBalancingEntry* ownLevel = floorBalancing->GetBalancing(floor.record.Level());
        if (!ownLevel) continue;
        for (std::int32_t ship = 0; ship < floorBalancing->MaxShipCount(); ++ship) {
            if (!floor.record.HasBoughtShip(ship)) continue;
            const ShipCrewPerks crew = ships.ReadCrew(floor, ship);
            // The uncrewed estimate leaves out the premium amounts, the speed boost and the
            // minimum flight time that the crewed path includes: a rate of 50 over 10 seconds adds
            // 5.
            if (crew.assigned) {
                income += ships.IncomePerSecond(floor, crew);
            } else if (ignorePilots && ownLevel->productionTime > 0) {
                // A level without production time yields no rate rather than an infinite one.
                income += ownLevel->productionRate / ownLevel->productionTime;
            }
        }
    }
    // The hub is handed the sum before the VIP doubling; swapping the two steps would pass it a
    // doubled amount.
    if (const IBoostedTowerCredits* hub = IBoostedTowerCredits::Instance()) income = hub->GetBoostedTowerCredits(income);
    if (!ignoreVipShip && VipShipFlies()) income *= 2;
    return income;
}

double IncomeUtil::GetIncomePerSecond(std::span<const std::shared_ptr<const TowerBalancing>> balancings, Towers& towers,
                                      bool ignorePilots, bool ignoreVipShip) {
    double income = 0;
    for (const auto& balancing : balancings) {
        income += getTowerIncomePerSecond(balancing.get(), towers, ignorePilots, ignoreVipShip);
    }
    return income;
}
