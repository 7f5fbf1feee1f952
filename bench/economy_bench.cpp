// The economy's two hot paths over the game's largest tower with every floor claimed at its last
// level, every ship bought and crewed: (a) settling 30 days away (factor timeline from the game's
// offline phases and a boost window of every kind, then the simulation); (b) the tower income per
// second the HUD reads every frame, from a warm boost cache and from a stale one.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/asset_folder.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/routine_scheduler.h"
#include "engine/files/disk_file_system.h"
#include "engine/system/application.h"
#include "engine/system/clock.h"
#include "foundation/logger.h"
#include "game/balancing/global_balancing.h"
#include "game/balancing/towers_list.h"
#include "game/boosts/global_boost_manager.h"
#include "game/economy/income_util.h"
#include "game/economy/offline_factor_timeline.h"
#include "game/economy/tower_offline_simulator.h"
#include "platform/credential_store.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/build_hash.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"

namespace {

namespace fs = std::filesystem;
using engine::TimeSpan;

constexpr engine::DateTime Now = engine::DateTime::Utc(637450560000000000);  // 2021-01-01

TimeSpan Days(double days) { return TimeSpan::FromSeconds(days * 86400); }

struct Economy {
    std::shared_ptr<const TowerBalancing> tower;
    std::shared_ptr<const GlobalBalancing> global;
    bool ready = false;
    std::string error;
};

std::shared_ptr<const TowerBalancing> LargestTower(const TowersList& list) {
    std::shared_ptr<const TowerBalancing> largest;
    int largestDocks = -1;
    for (const auto& tower : list.AllTowers()) {
        int docks = 0;
        for (std::int32_t floorId = 1; floorId <= tower->FloorCount(); ++floorId) {
            if (const FloorBalancing* floor = tower->GetFloor(floorId)) docks += floor->MaxShipCount();
        }
        if (docks > largestDocks) {
            largest = tower;
            largestDocks = docks;
        }
    }
    return largest;
}

void FillTower(const TowerBalancing& balancing) {
    Towers& towers = TransactionDBManager::Instance().Towers();
    TowersTower& tower = towers.GetTower(balancing.id);
    for (std::int32_t floorId = 1; floorId <= balancing.FloorCount(); ++floorId) {
        const FloorBalancing* floor = balancing.GetFloor(floorId);
        if (!floor) continue;
        TowersTowerFloor& record = tower.GetFloor(floorId);
        record.SetLevel(floor->LevelCount());
        record.SetClaimed();
        for (std::int32_t ship = 0; ship < floor->MaxShipCount(); ++ship) {
            record.MarkShipBought(ship);
            const std::string id = "crew-" + std::to_string(floorId) + "-" + std::to_string(ship);
            const PerkPair perks[] = {{CrewMemberPerkTypes::Income, 0.1f}, {CrewMemberPerkTypes::OfflineIncome, 0.2f},
                                      {CrewMemberPerkTypes::Duration, -0.05f}};
            tower.Crew().SetCrewMember(id, "Crew", "character", 2, 0, perks);
            record.AssignCrewMember(ship, 0, id);
        }
        tower.SuspendState().GetFloor(floorId).SetProgress(std::vector<float>(floor->MaxShipCount(), 0.5f));
    }
    tower.SuspendState().SetLeaveTime_deprectaed(Now - Days(30));
    // A window of every kind, spread over the 30 days away and overlapping each other.
    TowersBoosts& boosts = towers.GlobalBoosts();
    int k = 0;
    for (const GlobalBoostTypes type : AllGlobalBoostTypes) {
        boosts.AddBoost(type, Now - Days(30 - 2.5 * k), Days(4));
        ++k;
    }
    boosts.RemoveBoost(GlobalBoostTypes::Boost_VipShip_BonusAd);
    boosts.AddBoost(GlobalBoostTypes::Boost_VipShip_BonusAd, Now - Days(1), Days(3));  // running now
}

Economy& Setup() {
    static Economy economy = [] {
        Economy made;
        Logger::mutedLogs.insert("TowerOfflineSimulator");
        char pattern[] = "/tmp/economy_bench_XXXXXX";
        const char* folder = mkdtemp(pattern);
        if (!folder) {
            made.error = "no scratch folder";
            return made;
        }
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder));
        engine::SetApp(std::make_shared<engine::RecordingApplication>(folder));
        engine::SetClock(std::make_shared<engine::ManualClock>(Now));
        platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
        InstallBuildHash("economy_bench");
        InstallTransactionCatalogue();

        engine::RoutineScheduler scheduler;
        engine::RoutineHandle start = scheduler.Start(TransactionDBManager::Instance().Initialize());
        for (std::int64_t frame = 1; start.IsRunning() && frame < 10000; ++frame) {
            scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
            scheduler.RunRoutinePass();
            scheduler.RunEndOfFramePass();
        }
        if (!TransactionDBManager::Instance().IsReady()) {
            made.error = "database did not start";
            return made;
        }

        const auto assets = engine::FindAssetsFolder();
        engine::AssetLoader loader(assets.value_or(fs::path(__FILE__).parent_path().parent_path() / "assets"));
        const auto list = loader.Load<TowersList>("TowersList");
        const auto global = loader.Load<GlobalBalancing>("GlobalBalancing");
        if (!list || !global) {
            made.error = list ? global.error : list.error;
            return made;
        }
        made.tower = LargestTower(*list.asset);
        made.global = global.asset;
        if (!made.tower) {
            made.error = "no tower";
            return made;
        }
        FillTower(*made.tower);
        made.ready = true;
        return made;
    }();
    return economy;
}

void BM_OfflineEarnings30DaysAway(benchmark::State& state) {
    Economy& economy = Setup();
    if (!economy.ready) {
        state.SkipWithError(economy.error.c_str());
        return;
    }
    TowersTowerSuspendState& suspend = TransactionDBManager::Instance().Towers().GetTower(economy.tower->id).SuspendState();
    double credits = 0;
    std::size_t segments = 0;
    for (auto _ : state) {
        GlobalBoostManager::Instance().SetDirty();
        const TimeList timeline = BuildOfflineFactorTimeline(economy.global->OfflineEarnings(), suspend.LeaveTime(), Now);
        TowerOfflineSimulator simulator(*economy.tower);
        simulator.SetTimeSetting(timeline);
        simulator.Simulate(Now, suspend);
        credits = simulator.OfflineCredits();
        segments = simulator.Settings().size();
        benchmark::DoNotOptimize(credits);
    }
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_OfflineEarnings30DaysAway)->Unit(benchmark::kMicrosecond);

void BM_TowerIncomePerSecond(benchmark::State& state) {
    Economy& economy = Setup();
    if (!economy.ready) {
        state.SkipWithError(economy.error.c_str());
        return;
    }
    const bool freshFrame = state.range(0) != 0;
    Towers& towers = TransactionDBManager::Instance().Towers();
    int ships = 0;
    for (std::int32_t floorId = 1; floorId <= economy.tower->FloorCount(); ++floorId) {
        if (const FloorBalancing* floor = economy.tower->GetFloor(floorId)) ships += floor->MaxShipCount();
    }
    for (auto _ : state) {
        if (freshFrame) GlobalBoostManager::Instance().SetDirty();
        benchmark::DoNotOptimize(IncomeUtil::getTowerIncomePerSecond(economy.tower.get(), towers, false, false));
    }
    state.counters["floors"] = economy.tower->FloorCount();
    state.counters["ships"] = ships;
}
BENCHMARK(BM_TowerIncomePerSecond)->Arg(0)->Arg(1)->ArgName("staleCache")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
