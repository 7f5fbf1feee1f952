#pragma once
// Credits per second of whole towers, as the HUD counters, the flying chest, the instant-credits
// items and the account-conflict screen show them.

#include <memory>
#include <span>

struct TowerBalancing;
class Towers;

class IncomeUtil {
public:
    // Sums the bought ships of the tower's floors that have balancing at their own level: a
    // crewed ship its income per second, an uncrewed one (counted only with `ignorePilots`) its
    // level's plain rate over time. The hub's timed credits boost applies to the sum, and unless
    // `ignoreVipShip` the VIP ship (VIP membership or the bonus VIP ship) doubles it. 0 for a
    // null balancing.
    static double getTowerIncomePerSecond(const TowerBalancing* balancing, Towers& towers, bool ignorePilots,
                                          bool ignoreVipShip);
    // The sum over the towers, in list order; 0 for an empty list.
    static double GetIncomePerSecond(std::span<const std::shared_ptr<const TowerBalancing>> balancings, Towers& towers,
                                     bool ignorePilots, bool ignoreVipShip);
};
