#pragma once
// What the offers of the tower scene need of the tower view, which is built on the game core: the
// top bar's row of offer icons and the flying chest. The view implements both.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/conditions/installed_instance.h"

// The top bar's row of offer icons; the top bar installs itself while it lives.
class IHudIconRow : public InstalledInstance<IHudIconRow> {
public:
    virtual ~IHudIconRow() = default;

    // Moves the icon into the row, keeping its placement relative to its parent.
    virtual void AddToIconList(engine::Object& icon) = 0;
};

// The reward chest that crosses the tower view, found on a copy taken from the object pool.
class IFlyingChest {
public:
    virtual ~IFlyingChest() = default;

    // Starts the flight across.
    virtual void Play() = 0;
    // Stops and rewinds the flight; no AnimationEnded follows.
    virtual void Stop() = 0;
    // Raised once per play, when the flight is over untouched.
    virtual engine::Event<>& AnimationEndedEvent() = 0;
    // Raised when the player taps the chest.
    virtual engine::Event<>& ClickedEvent() = 0;
};
