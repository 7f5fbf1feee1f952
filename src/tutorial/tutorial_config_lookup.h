#pragma once
// Resolves the tutorial references of stored conditions to the tutorials' ids, through the
// loaded tutorial assets.

#include "game/conditions/tutorial_configs.h"

#include <map>
#include <string>

class TutorialConfigLookup final : public ITutorialConfigs {
public:
    // None, with the loader's error logged, when the reference names no loadable tutorial.
    std::optional<std::string> TutorialId(const ObjectReference& reference) const override;

private:
    // Start conditions ask every idle frame; a loaded tutorial's id never changes.
    mutable std::map<std::string, std::string, std::less<>> ids;
};

// Installs the lookup, the tutorial's UI state and its commands for the rest of the run.
void InstallTutorial();
