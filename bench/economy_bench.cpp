// The economy's two hot paths over the game's largest tower with every floor claimed at its last
// level, every ship bought and crewed: (a) settling 30 days away (factor timeline from the game's
// offline phases and a boost window of every kind, then the simulation); (b) the tower income per
// second the HUD reads every frame, from a warm boost cache and from a stale one. Each is measured
// against a floor: the same arithmetic over flat arrays of numbers gathered beforehand (the cycles
// of the same ships over the same segments; the same income-over-duration products summed). The
// ratios to the floors and the exact offline result of the tower are printed after the run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ratio_reporter.h"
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
#include "game/economy/ship_helper.h"
#include "game/economy/tower_offline_simulator.h"
#include "platform/credential_store.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/build_hash.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"

namespace {

namespace fs = std::filesystem;
using engine::TimeSpan;

// A fixed instant, also given to the manual clock, so the leave time and the boost windows are the
// same on every run.
constexpr engine::DateTime Now = engine::DateTime::Utc(637450560000000000);  // 2021-01-01

TimeSpan Days(double days) { return TimeSpan::FromSeconds(days * 86400); }

// What the benchmarks share once Setup has run. The shared pointers keep the balancing alive after
// the loader and the towers list are gone; `error` says why when `ready` is false.
struct Economy {
    std::shared_ptr<const TowerBalancing> tower;
    std::shared_ptr<const GlobalBalancing> global;
    bool ready = false;
    std::string error;
};

std::shared_ptr<const TowerBalancing> LargestTower(const TowersList& list) {
    std::shared_ptr<const TowerBalancing> largest;
    // Starting below zero lets even a tower without docks be chosen, so the result is null only
    // for an empty list. The strict comparison further down keeps the earlier tower on a tie.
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

// Writes the state straight into the database's towers, without going through transactions, so the
// database has to be ready first. Floor ids start at 1, and ids without balancing are skipped.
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
            // The dashes keep the ids distinct: floor 1 with ship 12 gives crew-1-12 and floor 11
            // with ship 2 gives crew-11-2, which would both be crew-112 without them.
            const std::string id = "crew-" + std::to_string(floorId) + "-" + std::to_string(ship);
            const PerkPair perks[] = {{CrewMemberPerkTypes::Income, 0.1f}, {CrewMemberPerkTypes::OfflineIncome, 0.2f},
                                      {CrewMemberPerkTypes::Duration, -0.05f}};
            tower.Crew().SetCrewMember(id, "Crew", "character", 2, 0, perks);
            record.AssignCrewMember(ship, 0, id);
        }
        // One entry per dock, each half way through its cycle, so the simulation starts with
        // partial rounds.
        tower.SuspendState().GetFloor(floorId).SetProgress(std::vector<float>(floor->MaxShipCount(), 0.5f));
    }
    tower.SuspendState().SetLeaveTime_deprectaed(Now - Days(30));
    // A window of every kind, spread over the 30 days away and overlapping each other.
    TowersBoosts& boosts = towers.GlobalBoosts();
    int k = 0;
    for (const GlobalBoostTypes type : AllGlobalBoostTypes) {
        // Windows start 2.5 days apart and last 4, so neighbours overlap by 1.5 days: the first
        // runs from 30 to 26 days ago, the second from 27.5 to 23.5 days ago.
        boosts.AddBoost(type, Now - Days(30 - 2.5 * k), Days(4));
        ++k;
    }
    // The loop has already given this type a window. It is taken out first, so that the type is
    // left with the one from a day ago to two days after Now.
    boosts.RemoveBoost(GlobalBoostTypes::Boost_VipShip_BonusAd);
    boosts.AddBoost(GlobalBoostTypes::Boost_VipShip_BonusAd, Now - Days(1), Days(3));  // running now
}

