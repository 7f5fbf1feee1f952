// One frame of the busiest tower view against the frame budget of a 60 Hz display: Tower_03 with
// every floor claimed at its last level, every ship slot bought and crewed so every ship flies by
// itself, the VIP floor and the HUD with its boost indicators. BM_TowerFrame is the frame's update
// and draw list, as a headless run or a window pays it before presenting; it reports its median
// frame as "budget_fraction" of 16.7 ms (the goal is 0.06 or less, one millisecond). BM_EmptyFrame
// is the same frame of an empty scene, the floor under every frame, and BM_TowerFrameRasterised
// also draws the list offscreen, as a screenshot does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/render/device_language.h"
#include "engine/render/display_settings.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/system/application.h"
#include "engine/system/time_zone.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_presenter.h"
#include "foundation/context_config_store.h"
#include "game/balancing/towers_list.h"
#include "game/conditions/game_conditions.h"
#include "game/conditions/vip_status.h"
#include "game/platform_services.h"
#include "game/tower/tower_context.h"
#include "game/tower/tower_context_config.h"
#include "platform/credential_store.h"
#include "ratio_reporter.h"
#include "shop/shop_templates.h"
#include "statedb/partitions/towers.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "ui/framework/language_manager.h"
#include "ui/tower/tower_scene.h"
#include "ui/tower/tower_templates.h"

