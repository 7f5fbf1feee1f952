#pragma once
// The tower the player is in: the tower scene's hub installs itself while its scene lives.

#include "game/balancing/tower_balancing.h"
#include "game/conditions/installed_instance.h"

class ICurrentTower : public InstalledInstance<ICurrentTower> {
public:
    virtual ~ICurrentTower() = default;

    // The balancing of the current tower, or null while it is not known yet.
    virtual const TowerBalancing* CurrentTowerBalancing() const = 0;
};
