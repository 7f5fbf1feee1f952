#pragma once
// What the start-up and the lifecycle ask of the tutorial. This build has no tutorial: no runner
// is installed, so none is ever active, and the UI gating has nothing to reset. Main thread only.

#include <set>
#include <string>

#include "game/conditions/installed_instance.h"

// The tutorial runner; installed while it exists, absent in this build.
class TutorialContext : public InstalledInstance<TutorialContext> {
public:
    virtual ~TutorialContext() = default;

    // True while a tutorial script runs; the switch to the mini-game waits meanwhile.
    virtual bool TutorialIsActive() const = 0;
};

// Which buttons the running tutorial step lets the player use.
class TutorialUIManager {
public:
    static TutorialUIManager& Instance();

    // Unblocks every button and forgets the allowed ones (called once at start-up).
    void Reset();

    bool ButtonsBlocked() const { return buttonsBlocked; }
    const std::set<std::string>& AllowedButtons() const { return allowedButtons; }

private:
    bool buttonsBlocked = false;
    std::set<std::string> allowedButtons;
};
