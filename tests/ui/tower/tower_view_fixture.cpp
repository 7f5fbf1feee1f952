/*
 * Sets up a small tower in a scratch database and lets tests fly its ships frame by frame.
 * TowerDatabase puts the game's globals on temporary folders and runs the database's start-up
 * routine to its end. TowerViewTest holds it as its first member, so the stored tower is ready
 * when the constructor body changes it and wires up templates, canvas, effects and the recording
 * hub. Tests then add docks with ships, step frames or tap, and read back the recorded states.
 */
#include "tower_view_fixture.h"

#include "engine/core/routine_scheduler.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/render/display_settings.h"
#include "engine/system/application.h"
#include "engine/system/clock.h"
#include "engine/system/random.h"
#include "engine/system/time_zone.h"
#include "engine/ui/canvas.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/currency_manager.h"
#include "platform/credential_store.h"
#include "statedb/transaction_manager.h"
#include "support/scratch_game_globals.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/tower/tower_templates.h"

namespace {

void ResetEconomy() {
    GlobalBoostManager::ResetInstance();
    PremiumBoostManager::ResetInstance();
    CurrencyManager::ResetInstance();
}

// The id "T" is also the one the fixture fetches the stored tower by. The floor names its ship
// twice, by id and by shared pointer.
TowerBalancing MakeTower() {
    auto ship = std::make_shared<ShipConfig>();
    ship->id = "Ship_01";
    ship->ship = "FlyingShip_Shuttle";
    auto floor = std::make_shared<FloorBalancing>();
    floor->ship = {"Ship_01", ship};
    FloorBalancingEntry entry;
    entry.Set(100, TowerViewTest::Credits, TowerViewTest::UnloadSeconds, 2);
    floor->balancing.Add(entry);
    TowerBalancing tower;
    tower.id = "T";
    tower.critBoostFactor = TowerViewTest::CritFactor;
    tower.vipShipDuration = 30;
    tower.vipShipTemplate = "VipShip";
    tower.floors.Add({"Floor_1", floor});
    return tower;
}

}  // namespace

TowerDatabase::TowerDatabase() {
    // The globals go in before the managers and the database are used. The clock starts at a fixed
    // moment, so times do not depend on the day of the run.
    InstallScratchGameGlobals(std::make_shared<engine::DiskFileSystem>(folder.Path()), folder.Path(), secrets.Path(),
                              std::make_shared<engine::ManualClock>(engine::DateTime::Utc(637450560000000000)));
    ResetEconomy();

    engine::RoutineScheduler scheduler;
    engine::RoutineHandle start = scheduler.Start(TransactionDBManager::Instance().Initialize());
    // The routine advances only while passes are run, and no engine exists yet to run them. Frame
    // 60 is given the time 1.0 s; the cap gives up after 999 frames, about 16.7 simulated seconds.
    for (std::int64_t frame = 1; start.IsRunning() && frame < 1000; ++frame) {
        scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
        scheduler.RunRoutinePass();
        scheduler.RunEndOfFramePass();
    }
    // The fatal ASSERT macros return from the function, which a constructor does not allow, so a
    // failure is reported here and the test goes on.
    EXPECT_TRUE(TransactionDBManager::Instance().IsReady());
}

TowerDatabase::~TowerDatabase() {
    ResetEconomy();
    ClearScratchGameGlobals();
}

// Member order matters: the database is complete before LiveTowers() is called, and the
// subscriptions, declared last, are destroyed before the hub and engine their callbacks use.
TowerViewTest::TowerViewTest() : tower(MakeTower()) {
    engine::Display().screenWidth = 540;
    engine::Display().screenHeight = 960;
    engine::SetRandom(std::make_shared<engine::SeededRandom>(11));
    TowersTowerFloor& floor = LiveTowers().GetTower("T").GetFloor(1);
    floor.SetLevel(1);
    floor.SetClaimed();
    floor.MarkShipBought(1);

    RegisterTowerTemplates(engine.Templates());
    canvas = World().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Object* layer = World().CreateObject("ShipLayer", canvas);
    shipLayer = &engine::RectTransform::Ensure(*layer);
    shipLayer->FillParent();

    engine::Object* fx = World().CreateObject("HudFx", canvas);
    // Inactive while the templates and the layer handle are filled in, so the component first
    // becomes active with all of them in place.
    fx->SetActive(false);
    effects = fx->AddComponent<HudFxLayer>();
    effects->defaultTemplate = TemplateOf(tower_templates::CreditsText);
    effects->doubleTemplate = TemplateOf(tower_templates::DoubleCreditsText);
    effects->critTemplate = TemplateOf(tower_templates::CritCreditsText);
    effects->creditsFLayer = engine::ObjectHandle(fx);
    engine::RectTransform::Ensure(*fx).FillParent();
    fx->SetActive(true);

    ITowerEventBus::SetInstance(&hub);
    IBoostedTowerCredits::SetInstance(&hub);
    // The frame stamp lets a test measure how long a state lasted: 60 frames between two changes
    // are 1 s.
    stateChanges = hub.bus.Subscribe(engine::Delegate<void(const FlyingShipStateChangedMessage&)>::Lambda(
        [this](const FlyingShipStateChangedMessage& message) { hub.changes.push_back({message.shipId, message.state, Frame()}); }));
    reported = UIManager::Instance().ButtonClicked.Subscribe(
        engine::Delegate<void(const std::string&)>::Lambda([this](const std::string& id) { reportedClicks.push_back(id); }));
}

