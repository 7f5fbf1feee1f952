// Scene switching, the idle-reward block and the pause and resume of the app, on the lifecycle
// that lives for the whole run.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "support/in_memory_telemetry.h"
#include "foundation/context_config_store.h"
#include "game/boot/boot_context.h"
#include "game/lifecycle/clear_scene_context.h"
#include "game/lifecycle/lifecycle.h"
#include "game/lifecycle/session_manager.h"
#include "game/lifecycle/startup_fixture.h"
#include "game/sync_down_config.h"
#include "platform/device_folder.h"
#include "platform/local_notification_service.h"
#include "support/scratch_folder.h"
#include "statedb/transaction_db_manager.h"

namespace {

using Names = std::vector<std::string>;

// Lists towers in order of arrival and keeps repeats, so a return to the same tower shows up as a
// second entry.
std::vector<std::string> TowersEntered(const StartupTest& t) {
    std::vector<std::string> ids;
    for (const Arrival& arrival : t.arrivals) ids.push_back(arrival.towerId);
    return ids;
}

TEST(LifecycleSwitches, QueuedSwitchesRunOneAfterAnotherInTheOrderAsked) {
    StartupTest t;
    t.StartShell();
    t.Stepper().Step();
    Lifecycle& lifecycle = *Lifecycle::Instance();
    EXPECT_EQ(lifecycle.State(), LifecycleState::Boot);
    lifecycle.SwitchToTower("Tower_02");
    // Asked for while the first switch is still pending; it must neither replace that switch nor
    // be dropped.
    lifecycle.SwitchToTower("Tower_03");
    EXPECT_EQ(lifecycle.State(), LifecycleState::Boot) << "a queued switch sets its state once loaded";

    ASSERT_TRUE(t.StepUntilTower(2, 20));
    EXPECT_EQ(TowersEntered(t), (Names{"Tower_02", "Tower_03"}));
    // Different frames show that the first tower was really entered and not skipped on the way to
    // the second.
    EXPECT_LT(t.arrivals[0].frame, t.arrivals[1].frame);
    // The state is read one frame after the arrival, because the arrival is noted before the
    // switch has finished setting its state.
    t.Stepper().Step();
    EXPECT_EQ(lifecycle.State(), LifecycleState::Tower);
    EXPECT_EQ(ILifecycleState::Instance(), &lifecycle);
}

// What the transit scene does with the record it finds.
TEST(LifecycleSwitches, TransitSceneGoesToTheRecordedTowerAndWithoutOneReboots) {
    // The records are built from this object's address, so it is static and outlives every case
    // that uses it.
    static const TowerBalancing tower = [] {
        TowerBalancing balancing;
        balancing.id = "Tower_07";
        return balancing;
    }();
    struct Case {
        const char* name;
        std::optional<ClearSceneContext::ContextConfig> record;
        const char* next;
    };
    const Case cases[] = {
        {"no record", std::nullopt, "boot"},
        {"a record without a tower", ClearSceneContext::SwitchTower(nullptr), "boot"},
        {"a tower switch", ClearSceneContext::SwitchTower(&tower), "tower"},
        {"a time warp", ClearSceneContext::TimeWarp(&tower, engine::TimeSpan::FromSeconds(3600)), "tower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupTest t;
        t.StartShell();
        // The record has to be stored before the switch, since the transit scene picks its
        // destination from whatever it finds when it runs.
        if (c.record) ContextConfigStore::Instance().StoreConfig(*c.record);
        Lifecycle::Instance()->SwitchToClearScene();
        t.Stepper().Step(6);
        // Guards the two indexed reads below: entry 0 is the shell, 1 the transit scene and 2 its
        // destination.
        ASSERT_GE(t.ScenesLoaded().size(), 3u);
        EXPECT_EQ(t.ScenesLoaded()[1], "clearScene");
        EXPECT_EQ(t.ScenesLoaded()[2], c.next);
        // The transit scene uses up the record. One left behind would send a later transit, meant
        // to reboot, to an old tower.
        EXPECT_EQ(ContextConfigStore::Instance().GetConfig<ClearSceneContext::ContextConfig>(), nullptr);
        if (std::string(c.next) == "tower") {
            ASSERT_EQ(t.arrivals.size(), 1u);
            EXPECT_EQ(t.arrivals[0].towerId, "Tower_07");
        }
    }
}

TEST(LifecycleSwitches, AfterATransitWithoutRecordTheStateIsBootThroughTheWholeBoot) {
    StartupTest t;
    // The reboot passes the consent step, and without an answer the boot would wait there and
    // never reach the second tower.
    t.consentAnswers = {true};
    t.StartShell();
    Lifecycle& lifecycle = *Lifecycle::Instance();
    lifecycle.SwitchToTower("Tower_01");
    ASSERT_TRUE(t.StepUntilTower(1, 20));
    t.Stepper().Step();
    ASSERT_EQ(lifecycle.State(), LifecycleState::Tower);

    lifecycle.SwitchToClearScene();
    std::vector<LifecycleState> states;
    bool bootStarted = false;
    while (t.arrivals.size() < 2 && states.size() < 300) {
        t.Stepper().Step();
        // Once set, the flag stays set, so sampling goes on even if the boot context disappears
        // before the tower arrives. Frames before the boot, still in the tower or the transit
        // scene, are not sampled.
        bootStarted = bootStarted || BootContext::Instance() != nullptr;
        if (bootStarted && t.arrivals.size() < 2) states.push_back(lifecycle.State());
    }
    ASSERT_EQ(t.arrivals.size(), 2u);
    EXPECT_EQ(t.ScenesLoaded(), (Names{"shell", "tower", "clearScene", "boot", "tower"}));
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(states.empty());
    // Every frame of the boot, up to the one in which the next tower is built.
    for (LifecycleState state : states) EXPECT_EQ(state, LifecycleState::Boot);
    t.Stepper().Step();
    EXPECT_EQ(lifecycle.State(), LifecycleState::Tower);
}

TEST(LifecycleSwitches, LastTowerDefaultsToTheFirstTowerAndIsKept) {
    StartupTest t;
    t.StartShell();
    Lifecycle& lifecycle = *Lifecycle::Instance();
    // No tower has been entered yet, so the id is empty and the switch below has to fall back to
    // the first tower. Entering it then stores the id.
    EXPECT_EQ(lifecycle.LastTowerId(), "");
    lifecycle.SwitchToLastTower();
    ASSERT_TRUE(t.StepUntilTower(1, 20));
    EXPECT_EQ(t.arrivals[0].towerId, "Tower_01");
    EXPECT_EQ(lifecycle.LastTowerId(), "Tower_01");
}

TEST(LifecycleSwitches, MiniGameWaitsForTheTutorialAndReturnsToTheTowerItLeft) {
    StartupTest t;
    t.StartShell();
    Lifecycle& lifecycle = *Lifecycle::Instance();
    lifecycle.SwitchToTower("Tower_04");
    ASSERT_TRUE(t.StepUntilTower(1, 20));

    // The tutorial counts as active from its construction until the flag is cleared below.
    FakeTutorial tutorial;
    lifecycle.SwitchToSymbolMatch();
    // Thirty frames are more than the 20 allowed for a whole switch elsewhere, so a scene that is
    // still unchanged is being held and is not just slow.
    t.Stepper().Step(30);
    EXPECT_EQ(t.LoadedScene(), "tower") << "held while the tutorial runs";
    // Asking for the mini-game leaves the last tower alone; that id is the way back once the
    // mini-game ends.
    EXPECT_EQ(lifecycle.LastTowerId(), "Tower_04");

    tutorial.active = false;
    // The stand-in mini-game goes straight back to the last tower.
    ASSERT_TRUE(t.StepUntilTower(2, 20));
    EXPECT_EQ(t.ScenesLoaded(), (Names{"shell", "tower", "minigame_symbolmatch", "tower"}));
    EXPECT_EQ(TowersEntered(t), (Names{"Tower_04", "Tower_04"}));
}

TEST(LifecycleSwitches, SyncDownLoadsAtOnceAndItsStandInReboots) {
    StartupTest t;
    t.StartShell();
    Lifecycle& lifecycle = *Lifecycle::Instance();
    // Stored before the switch, because the scene works from this record.
    ContextConfigStore::Instance().StoreConfig(SyncDownContextConfig{
        .action = SyncDownContextConfig::SyncAction::SyncCurrentUser, .handle = "ABCD-1234", .userId = "u", .password = "p"});
    lifecycle.SwitchToSyncDown();
    // No frame is stepped in between: unlike the queued tower switches, this one loads its scene
    // and sets its state inside the call.
    EXPECT_EQ(t.LoadedScene(), "syncDown");
    EXPECT_EQ(lifecycle.State(), LifecycleState::SyncDown);
    t.Stepper().Step(3);
    EXPECT_EQ(t.LoadedScene(), "boot");
    EXPECT_EQ(lifecycle.State(), LifecycleState::Boot);
    // The record must be gone after the reboot, since a stored one makes later tower switches be
    // refused.
    EXPECT_EQ(ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>(), nullptr);
}

// While a stored sync-down record waits for "syncDown", a tower switch would replace the scene
// the account switch runs in: it is refused and logged, and the switch itself still goes ahead.
TEST(LifecycleSwitches, TowerSwitchesAreRefusedWhileAnAccountSwitchIsUnderWay) {
    static const TowerBalancing tower = [] {
        TowerBalancing balancing;
        balancing.id = "Tower_05";
        return balancing;
    }();
    struct Case {
        const char* name;
        // Each entry asks for a tower in a different way, and all three have to meet the same
        // refusal.
        std::function<void(Lifecycle&)> ask;
        const char* logged;
    };
    const Case cases[] = {
        {"a tower", [](Lifecycle& l) { l.SwitchToTower("Tower_05"); }, "No switch to Tower_05"},
        {"the last tower", [](Lifecycle& l) { l.SwitchToLastTower(); }, "No switch to Tower_01"},
        {"the transit scene",
         [](Lifecycle& l) {
             // The transit scene without a tower record would reboot, so one is stored to make
             // this request a real tower switch.
             ContextConfigStore::Instance().StoreConfig(ClearSceneContext::SwitchTower(&tower));
             l.SwitchToClearScene();
         },
         "No tower switch"},
    };
    for (const Case& c : cases) {
        // The free run is the control: it shows that the same request does leave the shell and
        // logs no refusal, so the claimed run stays put because of the stored sync-down record.
        for (const bool claimed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (claimed ? ", claimed" : ", free"));
            StartupTest t;
            t.StartShell();
            Lifecycle& lifecycle = *Lifecycle::Instance();
            if (claimed) {
                ContextConfigStore::Instance().StoreConfig(
                    SyncDownContextConfig{.action = SyncDownContextConfig::SyncAction::ExchangeUser, .handle = "", .userId = "u", .password = "p"});
            }
            c.ask(lifecycle);
            // Frames are stepped before checking because tower switches are queued; a refused one
            // must not turn up later either.
            t.Stepper().Step(6);
            EXPECT_EQ(t.LoadedScene() != "shell", !claimed) << t.LoadedScene();
            EXPECT_EQ(t.log.Contains(c.logged), claimed);
            if (!claimed) continue;
            EXPECT_TRUE(t.arrivals.empty());
            // The refusal covers tower switches only, and the record that caused it does not stop
            // the switch it was stored for.
            lifecycle.SwitchToSyncDown();
            EXPECT_EQ(t.LoadedScene(), "syncDown");
            // A refused transit never runs the scene that would use up its tower record. The store
            // is shared by the whole process, so the record is removed before the next case.
            ContextConfigStore::Instance().ClearConfig<ClearSceneContext::ContextConfig>();
        }
    }
}

TEST(LifecycleSwitches, ASecondLifecycleRemovesItselfAndTheFirstStaysInstalled) {
    StartupTest t;
    t.StartShell();
    Lifecycle* first = Lifecycle::Instance();
    engine::Object* second = t.Engine().GetWorld().CreateObject("Second");
    // The id is copied while the object exists, because the pointer must not be used once the
    // duplicate has been destroyed.
    const engine::InstanceId secondId = second->Id();
    second->AddComponent<Lifecycle>();
    t.Stepper().Step();
    EXPECT_EQ(t.Engine().GetWorld().FindObject(secondId), nullptr) << "the duplicate's object is gone";
    EXPECT_EQ(Lifecycle::Instance(), first);
    // The duplicate must not take over the interface's instance either, which is registered
    // separately from the class's own.
    EXPECT_EQ(ILifecycleState::Instance(), first);
}

TEST(IdleRewardBlock, HoldsForFiveMinutesAndClearsOnTheFirstAskAfter) {
    StartupTest t;
    t.StartShell();
    Lifecycle& lifecycle = *Lifecycle::Instance();
    EXPECT_FALSE(lifecycle.IsIdleRewardBlocked());

    // The clock stands still between here and the block, so this equals the stored time and the
    // limits below are exact to the tick.
    const engine::DateTime blockedAt = t.Stepper().UtcNow();
    lifecycle.BlockIdleReward();
    t.Stepper().SetUtcNow(blockedAt + engine::TimeSpan::FromSeconds(300));
    EXPECT_TRUE(lifecycle.IsIdleRewardBlocked()) << "exactly five minutes";
    // One tick past 300 s is enough to end the block, so the limit itself still belongs to it.
    t.Stepper().SetUtcNow(blockedAt + engine::TimeSpan::FromSeconds(300) + engine::TimeSpan{1});
    EXPECT_FALSE(lifecycle.IsIdleRewardBlocked()) << "five minutes and a moment";
    // 60 s lies inside the original window. The answer is still no, because the ask after the
    // limit removed the stored time instead of merely comparing with it.
    t.Stepper().SetUtcNow(blockedAt + engine::TimeSpan::FromSeconds(60));
    EXPECT_FALSE(lifecycle.IsIdleRewardBlocked()) << "the block was cleared";
}

TEST(IdleRewardBlock, ClockSetBackKeepsTheBlockUntilFiveMinutesAfterTheStoredTime) {
    StartupTest t;
    t.StartShell();
    Lifecycle& lifecycle = *Lifecycle::Instance();
    const engine::DateTime blockedAt = t.Stepper().UtcNow();
    lifecycle.BlockIdleReward();
    // The elapsed time is now -3600 s, which is below the limit of 300 s, so the block holds. It
    // is measured from the stored time and not restarted by the clock change.
    t.Stepper().SetUtcNow(blockedAt - engine::TimeSpan::FromSeconds(3600));
    EXPECT_TRUE(lifecycle.IsIdleRewardBlocked());
    t.Stepper().SetUtcNow(blockedAt + engine::TimeSpan::FromSeconds(301));
    EXPECT_FALSE(lifecycle.IsIdleRewardBlocked());
}

// The game after its first boot, in the tower.
class PauseAndResume : public ::testing::Test {
protected:
    // The consent answer and the reminder are set before the game starts, so the boot runs through
    // to the tower. The single reminder is for 12:00 on the day after the pause and is named D1
    // after its position.
    void SetUp() override {
        t.consentAnswers = {true};
        NotificationEntry entry;
        entry.time = {.days = 1, .hours = 12};
        t.balancing->notifications.notifications.data = {entry};
        t.StartGame();
        ASSERT_TRUE(t.StepUntilTower());
    }
    StartupTest t;
};

TEST_F(PauseAndResume, PauseEndsTheSessionOnceHoweverOftenItComesAndSchedulesTheReminders) {
    // Stored starts are whole seconds, so this play time is exactly 125 s.
    const engine::DateTime now = TransactionDBManager::Instance().Statistics().sessions.SessionStart() +
                                 engine::TimeSpan::FromSeconds(125);
    t.Stepper().SetUtcNow(now);
    t.Engine().SetAppPaused(true);
    // The session is already suspended by the pause above, so this second call must not add
    // another end record.
    Lifecycle::Instance()->HandleSuspend();  // the leave dialog's pause before quitting

    ASSERT_EQ(t.JournalClasses(), (Names{"InitGameTransaction_v3", "ZorvekIdTransaction", "SessionStartTransaction_v2",
                                         "SessionEndTransaction_v2"}));
    const nlohmann::json end = nlohmann::json::parse(t.Journal().back()->ToJson());
    EXPECT_EQ(end["pt"], 125);
    // Each of the two pauses may hand over a schedule, so only a minimum is asked for and the
    // first one is examined.
    ASSERT_GE(t.notifications->scheduled.size(), 1u);
    ASSERT_EQ(t.notifications->scheduled[0].size(), 1u);
    EXPECT_EQ(t.notifications->scheduled[0][0].name, "D1");
    const std::int64_t sinceTen = (now - StartupTest::Start).ticks / engine::TicksPerSecond;
    // The game starts at 10:00, so 12:00 tomorrow is 26 h or 93,600 s after it. If 130 s had
    // passed by the pause, 93,470 s would remain.
    EXPECT_EQ(t.notifications->scheduled[0][0].seconds, 26 * 3600 - sinceTen) << "to 12:00 tomorrow";
    EXPECT_EQ(SessionManager::Instance().CurrentState(), SessionManager::State::Suspended);
}

TEST_F(PauseAndResume, ResumeStartsASessionCancelsNotificationsAndReportsATappedOne) {
    t.Engine().SetAppPaused(true);
    // Cancels may already have happened during the start, so the test counts the difference over
    // the resume and not the total.
    const int cancelsBefore = t.notifications->cancels;
    // Set while the app is paused, because the resume is what asks for the tapped reminder and
    // reports it.
    t.notifications->tapped = "D1";
    t.Engine().SetAppPaused(false);
    // A repeated resume must do nothing: the expectations below allow one new session start, one
    // cancel and one report for both calls.
    t.Engine().SetAppPaused(false);

    EXPECT_EQ(t.JournalClasses(), (Names{"InitGameTransaction_v3", "ZorvekIdTransaction", "SessionStartTransaction_v2",
                                         "SessionEndTransaction_v2", "SessionStartTransaction_v2"}));
    EXPECT_EQ(t.notifications->cancels, cancelsBefore + 1);
    ASSERT_EQ(TelemetrySent().size(), 1u);
    EXPECT_EQ(TelemetrySent()[0].text, "D1");
    EXPECT_EQ(SessionManager::Instance().CurrentState(), SessionManager::State::Active);
}

// The operating system keeps the schedule of the last pause to tell an open shortly after a
// reminder fell due; a pause whose reminders have all passed replaces it with an empty one.
TEST(PauseAndResumeSchedule, APauseWithNoReminderDueLeavesNoEarlierOneToBeTakenForTheReasonOfAnOpen) {
    StartupTest t;
    t.consentAnswers = {true};
    NotificationEntry entry;
    entry.time = {.days = 0, .hours = 11};  // one hour after the start at 10:00
    t.balancing->notifications.notifications.data = {entry};
    t.StartGame();
    ASSERT_TRUE(t.StepUntilTower());
    NotificationManager::SetInstance(nullptr);
    // Declared before the device and the service that use it, so it is destroyed after them and
    // the folder exists as long as they do.
    ScratchFolder deviceFolder;
    platform::DeviceFolder device(deviceFolder.Path());
    const auto system = std::make_shared<platform::LocalNotificationService>(device, std::nullopt);
    platform::SetNotificationService(system);
    // A shared pointer made with a deleter runs it even for a null pointer. The service is
    // therefore uninstalled when the test ends, also when an assertion returns early.
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { platform::SetNotificationService(nullptr); });

