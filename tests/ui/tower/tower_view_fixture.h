#pragma once
// The tower view's pieces on a headless engine: the game's database over a scratch folder, frames
// of 1/60 s, the tower templates, a canvas with the UI's event system, a HUD effects layer with the
// flying credits texts, and stand-ins for the tower scene's hub (its event bus and a timed credits
// boost). The tower "T" has one floor of the shuttle (fly-in and fly-out 1 s each) that pays
// 100 credits per 7.5 s cycle with two docks; a crit pays 3 times.

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "foundation/bus_messages.h"
#include "foundation/event_bus.h"
#include "foundation/pooled_object_manager.h"
#include "game/balancing/tower_balancing.h"
#include "game/economy/economy_hooks.h"
#include "statedb/partitions/crew_member_perk_types.h"
#include "statedb/transaction_db_manager.h"
#include "support/scratch_folder.h"
#include "ui/framework/hud_fx_layer.h"
#include "ui/tower/floor_dock_ui.h"
#include "ui/tower/flying_ship_ui.h"
#include "ui/tower/tower_event_bus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The hub's part the ships use: its bus, on which every state change is written down with the
// frame it came in, and a timed credits boost that doubles.
class RecordingHub final : public ITowerEventBus, public IBoostedTowerCredits {
public:
    struct Change {
        std::string shipId;
        FlyingShipState state;
        std::int64_t frame;
    };

    EventBus& TowerBus() override { return bus; }
    double GetBoostedTowerCredits(double value) const override { return value * boost; }

    EventBus bus;
    double boost = 2;
    std::vector<Change> changes;
};

class TowerDatabase {
public:
    TowerDatabase();
    ~TowerDatabase();

private:
    ScratchFolder folder;
    ScratchFolder secrets;
};

class TowerViewTest : public ::testing::Test {
public:
    static constexpr double Credits = 100;
    static constexpr double UnloadSeconds = 7.5;
    static constexpr float CritFactor = 3;

protected:

    TowerViewTest();
    ~TowerViewTest() override;

    engine::World& World() { return engine.GetWorld(); }
    Towers& LiveTowers() { return TransactionDBManager::Instance().Towers(); }
    PooledObjectManager& Pools() { return *PooledObjectManager::Instance(); }
    template <class T = Poolable>
    T* TemplateOf(std::string_view name) {
        return engine.Templates().Asset(name)->GetComponent<T>();
    }

    // A dock of floor `floorId` at a point of the ship layer, carrying a ship of the floor's
    // template (bought unless `holo`).
    FloorDockUI* AddDock(std::int32_t floorId, std::int32_t dock, bool holo = false, engine::Vec2 at = {200, 400});
    FloorDockUI* AddVipDock(engine::Vec2 at = {200, 200});
    FlyingShipUI* ShipAt(std::int32_t floorId, std::int32_t dock, bool holo = false) { return AddDock(floorId, dock, holo)->Ship(); }

    // Hires a member with the perk and puts it into slot 0 of the ship.
    void Crew(std::int32_t floorId, std::int32_t shipIdx, CrewMemberPerkTypes perk = CrewMemberPerkTypes::Income, float value = 0);

    void Step(int frames = 1) { stepper.Step(frames); }
    // Runs frames until the ship is in `state`, at most `maxFrames`; true when it got there.
    bool StepUntil(FlyingShipUI& ship, FlyingShipState state, int maxFrames = 2000);
    std::int64_t Frame();
    // The states the hub heard of for one ship, in order.
    std::vector<FlyingShipState> StatesOf(const std::string& shipId) const;
    // A press and release over the ship's picture, through the pointer.
    void Tap(FlyingShipUI& ship);

    TowerDatabase database;
    TowerBalancing tower;
    RecordingHub hub;
    std::vector<std::string> reportedClicks;
    engine::Engine engine;
    engine::FrameStepper stepper{engine, 1.0 / 60.0};
    engine::UiEventSystem events{engine};
    engine::Object* canvas = nullptr;
    engine::RectTransform* shipLayer = nullptr;
    HudFxLayer* effects = nullptr;
    engine::Subscription reported;
    engine::Subscription stateChanges;
};
