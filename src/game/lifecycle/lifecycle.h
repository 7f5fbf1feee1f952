#pragma once
// The component that lives for the whole run (it is on the first scene and survives every scene
// load). It owns:
// - scene switching after the start-up: the switches into a tower, into the transit scene and
//   into the mini-game are queued on the routine worker, so they never overlap and run in the
//   order asked; the switches to "boot" and "syncDown" happen at once;
// - the reaction to the app being paused (session end, local notifications) and resumed (session
//   start, notifications cancelled, a tapped notification reported);
// - the five-minute block of the idle reward around a rewarded ad or a store visit;
// - the audio mixer the music and sound switches act on.
// It installs itself as the lifecycle state the game conditions read. Main thread only.
//
//   Lifecycle::Instance()->SwitchToTower("Tower_02");
//   Lifecycle::Instance()->BlockIdleReward();           // just before an ad or a purchase

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/system/date_time.h"
#include "game/balancing/global_balancing.h"
#include "game/conditions/lifecycle_state.h"

class Lifecycle : public engine::Component, public ILifecycleState {
public:
    using LifecycleState = ::LifecycleState;

    // The scenes the lifecycle switches between.
    static constexpr const char* BootScene = "boot";
    static constexpr const char* TowerScene = "tower";
    static constexpr const char* ClearScene = "clearScene";
    static constexpr const char* SyncDownScene = "syncDown";
    static constexpr const char* SymbolMatchScene = "minigame_symbolmatch";
    static constexpr const char* FirstTowerId = "Tower_01";

    // The first lifecycle component made, or null; a later one destroys its own object.
    static Lifecycle* Instance() { return instance; }

    // Set by the first scene's builder: the game-wide tuning (read for the notifications) and the
    // mixer with "Music_Volume" and "SFX_Volume".
    std::shared_ptr<const GlobalBalancing> globalBalancing;
    engine::AudioMixer* mixer = nullptr;

    engine::AudioMixer* Mixer() const { return mixer; }
    LifecycleState State() const { return state; }
    LifecycleState CurrentState() const override { return state; }
    // The tower the mini-game returns to.
    const std::string& LastTowerId() const { return lastTowerId; }

    // A stored sync-down record belongs to the flow that stored it until "syncDown" reads it;
    // until then no tower switch may replace the scene under it.
    static bool AccountSwitchUnderWay();
    // Queued: stores the tower's hand-over record, loads "tower" and, once it is loaded, the
    // state is Tower. Refused, logged, while an account switch is under way.
    void SwitchToTower(const std::string& towerId);
    // SwitchToTower with the last tower, "Tower_01" (kept as the last tower) when there is none.
    void SwitchToLastTower();
    // Queued: loads "clearScene"; once loaded the state is ClearScene. The caller stores the
    // transit scene's record first. Refused, logged, while an account switch is under way.
    void SwitchToClearScene();
    // Queued: remembers the current tower, waits while a tutorial runs, loads
    // "minigame_symbolmatch"; once loaded the state is SymbolMatch.
    void SwitchToSymbolMatch();
    // At once: starts loading "boot"; the state is Boot from now on.
    void SwitchToBoot();
    // At once: loads "syncDown" in this frame; the state is SyncDown. The caller stores the
    // sync-down record first.
    void SwitchToSyncDown();

    // Raises the block, timed from now.
    void BlockIdleReward();
    // True while the block is raised and no more than five minutes have passed since it was; the
    // first call after that clears it. A clock set back keeps it on until five minutes after the
    // stored time.
    bool IsIdleRewardBlocked();

    // What a pause does: ends the session and, when the database is Ready and holds a
    // transaction, schedules the local notifications. The tower hub calls it before the app quits
    // from the leave dialog.
    void HandleSuspend();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    void HandleResume();
    void onScheduleNotifications();
    // Loads the scene asynchronously and, once it is loaded, sets the state; a scene that does
    // not exist leaves the state as it was.
    engine::Routine LoadQueued(std::string scene, LifecycleState reached);
    engine::Routine SymbolMatchRoutine();
    engine::Routine TowerRoutine(std::string towerId);

    static Lifecycle* instance;

    std::string lastTowerId;
    LifecycleState state = LifecycleState::Boot;
    bool blockIdleReward = false;
    engine::DateTime blockedIdleRewardTime;
    // Counts the immediate switches; a queued switch that finds it changed since it began loading
    // does not set its state, so the state never falls back to a scene already left.
    std::uint64_t immediateSwitches = 0;
};
