#pragma once
// What the income rules need of parts of the game built later: the tower scene's hub, the bonus-ad
// offers and the tower view. Each installs itself while it exists; absent, its part of the rule
// drops out (no hub: no timed credits boost on the tower income; no bonus-ad context: no VIP bonus
// ship; no tower view: ship cycles have no minimum length).

#include <string>

#include "game/conditions/installed_instance.h"

// The tower scene's hub.
class IBoostedTowerCredits : public InstalledInstance<IBoostedTowerCredits> {
public:
    virtual ~IBoostedTowerCredits() = default;

    // `value` times the timed credits factor when that factor is above 1, else `value`.
    virtual double GetBoostedTowerCredits(double value) const = 0;
};

// The bonus-ad offers of the tower scene.
class IVipBonusShip : public InstalledInstance<IVipBonusShip> {
public:
    virtual ~IVipBonusShip() = default;

    // Whether a bonus ad has granted the VIP ship and it is still flying.
    virtual bool VipBonusShipActive() const = 0;
};

// The tower view, which knows how long a ship's fly-in and fly-out animations take.
class IShipFlightTimes : public InstalledInstance<IShipFlightTimes> {
public:
    virtual ~IShipFlightTimes() = default;

    // The seconds of the fly-in plus the fly-out animation of the flying-ship template of that
    // name: the least any cycle of that ship lasts.
    virtual float MinimumDuration(const std::string& shipTemplate) const = 0;
};