    t.Engine().SetAppPaused(true);
    ASSERT_EQ(system->Scheduled().size(), 1u) << "D1 at 11:00";
    // 10:30, half an hour before D1 is due, so the resume cancels a reminder that has not yet
    // fallen due.
    t.Stepper().SetUtcNow(StartupTest::Start + engine::TimeSpan::FromSeconds(1800));
    t.Engine().SetAppPaused(false);  // cancelled: D1 never rings
    // 11:00:30, just past D1. The plan is empty now, but it still has to be handed over to replace
    // the old schedule.
    t.Stepper().SetUtcNow(StartupTest::Start + engine::TimeSpan::FromSeconds(3630));
    t.Engine().SetAppPaused(true);   // 11:00 has passed: nothing to schedule
    EXPECT_TRUE(system->Scheduled().empty());
    // 11:02, two minutes after D1 would have been due. Had the first pause's schedule survived,
    // this open would look like an answer to it.
    t.Stepper().SetUtcNow(StartupTest::Start + engine::TimeSpan::FromSeconds(3720));
    t.Engine().SetAppPaused(false);

    EXPECT_TRUE(TelemetrySent().empty()) << "the cancelled D1 did not open the app";
}

TEST(PauseBeforeTheGameBegan, RecordsNothingAndSchedulesNothing) {
    StartupTest t;  // no consent answer: the boot waits at the consent screen
    t.StartGame();
    // Stops at the first screen shown, which is the consent screen, so the pause falls in the
    // middle of the boot.
    ASSERT_TRUE(t.Stepper().StepUntil([&] { return !t.screensShown.empty(); }, 200));
    t.Engine().SetAppPaused(true);
    t.Engine().SetAppPaused(false);
    EXPECT_TRUE(t.JournalClasses().empty());
    EXPECT_TRUE(t.notifications->scheduled.empty());
    // Neither the pause nor the resume may change the state, since no session can start before the
    // game has begun.
    EXPECT_EQ(SessionManager::Instance().CurrentState(), SessionManager::State::Unknown);
}

}  // namespace
