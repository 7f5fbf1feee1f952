/*
 * Drives scene changes, pause and resume, and the idle-reward block. Tower, transit and mini-game
 * switches are routines on one queue, and each ends in LoadQueued, which waits for its scene
 * before setting the state. Boot and sync-down switches skip the queue and raise a counter that
 * LoadQueued compares, so an older load cannot overwrite the newer state. A pause ends the session
 * and then plans notifications; a resume starts a session and cancels them.
 */
#include "game/lifecycle/lifecycle.h"

#include "engine/core/engine.h"
#include "engine/system/application.h"
#include "foundation/context_config_store.h"
#include "foundation/logger.h"
#include "foundation/routine_worker.h"
#include "game/backend_services.h"
#include "game/conditions/current_tower.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/notification_planner.h"
#include "game/lifecycle/session_manager.h"
#include "game/platform_services.h"
#include "game/sync_down_config.h"
#include "game/support/ab_group_util.h"
#include "game/tower/tower_context_config.h"
#include "game/tutorial_services.h"
#include "statedb/transaction_db_manager.h"

Lifecycle* Lifecycle::instance = nullptr;

namespace {

Logger& Log() {
    static Logger log("Lifecycle");
    return log;
}

// The idle reward stays blocked this long after an ad or a store visit began.
constexpr double IdleRewardBlockMinutes = 5;

bool DatabaseHoldsGame(TransactionDBManager& db) { return db.IsReady() && db.LatestLiveTransaction() != 0; }

}  // namespace

void Lifecycle::OnCreate() {
    // The first component wins. A duplicate registers nowhere, which is why OnDestroy compares
    // instance before it clears anything.
    if (instance && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetEngine().GetWorld().KeepAcrossSceneLoads(&GetObject());
    ILifecycleState::SetInstance(this);
}

void Lifecycle::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // If another object has been installed as the state since, it stays installed.
    if (ILifecycleState::Instance() == this) ILifecycleState::SetInstance(nullptr);
}

bool Lifecycle::AccountSwitchUnderWay() {
    return ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>() != nullptr;
}

void Lifecycle::SwitchToTower(const std::string& towerId) {
    if (AccountSwitchUnderWay()) {
        Log().Warn("No switch to " + towerId + ": an account switch is under way.");
        return;
    }
    RoutineWorker::QueueRoutine(TowerRoutine(towerId));
}

void Lifecycle::SwitchToLastTower() {
    if (lastTowerId.empty()) lastTowerId = FirstTowerId;
    SwitchToTower(lastTowerId);
}

void Lifecycle::SwitchToClearScene() {
    if (AccountSwitchUnderWay()) {
        Log().Warn("No tower switch: an account switch is under way.");
        return;
    }
    RoutineWorker::QueueRoutine(LoadQueued(ClearScene, LifecycleState::ClearScene));
}

void Lifecycle::SwitchToSymbolMatch() { RoutineWorker::QueueRoutine(SymbolMatchRoutine()); }

void Lifecycle::SwitchToBoot() {
    // Changes the count so that a LoadQueued still waiting for its scene leaves the Boot state set
    // below alone.
    ++immediateSwitches;
    GetEngine().Scenes().LoadSceneAsync(BootScene);
    state = LifecycleState::Boot;
}

void Lifecycle::SwitchToSyncDown() {
    ++immediateSwitches;
    GetEngine().Scenes().LoadScene(SyncDownScene);
    state = LifecycleState::SyncDown;
}

// Takes the id by value, because the queued routine may run after the caller's string is gone.
engine::Routine Lifecycle::TowerRoutine(std::string towerId) {
    // Stored when the routine gets its turn, not when it is queued, so a second queued tower
    // switch cannot replace this record before this scene is loaded.
    ContextConfigStore::Instance().StoreConfig(TowerContextConfig{towerId});
    co_await LoadQueued(TowerScene, LifecycleState::Tower);
}

engine::Routine Lifecycle::SymbolMatchRoutine() {
    if (ICurrentTower* tower = ICurrentTower::Instance()) {
        // Without a current tower or its balancing, the last tower remembered earlier stays.
        if (const TowerBalancing* balancing = tower->CurrentTowerBalancing()) lastTowerId = balancing->Id();
    }
    // The runner is looked up again each frame, as it may disappear during the wait. Switches
    // queued behind this one wait as well.
    while (ITutorialRunner::Instance() && ITutorialRunner::Instance()->TutorialIsActive()) {
        co_await engine::NextFrame{};
    }
    co_await LoadQueued(SymbolMatchScene, LifecycleState::SymbolMatch);
}

engine::Routine Lifecycle::LoadQueued(std::string scene, LifecycleState reached) {
    // Taken before the load begins. If the count is 3 here and SwitchToBoot raises it to 4 during
    // the load, the two differ below and the state stays Boot.
    const std::uint64_t switchesBefore = immediateSwitches;
    engine::AsyncOperation loading = GetEngine().Scenes().LoadSceneAsync(scene);
    co_await loading;
    if (!loading.Succeeded()) {
        Log().Error("Scene " + scene + " could not be loaded.");
        co_return;
    }
    // A switch to "boot" or "syncDown" made while this scene loaded has replaced it already.
    if (immediateSwitches != switchesBefore) co_return;
    state = reached;
}

void Lifecycle::BlockIdleReward() {
    blockIdleReward = true;
    blockedIdleRewardTime = TimeManager::UtcNow();
}

bool Lifecycle::IsIdleRewardBlocked() {
    if (!blockIdleReward) return false;
    const double minutes = (TimeManager::UtcNow() - blockedIdleRewardTime).TotalSeconds() / 60.0;
    if (minutes > IdleRewardBlockMinutes) {
        blockIdleReward = false;
        return false;
    }
    return true;
}

void Lifecycle::OnAppPause(bool paused) {
    if (paused) {
        HandleSuspend();
    } else {
        HandleResume();
    }
}

void Lifecycle::HandleSuspend() {
    // Called without a check, since OnSessionEnd tests the database itself.
    SessionManager::Instance().OnSessionEnd();
    if (DatabaseHoldsGame(TransactionDBManager::Instance())) onScheduleNotifications();
}

void Lifecycle::HandleResume() {
    SessionManager::Instance().OnSessionStart();
    NotificationUtil::CancelAllNotifications();
    std::string clicked;
    if (NotificationManager::Instance().TryGetLastClickedNotificationName(clicked)) {
        IGameTelemetry::Instance().TrackNotification(clicked);
    }
}

void Lifecycle::onScheduleNotifications() {
    if (!globalBalancing) {
        Log().Error("No global balancing set: no notifications scheduled.");
        return;
    }
    TransactionDBManager& db = TransactionDBManager::Instance();
    // One time serves both the energy snapshot and the plan, so the delays are measured from the
    // moment the energy was read.
    const engine::DateTime now = TimeManager::UtcNow();
    const NotificationPlanner::Facts facts{.abGroup = ABGroupUtil::ABGroup(),
                                           .energy = NotificationPlanner::Energy::Of(db.Inventory().currencies, now),
                                           .utcNow = now,
                                           .title = engine::App().Facts().productName};
    const std::optional<std::vector<NotificationManager::Notification>> plan = NotificationPlanner::Plan(*globalBalancing, facts);
    if (plan) NotificationManager::Instance().ScheduleNotifications(*plan);
}
