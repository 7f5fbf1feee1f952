#pragma once
// The component of the transit scene "clearScene", through which the game passes between two
// towers: the empty scene in between lets the old tower scene be torn down completely (and record
// its leave) before the new one is built. It lives for the one frame in which it starts the next
// switch.
//
//   ContextConfigStore::Instance().StoreConfig(ClearSceneContext::SwitchTower(tower));
//   Lifecycle::Instance()->SwitchToClearScene();

#include <cstdint>

#include "engine/core/component.h"
#include "engine/system/date_time.h"
#include "game/balancing/tower_balancing.h"

class ClearSceneContext : public engine::Component {
public:
    // The transit scene's hand-over record. The tower is a balancing asset, which lives for the run.
    struct ContextConfig {
        enum class ContextAction : std::int32_t { SwitchTower = 0, TimeWarp = 1 };

        explicit ContextConfig(const TowerBalancing* tower) : towerBalancing(tower) {}
        ContextConfig(const TowerBalancing* tower, engine::TimeSpan duration)
            : action(ContextAction::TimeWarp), duration(duration), towerBalancing(tower) {}

        ContextAction Action() const { return action; }
        engine::TimeSpan Duration() const { return duration; }
        const TowerBalancing* Tower() const { return towerBalancing; }

        ContextAction action = ContextAction::SwitchTower;
        engine::TimeSpan duration;
        const TowerBalancing* towerBalancing = nullptr;
    };

    static ContextConfig SwitchTower(const TowerBalancing* tower) { return ContextConfig(tower); }
    // Handled exactly like SwitchTower; the duration is carried, not used.
    static ContextConfig TimeWarp(const TowerBalancing* tower, engine::TimeSpan duration) {
        return ContextConfig(tower, duration);
    }

protected:
    // Takes the record out of the store; with a tower, switches to it; without a record (or
    // with one that names no tower) the whole start-up runs again.
    void OnStart() override;
};
