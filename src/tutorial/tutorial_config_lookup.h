#pragma once
// Resolves the tutorial references of stored conditions to the tutorials' ids, through the
// loaded tutorial assets.

#include "game/conditions/tutorial_configs.h"

class TutorialConfigLookup final : public ITutorialConfigs {
public:
    // None, with the loader's error logged, when the reference names no loadable tutorial.
    std::optional<std::string> TutorialId(const ObjectReference& reference) const override;
};

// Installs the lookup, the tutorial's UI state and its commands for the rest of the run.
void InstallTutorial();
