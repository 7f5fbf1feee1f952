#pragma once
// A whole run of the game's start in a headless engine: the real start-up scenes, lifecycle,
// database and journal over a scratch folder behind a fault-injecting file system, a frame
// stepper with its manual UTC clock, a fixed time zone, recording doubles for the backend user
// service and the notifications, scripted consent screens, and a probe scene "tower" that notes
// each arrival and stands in as the current tower. `Restart` starts a new process over the same
// folder.
//
//   StartupTest t;                 // nothing loaded
//   t.StartGame();                 // the first scene: intro, pre-boot, boot...
//   ASSERT_TRUE(t.StepUntilTower());
//   t.arrivals[0].towerId          // "Tower_01"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/files/fault_injecting_file_system.h"
#include "game/backend_services.h"
#include "game/balancing/global_balancing.h"
#include "game/conditions/current_tower.h"
#include "game/boot/consent_screen_configs.h"
#include "game/platform_services.h"
#include "game/tutorial_services.h"
#include "support/recording_log.h"
#include "support/scratch_folder.h"
#include "transactions/i_transaction.h"

// Logs in and registers nowhere; counts the calls.
class RecordingUserService final : public DisconnectedUserService {
public:
    void Login() override {
        ++logins;
        loginUserId = userId;
        DisconnectedUserService::Login();
    }
    void Register(const std::optional<std::string>& platformAccountId) override {
        ++registrations;
        DisconnectedUserService::Register(platformAccountId);
    }
    int logins = 0;
    int registrations = 0;
    std::string loginUserId;
};

// Keeps what the game schedules and cancels; a scripted tap opens the app.
class RecordingNotifications final : public NotificationManager {
public:
    void ScheduleNotifications(const std::vector<Notification>& notifications) override {
        scheduled.push_back(notifications);
        NotificationManager::ScheduleNotifications(notifications);
    }
    void CancelAll() override {
        ++cancels;
        NotificationManager::CancelAll();
    }
    bool TryGetLastClickedNotificationName(std::string& name) override {
        if (!tapped) return false;
        name = *std::exchange(tapped, std::nullopt);
        return true;
    }
    std::vector<std::vector<Notification>> scheduled;
    int cancels = 0;
    std::optional<std::string> tapped;
};

// A tutorial that runs while `active`.
class FakeTutorial final : public ITutorialRunner {
public:
    FakeTutorial() { ITutorialRunner::SetInstance(this); }
    ~FakeTutorial() override { ITutorialRunner::SetInstance(nullptr); }
    bool TutorialIsActive() const override { return active; }
    bool CanStartTutorial() const override { return active; }
    bool active = true;
};

// The answers the consent screens give, in order: a bool for the first screen, a result for the
// choice screen. A screen shown with no answer left waits.
using ConsentAnswer = std::variant<bool, ConsentChoices>;

struct Arrival {
    std::string towerId;      // from the hand-over record; empty without one
    std::int64_t frame = 0;
    double credits = 0;       // the in-memory balance when the scene was built
};

class StartupTest {
public:
    // 2021-03-01T10:00:00Z, a Monday: Unix time 1614592800.
    static constexpr engine::DateTime Start = engine::DateTime::Utc(637501896000000000);

    StartupTest();
    ~StartupTest();
    StartupTest(const StartupTest&) = delete;
    StartupTest& operator=(const StartupTest&) = delete;

    // Loads the first scene of a run.
    void StartGame();
    // Loads a scene with only what lives for the whole run (lifecycle, timer, routine worker), for
    // tests of the switches that need no start-up.
    void StartShell();
    // Loads a scene of the run directly (for tests that start further in).
    void Load(const std::string& scene);
    // Steps until a tower scene has been entered `count` times in all; false after `maxFrames`.
    bool StepUntilTower(std::size_t count = 1, int maxFrames = 400);
    // Ends this process's game (engine, managers, in-memory services) and starts a fresh one over
    // the same data folder. In-memory consent goes with it.
    void Restart();

    engine::Engine& Engine() { return *engine; }
    engine::FrameStepper& Stepper() { return *stepper; }
    engine::FaultInjectingFileSystem& Files() { return *files; }
    std::int64_t Frame() const { return engine->Time().frameCount; }
    // The journal of prefix "v2", as the next start would read it.
    std::vector<TransactionPtr> Journal() const;
    std::vector<std::string> JournalClasses() const;
    // The names of the scenes loaded, in order.
    const std::vector<std::string>& ScenesLoaded() const { return scenes; }
    std::string LoadedScene() const;

    RecordingLog log;
    std::shared_ptr<RecordingUserService> user;
    std::shared_ptr<RecordingNotifications> notifications;
    std::deque<ConsentAnswer> consentAnswers;
    std::vector<std::string> screensShown;
    // The config of the consent screen shown last, to answer it by hand.
    std::shared_ptr<ScreenData> lastConsentConfig;
    std::vector<Arrival> arrivals;
    engine::AudioMixer mixer;
    std::shared_ptr<GlobalBalancing> balancing;

private:
    void BeginProcess();
    void EndProcess();
    void RegisterScenes();

    ScratchFolder folder;
    ScratchFolder secrets;
    std::shared_ptr<engine::FaultInjectingFileSystem> files;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::FrameStepper> stepper;
    std::vector<std::string> scenes;
};
