#pragma once
// Which kind of scene the game is in; the lifecycle component installs itself for the whole run.

#include <cstdint>

#include "game/conditions/installed_instance.h"

// Stored as int32 in conditions.
enum class LifecycleState : std::int32_t { Boot = 0, Tower = 1, SyncDown = 2, ClearScene = 3, SymbolMatch = 4 };

class ILifecycleState : public InstalledInstance<ILifecycleState> {
public:
    virtual ~ILifecycleState() = default;

    virtual LifecycleState CurrentState() const = 0;
};