Economy& Setup() {
    // The static local runs this once, on the first call. Later callers get the same economy, and
    // a failed setup is kept as well and not tried again.
    static Economy economy = [] {
        Economy made;
        Logger::mutedLogs.insert("TowerOfflineSimulator");
        // mkdtemp writes the chosen name into this array, so it has to be writable; `folder`
        // points into it.
        char pattern[] = "/tmp/economy_bench_XXXXXX";
        const char* folder = mkdtemp(pattern);
        if (!folder) {
            made.error = "no scratch folder";
            return made;
        }
        // Files, application, clock and credentials are put in place before the database manager
        // is first used below, so its start finds the scratch folder and the fixed time.
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder));
        engine::SetApp(std::make_shared<engine::RecordingApplication>(folder));
        engine::SetClock(std::make_shared<engine::ManualClock>(Now));
        platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
        InstallBuildHash("economy_bench");
        InstallTransactionCatalogue();

        engine::RoutineScheduler scheduler;
        engine::RoutineHandle start = scheduler.Start(TransactionDBManager::Instance().Initialize());
        // Plays the frames the start-up routine needs, with scheduler time moving on by a sixtieth
        // of a second each and no real waiting. The limit ends a start that hangs after 9999
        // frames, about 167 scheduler seconds.
        for (std::int64_t frame = 1; start.IsRunning() && frame < 10000; ++frame) {
            scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
            scheduler.RunRoutinePass();
            scheduler.RunEndOfFramePass();
        }
        // The loop also ends at its frame limit, and a finished routine alone does not prove
        // success, so readiness is asked for separately.
        if (!TransactionDBManager::Instance().IsReady()) {
            made.error = "database did not start";
            return made;
        }

        const auto assets = engine::FindAssetsFolder();
        // Without a found folder this falls back to the `assets` folder beside the one holding
        // this source file, taken from the path the compiler was given.
        engine::AssetLoader loader(assets.value_or(fs::path(__FILE__).parent_path().parent_path() / "assets"));
        const auto list = loader.Load<TowersList>("TowersList");
        const auto global = loader.Load<GlobalBalancing>("GlobalBalancing");
        if (!list || !global) {
            // When both loads fail, the error of the list is the one reported.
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
        // Set last, so each early return above leaves it false with `error` filled in.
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
    // A reference into the live state that FillTower wrote, which supplies the leave time and the
    // starting progress.
    TowersTowerSuspendState& suspend = TransactionDBManager::Instance().Towers().GetTower(economy.tower->id).SuspendState();
    double credits = 0;
    std::size_t segments = 0;
    for (auto _ : state) {
        // Inside the timed loop on purpose: each settlement then pays for working out the boosts
        // again, as well as for the timeline and a new simulator.
        GlobalBoostManager::Instance().SetDirty();
        const TimeList timeline = BuildOfflineFactorTimeline(economy.global->OfflineEarnings(), suspend.LeaveTime(), Now);
        TowerOfflineSimulator simulator(*economy.tower);
        simulator.SetTimeSetting(timeline);
        simulator.Simulate(Now, suspend);
        credits = simulator.OfflineCredits();
        segments = simulator.Settings().size();
        // Uses the result, so the compiler cannot drop the work that led to it.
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
    // The argument picks the case: 1 marks the boost cache stale before each call, 0 leaves it as
    // the previous call left it.
    const bool freshFrame = state.range(0) != 0;
    Towers& towers = TransactionDBManager::Instance().Towers();
    // Counts docks, which equals the number of ships because FillTower buys one for every dock. It
    // only feeds the counter in the table.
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

// The simulated ships of the tower as the simulation sees them, in floor and dock order, with
// their starting progress.
std::vector<TowerOfflineSimulator::ShipProductionData> OfflineShips(const Economy& economy) {
    Towers& towers = TransactionDBManager::Instance().Towers();
    TowersTower& tower = towers.GetTower(economy.tower->id);
    std::vector<TowerOfflineSimulator::ShipProductionData> ships;
    for (std::int32_t floorId = 1; floorId <= economy.tower->FloorCount(); ++floorId) {
        const FloorBalancing* floor = economy.tower->GetFloor(floorId);
        TowersTowerFloor& record = tower.GetFloor(floorId);
        // Leaves out what has no balancing or is unclaimed, and the check in the inner loop leaves
        // out unbought ships, so only producing ships reach the array.
        if (!floor || !record.IsClaimed()) continue;
        const std::vector<float>& start = tower.SuspendState().GetFloor(floorId).GetProgress();
        for (std::int32_t ship = 0; ship < floor->MaxShipCount(); ++ship) {
            if (!record.HasBoughtShip(ship)) continue;
            TowerOfflineSimulator::ShipProductionData data;
            data.duration = ShipHelper::GetShipDuration(*economy.tower, towers, floorId, ship);
            data.autoUnload = record.HasAssignedCrewMember(ship);
            // The offline income, unlike the plain ship income that BM_TowerIncomeFloor gathers.
            data.creditsPerRound = ShipHelper::GetOfflineShipIncome(*economy.tower, towers, floorId, ship);
            // The saved progress may be shorter than the number of docks; ships beyond its end
            // start at 0.
            data.progress = static_cast<std::size_t>(ship) < start.size() ? start[static_cast<std::size_t>(ship)] : 0.0f;
            ships.push_back(data);
        }
    }
    return ships;
}

void BM_OfflineEarningsFloor(benchmark::State& state) {
    Economy& economy = Setup();
    if (!economy.ready) {
        state.SkipWithError(economy.error.c_str());
        return;
    }
    TowersTowerSuspendState& suspend = TransactionDBManager::Instance().Towers().GetTower(economy.tower->id).SuspendState();
    // Done once before the loop: the boosts, the timeline and the ship data are gathered untimed,
    // so that only the cycle arithmetic is left to measure.
    GlobalBoostManager::Instance().SetDirty();
    // Never simulated; it only turns the timeline into the segments that the loop below walks
    // through.
    TowerOfflineSimulator timeline(*economy.tower);
    timeline.SetTimeSetting(BuildOfflineFactorTimeline(economy.global->OfflineEarnings(), suspend.LeaveTime(), Now));
    const std::vector<TowerOfflineSimulator::SettingEntry> segments = timeline.Settings();
    const std::vector<TowerOfflineSimulator::ShipProductionData> start = OfflineShips(economy);
    const double away = (Now - suspend.LeaveTime()).TotalSeconds();
    std::vector<TowerOfflineSimulator::ShipProductionData> ships;
    for (auto _ : state) {
        // The loop overwrites each ship's progress, so every iteration has to start from a new
        // copy. The copy is timed, but after the first iteration it reuses the vector's storage.
        ships = start;
        double credits = 0;
        double remaining = away;
        for (const TowerOfflineSimulator::SettingEntry& segment : segments) {
            // Cuts a segment that reaches beyond the time away: with 3600 seconds left, a segment
            // of 7200 counts for 3600 and any later one for 0, so `remaining` never falls below
            // zero.
            const double simulated = std::min(remaining, segment.timespan.TotalSeconds());
            double sum = 0;
            for (TowerOfflineSimulator::ShipProductionData& ship : ships) {
                const TowerOfflineSimulator::ShipProductionResult result = TowerOfflineSimulator::CycleProgress(ship, simulated);
                // Carries the unfinished round into the next segment; without this each segment
                // would start again from the progress at leaving.
                ship.progress = result.progress;
                sum += result.creditsEarned;
            }
            // The factor applies to the whole segment, so it is multiplied in once after the ships
            // are summed and not for each ship.
            credits += sum * segment.factor;
            remaining -= simulated;
        }
        benchmark::DoNotOptimize(credits);
        benchmark::DoNotOptimize(ships.data());
    }
    state.counters["segments"] = static_cast<double>(segments.size());
}
BENCHMARK(BM_OfflineEarningsFloor)->Unit(benchmark::kMicrosecond);

void BM_TowerIncomeFloor(benchmark::State& state) {
    Economy& economy = Setup();
    if (!economy.ready) {
        state.SkipWithError(economy.error.c_str());
        return;
    }
    // The two numbers a ship adds to the income per second, stored side by side so that the timed
    // loop makes no lookups.
    struct Product {
        double income;
        double duration;
    };
    Towers& towers = TransactionDBManager::Instance().Towers();
    TowersTower& tower = towers.GetTower(economy.tower->id);
    std::vector<Product> products;
    for (std::int32_t floorId = 1; floorId <= economy.tower->FloorCount(); ++floorId) {
        const FloorBalancing* floor = economy.tower->GetFloor(floorId);
        if (!floor) continue;
        for (std::int32_t ship = 0; ship < floor->MaxShipCount(); ++ship) {
            if (!tower.GetFloor(floorId).HasBoughtShip(ship)) continue;
            products.push_back({ShipHelper::GetShipIncome(*economy.tower, towers, floorId, ship),
                                ShipHelper::GetShipDuration(*economy.tower, towers, floorId, ship)});
        }
    }
    for (auto _ : state) {
        // Makes the compiler treat the array as used elsewhere. The sum is the same in every
        // iteration, so it could otherwise be computed once outside the loop.
        benchmark::DoNotOptimize(products.data());
        double income = 0;
        // The division stays in the timed loop: an income of 30 over a duration of 6 seconds adds
        // 5 per second.
        for (const Product& product : products) income += product.income / product.duration;
        benchmark::DoNotOptimize(income);
    }
    state.counters["ships"] = static_cast<double>(products.size());
}
BENCHMARK(BM_TowerIncomeFloor)->Unit(benchmark::kMicrosecond);

// The tower's offline result in full: the credits bit for bit and a digest of every ship's new
// progress, so that a change of the code can be checked to leave it as it was.
void PrintOfflineResult() {
    // When a filter has skipped every benchmark, the setup runs here for the first time. If it
    // failed, nothing is printed.
    Economy& economy = Setup();
    if (!economy.ready) return;
    TowersTowerSuspendState& suspend = TransactionDBManager::Instance().Towers().GetTower(economy.tower->id).SuspendState();
    // The same steps as one iteration of BM_OfflineEarnings30DaysAway, so the printed credits
    // belong to the work that was timed.
    GlobalBoostManager::Instance().SetDirty();
    TowerOfflineSimulator simulator(*economy.tower);
    simulator.SetTimeSetting(BuildOfflineFactorTimeline(economy.global->OfflineEarnings(), suspend.LeaveTime(), Now));
    simulator.Simulate(Now, suspend);
    std::uint64_t digest = 1469598103934665603ull;  // FNV-1a over floor ids and progress bits
    std::size_t ships = 0;
    // Feeds a word in byte by byte, lowest first. The shifts make this independent of the
    // machine's byte order, but the digest does depend on the order in which words arrive.
    auto mix = [&](std::uint32_t word) {
        for (int byte = 0; byte < 4; ++byte) {
            digest ^= (word >> (8 * byte)) & 0xffu;
            digest *= 1099511628211ull;
        }
    };
    for (const auto& [floorId, values] : simulator.Progress()) {
        mix(static_cast<std::uint32_t>(floorId));
        for (const float value : values) {
            std::uint32_t bits = 0;
            // Copies the raw bits, so even values that compare equal, such as 0 and -0, give
            // different digests.
            std::memcpy(&bits, &value, sizeof bits);
            mix(bits);
            ++ships;
        }
    }
    // Seventeen significant digits are enough to read the same double back, and %a shows its exact
    // value in hexadecimal.
    std::printf("offline result %s: credits %.17g (%a), %zu ships, progress digest %016llx\n", economy.tower->id.c_str(),
                simulator.OfflineCredits(), simulator.OfflineCredits(), ships, static_cast<unsigned long long>(digest));
}


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The names must match the registered benchmarks to the letter, including the argument part
    // such as `staleCache:0`, so renaming a benchmark or its argument means changing them here
    // too. Both cache cases are compared with the same floor.
    RatioReporter reporter({{"BM_OfflineEarnings30DaysAway", "BM_OfflineEarningsFloor"},
                            {"BM_TowerIncomePerSecond/staleCache:0", "BM_TowerIncomeFloor"},
                            {"BM_TowerIncomePerSecond/staleCache:1", "BM_TowerIncomeFloor"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintOfflineResult();
    benchmark::Shutdown();
    return 0;
}
