#pragma once
// The player's current level as the player-level context computes it; installed while it exists.

#include <cstdint>

#include "game/conditions/installed_instance.h"

class IPlayerLevelSource : public InstalledInstance<IPlayerLevelSource> {
public:
    virtual ~IPlayerLevelSource() = default;

    virtual std::int32_t CurrentLevel() const = 0;
};