// The hub is a member and dies after this body, so both instance pointers to it are cleared first.
TowerViewTest::~TowerViewTest() {
    ITowerEventBus::SetInstance(nullptr);
    IBoostedTowerCredits::SetInstance(nullptr);
    engine::SetRandom(nullptr);
}

std::int64_t TowerViewTest::Frame() { return engine.Time().frameCount; }

FloorDockUI* TowerViewTest::AddDock(std::int32_t floorId, std::int32_t dock, bool holo, engine::Vec2 at) {
    engine::Object* object = Pools().GetObject(TemplateOf<FloorDockUI>(tower_templates::FloorDock));
    object->SetParent(shipLayer != nullptr ? &shipLayer->GetObject() : nullptr, false);
    auto* dockUI = object->GetComponent<FloorDockUI>();
    engine::RectTransform& rect = *dockUI->Rect();
    // With both anchors in the layer's (0, 0) corner, `at` is measured from that corner and not
    // from the layer's centre.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(at);
    dockUI->SetBalancing(&tower, floorId, dock);
    dockUI->SetHoloMode(holo);
    const FloorBalancing* floor = tower.GetFloor(floorId);
    dockUI->SetShip(*shipLayer, TemplateOf<FlyingShipUI>(floor->ShipTemplate()));
    return dockUI;
}

FloorDockUI* TowerViewTest::AddVipDock(engine::Vec2 at) {
    engine::Object* object = Pools().GetObject(TemplateOf<FloorDockUI>(tower_templates::FloorDock));
    object->SetParent(&shipLayer->GetObject(), false);
    auto* dockUI = object->GetComponent<FloorDockUI>();
    dockUI->Rect()->SetAnchors({0, 0}, {0, 0});
    dockUI->Rect()->SetAnchoredPosition(at);
    dockUI->SetBalancing(&tower, -1, 0);
    dockUI->SetHoloMode(false);
    dockUI->SetVipShip(*shipLayer, TemplateOf<FlyingShipUI>(tower.VipShipTemplate()));
    return dockUI;
}

void TowerViewTest::Crew(std::int32_t floorId, std::int32_t shipIdx, CrewMemberPerkTypes perk, float value) {
    TowersTower& stored = LiveTowers().GetTower("T");
    // Floor 1 and ship 0 give "crew-1-0", so each ship gets its own member; a second call for the
    // same ship uses the same id again.
    const std::string id = "crew-" + std::to_string(floorId) + "-" + std::to_string(shipIdx);
    const std::vector<PerkPair> perks{{perk, value}};
    stored.Crew().SetCrewMember(id, "Name", "character", 1, 0, perks);
    stored.GetFloor(floorId).AssignCrewMember(shipIdx, 0, id);
}

bool TowerViewTest::StepUntil(FlyingShipUI& ship, FlyingShipState state, int maxFrames) {
    return stepper.StepUntil([&] { return ship.ShipState() == state; }, maxFrames);
}

std::vector<FlyingShipState> TowerViewTest::StatesOf(const std::string& shipId) const {
    std::vector<FlyingShipState> states;
    for (const RecordingHub::Change& change : hub.changes)
        if (change.shipId == shipId) states.push_back(change.state);
    return states;
}

// Aims at the middle of the ship's container: a box at x 100 with width 50 is pressed at x 125.
// The point is taken once, so the release lands there even if the ship has moved meanwhile.
void TowerViewTest::Tap(FlyingShipUI& ship) {
    const engine::Rect box = ship.ShipContainer->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
    engine.GetInput().FeedPointerDown(at);
    // Press and release go into separate frames, so the pointer is seen held down before it is
    // seen let go.
    Step();
    engine.GetInput().FeedPointerUp(at);
    Step();
}
