#pragma once
// The event bus of the tower scene, as the tower view's widgets post on it. The tower scene's hub
// installs itself while its scene lives; without it nothing is posted.

#include "foundation/event_bus.h"
#include "game/conditions/installed_instance.h"

class ITowerEventBus : public InstalledInstance<ITowerEventBus> {
public:
    virtual ~ITowerEventBus() = default;

    virtual EventBus& TowerBus() = 0;
};
