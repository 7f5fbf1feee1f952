#pragma once
// What the start-up, the lifecycle and the mini-game ask of the tutorial, which builds on them:
// the tutorial installs its runner and its UI state here. Main thread only.

#include "game/conditions/installed_instance.h"

// The scene's tutorial runner while one lives.
class ITutorialRunner : public InstalledInstance<ITutorialRunner> {
public:
    virtual ~ITutorialRunner() = default;

    // True while a tutorial script runs; the switch to the mini-game waits meanwhile.
    virtual bool TutorialIsActive() const = 0;
    // True while a tutorial runs or when one could start now.
    virtual bool CanStartTutorial() const = 0;
};

// The tutorial's process-wide button gating and recorded element states.
class ITutorialUIState : public InstalledInstance<ITutorialUIState> {
public:
    // Unblocks every button, forgets the allowed ones and every recorded visibility and
    // highlight (called once at start-up).
    virtual void Reset() = 0;

protected:
    ~ITutorialUIState() = default;
};
