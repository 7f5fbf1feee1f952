#pragma once
// What the tower hub needs of the tower view and its background, which are built on the game
// core: the hub owns these interfaces and the tower scene's builder hands it the components that
// implement them.

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "game/balancing/tower_balancing.h"
#include "game/conditions/installed_instance.h"
#include "statedb/partitions/towers_suspend_state.h"
#include "transactions/records/leave_tower_records.h"

// The scrollable view of the current tower: one floor widget per floor of its balancing.
class ITowerView : public engine::Component {
public:
    // The tower shown; null until the hub sets it.
    virtual const TowerBalancing* Balancing() const = 0;
    virtual void SetBalancing(const TowerBalancing* balancing) = 0;
    // Rebuilds the floor widgets of the current balancing in their vertical order.
    virtual void updateFloorUI() = 0;

    // Per claimed floor shown, in floor order: how far each dock's ship has got in its cycle
    // (0 to 1). The hub stores it in the leave record.
    virtual ShipProgressByFloor GetProgress() const = 0;
    // Gives every built floor widget the saved progress of its floor; docks without a saved
    // value get 0. The state is a copy: reading it registers nothing in the database.
    virtual void SetProgress(TowersTowerSuspendState state) = 0;

    // The rectangle that holds the floor widgets, or null before the view is built.
    virtual engine::RectTransform* FloorLayer() const = 0;
    // Lets the player scroll the tower or holds it where it is.
    virtual void SetScrolling(bool enabled) = 0;
};

// The background of the tower scene; it installs itself while it lives.
class ITowerBackground : public InstalledInstance<ITowerBackground> {
public:
    virtual ~ITowerBackground() = default;

    // Replaces the background shown by a new copy of the tower's background template.
    virtual void ChangeBackground(const TowerBalancing& balancing) = 0;
};
