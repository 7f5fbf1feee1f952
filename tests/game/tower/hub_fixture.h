#pragma once
// A tower hub on the game's real database and journal over a scratch folder behind a
// fault-injecting file system, with a manual UTC clock, fresh economy managers, a menu layer of
// scripted screens, a recording tower view and background, and one hand-made tower "T1" (plus
// "T2") whose floor 1 has one crewed ship earning 100 credits per 60-second cycle, so an hour
// away earns 6,000 credits.
//
//   HubTest: LeaveTower(Hours(1)); StartHub();
//   Reward()->CallClosedCallback(VideoResult::None);

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/files/fault_injecting_file_system.h"
#include "engine/system/clock.h"
#include "game/balancing/global_balancing.h"
#include "game/balancing/towers_list.h"
#include "game/economy/economy_fixture.h"
#include "game/tower/tower_context.h"
#include "statedb/transaction_db_manager.h"
#include "support/recording_log.h"
#include "support/scratch_folder.h"
#include "transactions/i_transaction.h"
#include "ui/framework/screen_controller.h"

// A screen that shows nothing and keeps what it was pushed with; the test answers for it.
class ScriptedScreen : public IScreen {
public:
    void Init(std::shared_ptr<ScreenData> received) override { data = std::move(received); }
    void OnShow(bool) override {}
    void OnHide(bool) override {}
    void FadeIn(engine::Action callback) override { callback(); }
    void FadeOut(engine::Action callback) override { callback(); }

    std::shared_ptr<ScreenData> data;
};

// The tower view as far as the hub uses it: it records what the hub gave it and answers the
// progress a test sets.
class RecordingTowerView final : public ITowerView {
public:
    const TowerBalancing* Balancing() const override { return balancing; }
    void SetBalancing(const TowerBalancing* tower) override { balancing = tower; }
    void updateFloorUI() override { ++rebuilds; }
    ShipProgressByFloor GetProgress() const override { return progress; }
    void SetProgress(TowersTowerSuspendState state) override {
        givenProgress.push_back(state.GetFloor(1).GetProgress());
    }
    engine::RectTransform* FloorLayer() const override { return nullptr; }
    void SetScrolling(bool enabled) override { scrolling = enabled; }

    const TowerBalancing* balancing = nullptr;
    int rebuilds = 0;
    ShipProgressByFloor progress;
    // Floor 1's progress of each SetProgress call.
    std::vector<std::vector<float>> givenProgress;
    bool scrolling = true;
};

class RecordingBackground final : public engine::Component, public ITowerBackground {
public:
    void ChangeBackground(const TowerBalancing& balancing) override { shown.push_back(balancing.Id()); }
    std::vector<std::string> shown;

protected:
    void OnCreate() override { ITowerBackground::SetInstance(this); }
    void OnDestroy() override { ITowerBackground::SetInstance(nullptr); }
};

class HubTest : public ::testing::Test {
protected:
    // 2021-01-01T00:00:00Z.
    static constexpr engine::DateTime Start = engine::DateTime::Utc(637450560000000000);

    HubTest();
    ~HubTest() override;

    TransactionDBManager& Db() { return TransactionDBManager::Instance(); }
    engine::ManualClock& Clock() { return *clock; }
    engine::DateTime Now() const { return clock->UtcNow(); }

    // Stores the hand-over record for `towerId` (none for nullopt), makes the hub and runs its
    // first frame; the hub is null when it destroyed itself.
    TowerContext* StartHub(std::optional<std::string> towerId = std::string("T1"));
    // Destroys the hub's object and runs the frame that tears it down.
    void EndHub();
    void Frame(int frames = 1) { stepper.Step(frames); }

    // Records a leave of T1 that long ago, as the pause of an earlier run did.
    void LeaveTower(engine::TimeSpan ago);
    bool Pending() { return Db().Towers().GetTower("T1").SuspendState().PendingIdleReward(); }

    // The scripted screen of that id on top of the menu layer, or null.
    ScriptedScreen* Top(const std::string& screenId) const;
    template <class Config>
    std::shared_ptr<Config> TopConfig(const std::string& screenId) const {
        ScriptedScreen* screen = Top(screenId);
        return screen != nullptr ? std::dynamic_pointer_cast<Config>(screen->data) : nullptr;
    }
    // The idle-reward dialog of that variant on top of the menu layer, or null.
    std::shared_ptr<IdleRewardScreenConfig> Reward(const std::string& screenId = "IdleReward") const {
        return TopConfig<IdleRewardScreenConfig>(screenId);
    }

    // Every record of the journal file, in order, and the type names of those after the first
    // `skip`.
    std::vector<TransactionPtr> Journal() const;
    std::vector<std::string> JournalTypes(std::size_t skip = 0) const;

    // Makes the player a VIP member from an hour ago for a day; the VIP component is created.
    void BecomeVip();
    // Gives the player the no-ads premium boost.
    void OwnNoAds();

    ScratchFolder folder;
    ScratchFolder secrets;
    std::shared_ptr<engine::FaultInjectingFileSystem> faults;
    std::shared_ptr<engine::ManualClock> clock;
    FixedShop shop;
    engine::Engine engine;
    engine::FrameStepper stepper{engine};
    RecordingLog log;

    std::shared_ptr<TowersList> towers;
    std::shared_ptr<GlobalBalancing> global;
    std::shared_ptr<LeaderboardBalancing> leaderboard;
    ScreenController* menu = nullptr;
    RecordingTowerView* view = nullptr;
    RecordingBackground* background = nullptr;
    TowerContext* hub = nullptr;
};

// The number after "key": in a record's JSON; NaN when the key is missing.
double JsonNumber(const std::string& json, const std::string& key);
// The 64-bit number of a {"h":..,"l":..} field; nullopt when the key is missing.
std::optional<std::int64_t> JsonLong(const std::string& json, const std::string& key);