namespace {

constexpr double FrameBudgetSeconds = 1.0 / 60.0;
constexpr const char* Tower = "Tower_03";

class MemberVip final : public IVipStatus {
public:
    bool GetVipMemberStatus() const override { return true; }
};

// The process-wide services a run of the game sets up before its engine, over a scratch folder.
class Process {
public:
    Process() {
        char pattern[] = "/tmp/tower_view_bench_XXXXXX";
        const char* made = mkdtemp(pattern);
        folder = made != nullptr ? made : std::filesystem::temp_directory_path() / "tower_view_bench";
        std::filesystem::create_directories(folder / "data");
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder / "data"));
        engine::SetApp(std::make_shared<engine::RecordingApplication>(folder / "data"));
        engine::SetTimeZone(std::make_shared<engine::FixedOffsetTimeZone>(engine::TimeSpan{}));
        platform::SetCredentials(std::make_shared<platform::FileCredentialStore>(folder / "credentials"));
        engine::SetDeviceLanguageOverride(engine::SystemLanguageFromLocale("en"));
        LanguageManager::SetInstance(std::make_shared<LanguageManager>(LanguageConfig{{SupportedLanguages::EN}}));
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        TransactionRegistry::SetBuildHash(std::string("bench"));
        InstallTransactionCatalogue();
        RegisterGameConditions();
        ConsentState().AcceptAllDSGVO();
        IVipStatus::SetInstance(&vip);
    }
    ~Process() {
        IVipStatus::SetInstance(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

private:
    std::filesystem::path folder;
    MemberVip vip;
};

Process& TheProcess() {
    static Process process;
    return process;
}

// Every floor claimed at its last level, every ship slot bought with a pilot in its first seat.
void ClaimEverything(const TowerBalancing& balancing) {
    TowersTower& tower = TransactionDBManager::Instance().Towers().GetTower(balancing.Id());
    for (std::int32_t floorId = 1; floorId <= balancing.FloorCount(); ++floorId) {
        const FloorBalancing* floorBalancing = balancing.GetFloor(floorId);
        if (floorBalancing == nullptr) continue;
        TowersTowerFloor& floor = tower.GetFloor(floorId);
        floor.SetClaimed();
        floor.SetLevel(std::min(floorBalancing->LevelCount(), balancing.maxFloorLevel));
        for (std::int32_t ship = 0; ship < floorBalancing->MaxShipCount(); ++ship) {
            const std::string pilot = "pilot_" + std::to_string(floorId) + "_" + std::to_string(ship);
            tower.Crew().SetCrewMember(pilot, "Nova", "bench-character", 1, 0, {});
            floor.MarkShipBought(ship);
            floor.AssignCrewMember(ship, 0, pilot);
        }
    }
}

// An engine stepped by hand at 60 frames a second, with the game's UI input and a presenter.
struct Game {
    Game() {
        TheProcess();
        stepper = std::make_unique<engine::FrameStepper>(engine, FrameBudgetSeconds, engine::DateTime::Utc(637501896000000000));
        events = std::make_unique<engine::UiEventSystem>(engine);
        presenter = std::make_unique<engine::UiPresenter>(engine.GetWorld());
        target = engine::OffscreenRenderer::Create(540, 960);
    }
    ~Game() { engine.Shutdown(); }

    engine::Engine engine;
    std::unique_ptr<engine::FrameStepper> stepper;
    std::unique_ptr<engine::UiEventSystem> events;
    std::unique_ptr<engine::UiPresenter> presenter;
    std::unique_ptr<engine::OffscreenRenderer> target;
};

// The busiest tower scene, loaded once for every benchmark of the run.
class TowerGame : public Game {
public:
    TowerGame() {
        engine::RoutineScheduler scheduler;
        engine::RoutineHandle start = scheduler.Start(TransactionDBManager::Instance().Initialize());
        for (std::int64_t frame = 1; start.IsRunning() && frame < 1000; ++frame) {
            scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
            scheduler.RunRoutinePass();
            scheduler.RunEndOfFramePass();
        }
        ready = TransactionDBManager::Instance().IsReady();
        const auto towers = engine::Assets().Load<TowersList>("TowersList");
        const TowerBalancing* tower = towers ? towers.asset->GetById(Tower) : nullptr;
        if (!ready || tower == nullptr) {
            ready = false;
            return;
        }
        ClaimEverything(*tower);

        RegisterTowerTemplates(engine.Templates());
        flightTimes = std::make_unique<ShipTemplateFlightTimes>(engine.Templates());
        IShipFlightTimes::SetInstance(flightTimes.get());
        ContextConfigStore::Instance().StoreConfig(TowerContextConfig{Tower});
        engine.Scenes().Register(TowerSceneName, [](engine::World& world) {
            ShopTemplates::Register(world.GetEngine().Templates());
            BuildTowerScene(world);
        });
        ready = engine.Scenes().LoadScene(TowerSceneName) &&
                stepper->StepUntil([] { return TowerContext::Instance() != nullptr && TowerContext::Instance()->CurrentTower() != nullptr; },
                                   120);
        // Long enough for every ship to have left its dock once.
        stepper->Step(600);
    }
    ~TowerGame() { IShipFlightTimes::SetInstance(nullptr); }

    bool ready = false;

private:
    std::unique_ptr<IShipFlightTimes> flightTimes;
};

TowerGame& TheTower() {
    static TowerGame game;
    return game;
}

// Times each frame and reports the median as a share of the frame budget.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame) {
    std::vector<double> seconds;
    seconds.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (seconds.empty()) return;
    std::nth_element(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2), seconds.end());
    state.counters["budget_fraction"] = seconds[seconds.size() / 2] / FrameBudgetSeconds;
}

void BM_EmptyFrame(benchmark::State& state) {
    static Game empty;
    TimeFrames(state, [&] {
        empty.stepper->Step(1);
        benchmark::DoNotOptimize(empty.presenter->Build());
    });
}

void BM_TowerFrame(benchmark::State& state) {
    TowerGame& game = TheTower();
    if (!game.ready) {
        state.SkipWithError("the tower scene did not load");
        return;
    }
    TimeFrames(state, [&] {
        game.stepper->Step(1);
        benchmark::DoNotOptimize(game.presenter->Build());
    });
}

void BM_TowerFrameRasterised(benchmark::State& state) {
    TowerGame& game = TheTower();
    if (!game.ready || game.target == nullptr) {
        state.SkipWithError("the tower scene or the offscreen target is missing");
        return;
    }
    TimeFrames(state, [&] {
        game.stepper->Step(1);
        game.presenter->Render(*game.target);
    });
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TowerFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TowerFrameRasterised)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"BM_TowerFrame/real_time", "BM_EmptyFrame/real_time"},
                            {"BM_TowerFrameRasterised/real_time", "BM_TowerFrame/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
