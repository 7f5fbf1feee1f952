#pragma once
// Resolves a stored reference to a tutorial config; the tutorial installs its lookup.

#include <optional>
#include <string>

#include "foundation/data_stream.h"
#include "game/conditions/installed_instance.h"

class ITutorialConfigs : public InstalledInstance<ITutorialConfigs> {
public:
    virtual ~ITutorialConfigs() = default;

    // The `id` of the tutorial config the reference names; none when it names no tutorial config.
    virtual std::optional<std::string> TutorialId(const ObjectReference& reference) const = 0;
};
