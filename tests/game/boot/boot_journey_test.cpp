// The start of a run, from the first scene to the first tower, over a real database and journal.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <regex>

#include "support/in_memory_telemetry.h"
#include "backend/i_auth_token_provider.h"
#include "engine/render/display_settings.h"
#include "engine/system/bytes.h"
#include "engine/system/engine_log.h"
#include "engine/system/application.h"
#include "platform/credential_store.h"
#include "engine/core/world.h"
#include "game/boot/boot_context.h"
#include "ui/framework/screen_controller.h"
#include "game/economy/currency_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/lifecycle/session_manager.h"
#include "foundation/hashed_file_util.h"
#include "game/lifecycle/startup_fixture.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/identity_records.h"
#include "transactions/records/session_records.h"

namespace {

// The device's switches as the player left them.
class FixedDeviceSettings final : public IDeviceSettings {
public:
    FixedDeviceSettings(bool sleepMode, bool music, bool sfx) : sleepMode(sleepMode), music(music), sfx(sfx) {}
    bool SleepMode() const override { return sleepMode; }
    bool Music() const override { return music; }
    bool SFX() const override { return sfx; }

private:
    bool sleepMode, music, sfx;
};

using Result = ConsentChoices;
using Names = std::vector<std::string>;

// Works on a parsed copy, so the result does not depend on the record. Text that is not valid JSON
// makes parse throw, which fails the calling test.
nlohmann::json JsonOf(const TransactionPtr& record) { return nlohmann::json::parse(record->ToJson()); }

// The cast drops any fraction of a second, so 2.5 s after the epoch gives 2. The result fits 32
// bits only for times up to early 2038.
std::int32_t UnixSeconds(engine::DateTime time) {
    return static_cast<std::int32_t>((time.ticks - engine::UnixEpochTicks) / engine::TicksPerSecond);
}

// Counts lines rather than occurrences: a line that holds the text twice adds one.
int CountLines(const RecordingLog& log, const std::string& part) {
    int count = 0;
    for (const std::string& text : log.Texts()) count += text.find(part) != std::string::npos ? 1 : 0;
    return count;
}

TEST(BootJourney, FreshStartAsksConsentUntilGivenThenRecordsTheGameThePlayerAndTheSession) {
    StartupTest t;
    // Manage the choices, go back, manage again and confirm without personal ads.
    t.consentAnswers = {false, Result{.Back = true}, false,
                        Result{.Back = false, .PersonalAds = false, .Analytics = true, .OverAge16 = true}};
    // The answers must be queued before the start, as the screens take them in order while the
    // game is stepped.
    t.StartGame();
    ASSERT_TRUE(t.StepUntilTower());

    EXPECT_EQ(t.ScenesLoaded(), (Names{"first", "preboot", "boot", "tower"}));
    EXPECT_EQ(t.screensShown, (Names{"Consent", "ConsentChoices", "Consent", "ConsentChoices"}));
    // An answer left over would mean that a screen was skipped.
    EXPECT_TRUE(t.consentAnswers.empty());
    const IConsentState& consent = ConsentState();
    EXPECT_TRUE(consent.Accepted());
    EXPECT_FALSE(consent.AcceptedPersonalAds());
    EXPECT_TRUE(consent.AcceptedAnalytics());

    const std::vector<TransactionPtr> journal = t.Journal();
    // Asserted rather than expected, because the lines below index the first two records.
    ASSERT_EQ(t.JournalClasses(), (Names{"InitGameTransaction_v3", "ZorvekIdTransaction", "SessionStartTransaction_v2"}));
    const nlohmann::json init = JsonOf(journal[0]);
    EXPECT_EQ(init["iv"], engine::App().Facts().version);
    EXPECT_EQ(init["pl"], engine::App().Facts().platform);
    EXPECT_EQ(init["ab"], "<none>");  // no remote configuration in this build
    EXPECT_EQ(init["fs"].get<std::int32_t>(), UnixSeconds(StartupTest::Start)) << "first start taken at the boot";
    // The id is made during the boot, so only its form can be checked: the prefix and 32 lowercase
    // hex digits. The database and the ads library must then hold this same id.
    const std::string zvid = JsonOf(journal[1])["id"];
    EXPECT_TRUE(std::regex_match(zvid, std::regex("ZV_[0-9a-f]{32}"))) << zvid;
    EXPECT_EQ(TransactionDBManager::Instance().Statistics().meta.ZVID(), zvid);

    // Ads and tracking follow the stored choices.
    const RewardedAdsManager& ads = RewardedAdsManager::Instance();
    EXPECT_EQ(ads.UserId(), zvid);
    // Consent for ads is the player's choice as given, while the next two are inverted: no
    // personal ads means do not sell, and being over 16 means not age restricted. Tracking follows
    // the analytics choice alone, so here it is allowed while ads are not.
    EXPECT_EQ(ads.UserConsent(), false);
    EXPECT_EQ(ads.DoNotSell(), true);
    EXPECT_EQ(ads.AgeRestrictedUser(), false);
    EXPECT_EQ(TrackingHub::Instance().UserConsent(), true);

    EXPECT_EQ(t.user->registrations, 1);
    EXPECT_EQ(t.user->logins, 0);
    // The user service is the token source the socket asks.
    const auto& socket = dynamic_cast<const DisconnectedSocketService&>(IBackendSocketService::Instance());
    EXPECT_EQ(socket.AuthTokenProvider(), t.user.get());
    EXPECT_FALSE(t.user->HasHandle()) << "disconnected: no account was made";
    EXPECT_EQ(SessionManager::Instance().CurrentState(), SessionManager::State::Active);
    EXPECT_EQ(dynamic_cast<const DisconnectedRemoteConfigService&>(IRemoteConfigService::Instance()).ABGroup(), "<none>");
    EXPECT_EQ(t.arrivals[0].towerId, "Tower_01");
    EXPECT_EQ(Lifecycle::Instance()->State(), LifecycleState::Tower);

    // The two marks around the games-service sign-in go to the plain engine log, in order.
    std::vector<std::string> marks;
    for (const engine::EngineLogLine& line : t.log.Lines()) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test. Lines on other channels are left out even if their text fits.
        if (line.text.rfind("PAUSE: ", 0) == 0 && line.channel == engine::LogChannel::Plain) marks.push_back(line.text);
    }
    // The space at the end of the second mark is part of the logged text.
    EXPECT_EQ(marks, (Names{"PAUSE: start Google", "PAUSE: end Google "}));
}

// How the stored consent (or its absence) reaches the ad and tracking libraries.
TEST(BootJourney, ConsentAlreadyGivenShowsNoScreenAndSetsTheLibrariesFromIt) {
    struct Case {
        const char* name;
        bool stored;
        bool personalAds;
        bool analytics;
        // Optional, because a library that was never told anything holds no value. Such a value
        // equals neither true nor false, so a skipped hand-over fails the comparison.
        std::optional<bool> adsConsent, doNotSell, ageRestricted, trackingConsent;
    };
    const Case cases[] = {
        {"all accepted", true, true, true, true, false, false, true},
        {"choices without ads and analytics", true, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupTest t;
        // Full consent goes through the accept-all call and the other row through the call with
        // separate choices, so both ways of storing are covered. The last argument says the player
        // is over 16, which is why neither row expects an age restriction.
        if (c.personalAds && c.analytics) {
            ConsentState().AcceptAllDSGVO();
        } else {
            ASSERT_TRUE(ConsentState().AcceptDSGVO(c.personalAds, c.analytics, true));
        }
        t.StartGame();
        ASSERT_TRUE(t.StepUntilTower());
        EXPECT_TRUE(t.screensShown.empty());
        EXPECT_EQ(RewardedAdsManager::Instance().UserConsent(), c.adsConsent);
        EXPECT_EQ(RewardedAdsManager::Instance().DoNotSell(), c.doNotSell);
        EXPECT_EQ(RewardedAdsManager::Instance().AgeRestrictedUser(), c.ageRestricted);
        EXPECT_EQ(TrackingHub::Instance().UserConsent(), c.trackingConsent);
    }
}

// A player with progress starts again over a consent record that was changed or lost meanwhile.
TEST(BootJourney, TheNextStartHandsOnTheStoredRecordAndAsksAgainWhenItIsLost) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::uint8_t>> record;  // nullopt: both copies gone
        std::optional<bool> adsConsent, doNotSell, ageRestricted, trackingConsent;
    };
    const Case cases[] = {
        {"changed to ads declined", std::vector<std::uint8_t>{1, 0, 0, 0, 0, 1, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false, true, false, true},
        {"another version", std::vector<std::uint8_t>{2, 0, 0, 0, 1, 1, 1, 1, 1}, false, true, true, false},
        {"lost, then accept all", std::nullopt, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupTest t;
        // One answer for the first run only. If the second run asks again, nothing is scripted and
        // the screen stays open until the test answers it.
        t.consentAnswers = {true};
        t.StartGame();
        ASSERT_TRUE(t.StepUntilTower());
        t.Engine().SetAppPaused(true);
        // The record is changed after the first run has been paused and before the restart, so the
        // next run is the first to read it.
        if (c.record) {
            ASSERT_TRUE(HashedFileUtil::SaveSecure("dsgvo", *c.record));
        } else {
            // Both copies have to go, since one that is left could still supply the record.
            ASSERT_TRUE(t.Files().Delete("dsgvo_A.dat"));
            ASSERT_TRUE(t.Files().Delete("dsgvo_B.dat"));
        }
        t.Restart();
        t.StartGame();
        if (!c.record) {
            // Asked again, and nothing goes on until the player answers.
            ASSERT_TRUE(t.Stepper().StepUntil([&t] { return !t.screensShown.empty(); }, 200));
            // Sixty more frames show that the boot really waits at step 2 and does not merely need
            // longer. Until the answer comes, neither library has been given a value.
            t.Stepper().Step(60);
            EXPECT_EQ(BootContext::Instance()->Step(), 2);
            EXPECT_EQ(RewardedAdsManager::Instance().UserConsent(), std::nullopt);
            EXPECT_EQ(TrackingHub::Instance().UserConsent(), std::nullopt);
            const auto config = std::dynamic_pointer_cast<ConsentScreenConfig>(t.lastConsentConfig);
            ASSERT_NE(config, nullptr);
            // Answers as the screen itself would when it closes with everything accepted. From
            // here the boot can go on.
            config->CallClosedCallback(true);
        }
        ASSERT_TRUE(t.StepUntilTower());
        // A screen appears only when the record is lost. A record of another version brings none
        // either; the libraries then get the strictest values: no consent, do not sell and age
        // restricted.
        EXPECT_EQ(t.screensShown.empty(), c.record.has_value());
        EXPECT_EQ(RewardedAdsManager::Instance().UserConsent(), c.adsConsent);
        EXPECT_EQ(RewardedAdsManager::Instance().DoNotSell(), c.doNotSell);
        EXPECT_EQ(RewardedAdsManager::Instance().AgeRestrictedUser(), c.ageRestricted);
        EXPECT_EQ(TrackingHub::Instance().UserConsent(), c.trackingConsent);
        const Names classes = t.JournalClasses();
        ASSERT_FALSE(classes.empty());
        EXPECT_EQ(classes.front(), "InitGameTransaction_v3");
        // The first start was recorded in the first run and must not be recorded again, even when
        // consent is asked a second time.
        EXPECT_EQ(std::count(classes.begin(), classes.end(), "InitGameTransaction_v3"), 1);
    }
}

TEST(BootJourney, BootAppliesTheDeviceSettingsAndReportsTheNotificationThatOpenedTheApp) {
    struct Case {
        bool sleepMode, music, sfx;
        engine::SleepTimeout sleep;
        float music_dB, sfx_dB;
    };
    // Sleep mode on leaves the timeout to the system, and off keeps the screen awake. Sound that
    // is switched off is set to -144 dB and sound that is on to 0 dB, with music and effects
    // independent of each other.
    const Case cases[] = {
        {true, true, true, engine::SleepTimeout::SystemSetting, 0, 0},
        {false, false, true, engine::SleepTimeout::NeverSleep, -144, 0},
        {true, true, false, engine::SleepTimeout::SystemSetting, 0, -144},
    };
    // The display settings outlive each StartupTest. A copy is put back before every case, so that
    // one boot's changes do not pass for the next one's, and again at the end for later tests.
    const engine::DisplaySettings displayBefore = engine::Display();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sleepMode << c.music << c.sfx);
        StartupTest t;
        engine::Display() = displayBefore;
        engine::Display().dpi = 300;
        // Differs from the 60 expected below, so the check fails if the boot does not set the rate
        // itself.
        engine::Display().targetFrameRate = 30;
        SetDeviceSettings(std::make_shared<FixedDeviceSettings>(c.sleepMode, c.music, c.sfx));
        t.notifications->tapped = "D2";
        t.consentAnswers = {true};
        t.StartGame();
        ASSERT_TRUE(t.StepUntilTower());

        EXPECT_EQ(engine::Display().sleepTimeout, c.sleep);
        EXPECT_EQ(t.mixer.GetFloat("Music_Volume"), c.music_dB);
        EXPECT_EQ(t.mixer.GetFloat("SFX_Volume"), c.sfx_dB);
        EXPECT_EQ(engine::Display().targetFrameRate, 60);
        EXPECT_EQ(t.Engine().TargetFrameRate(), 60);
        // 300 / 11.5 is about 26.09, which is cut to 26.
        EXPECT_EQ(t.Engine().GetInput().DragThreshold(), 26.0f) << "whole part of 300 / 11.5";
        // Exactly one report is expected, and the assertion guards the index in the next line.
        ASSERT_EQ(TelemetrySent().size(), 1u);
        EXPECT_EQ(TelemetrySent()[0].text, "D2");
        EXPECT_GE(t.notifications->cancels, 1);
    }
    engine::Display() = displayBefore;
}

TEST(BootJourney, SecondRunOnLiveDataLogsInWithStoredCredentialsAndRecordsOnlyTheSession) {
    StartupTest t;
    t.consentAnswers = {true};
    t.StartGame();
    // By step 8 the boot listens for new credentials; raising the event earlier could find no
    // listener. The null check comes first because there is no boot component until its scene is
    // built.
    ASSERT_TRUE(t.Stepper().StepUntil([] { return BootContext::Instance() && BootContext::Instance()->Step() >= 8; }, 200));
    t.user->NewCredentialsReceived.Invoke("user-0001-abcdefgh", "pw-secret");
    ASSERT_TRUE(t.StepUntilTower());
    // Copied into a string of its own, because the restart below replaces the running game and its
    // database.
    const std::string zvid = *TransactionDBManager::Instance().Statistics().meta.ZVID();
    t.Stepper().AdvanceUtc(engine::TimeSpan::FromSeconds(3600));
    // Pausing ends the session, which puts the session end record into the journal ahead of the
    // second run's start.
    t.Engine().SetAppPaused(true);

    t.Restart();
    t.StartGame();
    ASSERT_TRUE(t.Stepper().StepUntil([] { return TransactionDBManager::Instance().IsReady(); }, 100));
    // The group the configuration service learns is read from the database each time.
    TransactionDBManager::Instance().Statistics().meta.SetABGroup(std::string("group_b"));
    ASSERT_TRUE(t.StepUntilTower());

    EXPECT_TRUE(t.screensShown.empty()) << "live data needs no consent";
    // The counters start again with the restart: the first run had no credentials and registered,
    // this one finds them in the database and logs in instead.
    EXPECT_EQ(t.user->logins, 1);
    EXPECT_EQ(t.user->registrations, 0);
    EXPECT_EQ(t.user->loginUserId, "user-0001-abcdefgh");
    // The second run adds nothing but its session start. The group set above is not in the list,
    // as it was written into the statistics directly and not through a transaction.
    EXPECT_EQ(t.JournalClasses(), (Names{"InitGameTransaction_v3", "ZorvekIdTransaction", "SessionStartTransaction_v2",
                                         "SessionEndTransaction_v2", "SessionStartTransaction_v2"}));
    EXPECT_EQ(TransactionDBManager::Instance().Statistics().meta.ZVID(), zvid) << "a stored player id is kept";
    EXPECT_EQ(dynamic_cast<const DisconnectedRemoteConfigService&>(IRemoteConfigService::Instance()).ABGroup(), "group_b");
}

TEST(BootJourney, CreditsAreTakenFromTheDatabaseBeforeTheTowerIsEntered) {
    StartupTest t;
    t.consentAnswers = {true};
    t.StartGame();
    ASSERT_TRUE(t.StepUntilTower());
    // The session end carries the balance into the database.
    CurrencyManager::Instance().AddCredits(1234.5);
    t.Engine().SetAppPaused(true);

    t.Restart();
    // The manager begins the new run empty, so the amount seen at the tower can only have come
    // from the database.
    EXPECT_EQ(CurrencyManager::Instance().Credits(), 0);
    t.StartGame();
    ASSERT_TRUE(t.StepUntilTower());
    // Read from the arrival record, which shows the balance at the moment of entry and not one
    // filled in later. 1234.5 has an exact binary form, so plain equality works.
    EXPECT_EQ(t.arrivals[0].credits, 1234.5);
}

TEST(BootJourney, BootAdvancesOneStepPerFrame) {
    struct Case {
        const char* name;
        bool liveData;
        // The step seen before each frame until the tower is reached. The two lists differ only in
        // step 3, which records the first start and is passed over when there is live data
        // already.
        std::vector<int> steps;
    };
    // Sampled before each frame. The routine starts a frame after the scene was built; step 0
    // finds the database Ready (pre-boot started it) and goes on with step 2 in the same frame;
    // the waits of steps 2, 5 and 11 pass in the next frame although consent is stored and the
    // stand-ins answer at once; the tower is built in the frame after step 16.
    const Case cases[] = {
        {"live data", true, {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"first start with consent stored", false, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupTest t;
        // Live data needs a complete earlier run. The other case stores consent alone, so the
        // database is still empty and the first start has to be recorded, yet no screen holds up
        // the count of frames.
        if (c.liveData) {
            t.consentAnswers = {true};
            t.StartGame();
            ASSERT_TRUE(t.StepUntilTower());
            t.Restart();
        } else {
            ConsentState().AcceptAllDSGVO();
        }
        t.StartGame();
        ASSERT_TRUE(t.Stepper().StepUntil([] { return BootContext::Instance() != nullptr; }, 200));

        std::vector<int> steps;
        // The limit of 40 frames ends the loop if the boot gets stuck, and the list then fails the
        // comparison. A frame without a boot component shows up as -1.
        while (t.arrivals.empty() && steps.size() < 40) {
            steps.push_back(BootContext::Instance() ? BootContext::Instance()->Step() : -1);
            t.Stepper().Step();
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_TRUE(t.screensShown.empty());
    }
}

TEST(BootJourney, ServerRecoveryIsFinishedByTheBootBeforeTheFirstStartTest) {
    StartupTest t;
    t.consentAnswers = {true};
    t.StartGame();
    ASSERT_TRUE(t.StepUntilTower());

    // A restore from the server leaves the manager in recovery and reboots.
    TransactionDBManager& db = TransactionDBManager::Instance();
    // Copies, not references: the reset below empties the database, and these values are what gets
    // written back into it.
    Statistics statistics = db.Statistics();
    Towers towers = db.Towers();
    Inventory inventory = db.Inventory();
    const std::uint64_t version = db.LatestLiveTransaction();
    ASSERT_TRUE(db.ResetDBs());
    db.BeginServerRecovery();
    ASSERT_TRUE(db.OverwriteStatistics(statistics) && db.OverwriteTowers(towers) && db.OverwriteInventory(inventory));
    // The data is restored together with its transaction number, so the database carries on from
    // the old count instead of starting at zero.
    ASSERT_TRUE(db.OverwriteDBId(version));
    ASSERT_TRUE(db.EndServerRecovery());
    // Ending the recovery does not make the database ready yet; that last change of state is left
    // to the boot, and this check makes sure the boot still has it to do.
    ASSERT_EQ(db.CurrentState(), State::Server_Recovery);

    Lifecycle::Instance()->SwitchToBoot();
    // Waits for the second arrival, as the first one is already on the list.
    ASSERT_TRUE(t.StepUntilTower(2));
    EXPECT_TRUE(db.IsReady());
    // The session of this process goes on: the reboot records nothing on the recovered database.
    EXPECT_EQ(db.LatestLiveTransaction(), version);
    // The reset emptied the journal and the overwrites add no records to it, so any entry here
    // would have come from the reboot.
    EXPECT_TRUE(t.JournalClasses().empty());
    EXPECT_EQ(t.screensShown, (Names{"Consent"})) << "no consent asked again";
}

TEST(BootJourney, PreviousBackendDataGoesThroughTheMoveAndThenBoots) {
    StartupTest t;
    {
        // The previous backend's database, with a live transaction.
        TransactionDBManager& old = TransactionDBManager::GetInstance(std::nullopt);
        // Initialize is a routine that needs frames to run, so it is stepped to its end before a
        // record can be applied.
        engine::RoutineHandle start = t.Stepper().Start(old.Initialize());
        ASSERT_TRUE(t.Stepper().StepUntil([&] { return !start.IsRunning(); }, 100));
        // One applied record is enough to give the old database progress worth moving.
        ZorvekIdTransaction record(std::string("ZV_old"));
        ASSERT_TRUE(old.ApplyTransaction(record));
    }
    t.Restart();
    t.consentAnswers = {true};
    t.StartGame();
    ASSERT_TRUE(t.StepUntilTower());
    // The move has a scene of its own between pre-boot and boot, and the boot then records a first
    // start as usual.
    EXPECT_EQ(t.ScenesLoaded(), (Names{"first", "preboot", "migrateDb", "boot", "tower"}));
    EXPECT_EQ(t.JournalClasses(), (Names{"InitGameTransaction_v3", "ZorvekIdTransaction", "SessionStartTransaction_v2"}));
}

TEST(BootJourney, DamagedDatabaseFilesAreRepairedAndTheBootGoesOn) {
    StartupTest t;
    t.consentAnswers = {true};
    t.StartGame();
    ASSERT_TRUE(t.StepUntilTower());
    t.Engine().SetAppPaused(true);
    t.Restart();
    // Garbage over every database copy: the journal still holds every record.
    for (const char* name : {"v2_LIVEa.db", "v2_LIVEb.db", "v2_ACKa.db", "v2_ACKb.db"}) {
        const std::string garbage = "not a database";
        t.Files().WriteOver(name, engine::AsBytes(garbage));
    }
    t.StartGame();
    ASSERT_TRUE(t.StepUntilTower());
    EXPECT_TRUE(t.screensShown.empty());
    // Four records come from the first run (first start, id, session start and session end) and
    // the fifth is the session start of this run. The transaction number must agree, which shows
    // that each journal record was applied once.
    EXPECT_EQ(t.JournalClasses().size(), 5u);
    EXPECT_EQ(TransactionDBManager::Instance().LatestLiveTransaction(), 5u);
}

TEST(BootJourney, ASecondBootInTheSameProcessRepeatsOnlyWhatTheDatabaseNeeds) {
    StartupTest t;
    t.consentAnswers = {true};
    t.StartGame();
    ASSERT_TRUE(t.StepUntilTower());
    const Names firstRecords = t.JournalClasses();
    const std::string zvid = *TransactionDBManager::Instance().Statistics().meta.ZVID();
    // Empties the log so that the checks on its lines see the second boot only.
    t.log.Clear();

    // A transit without a record reboots.
    Lifecycle::Instance()->SwitchToClearScene();
    ASSERT_TRUE(t.StepUntilTower(2));
    // No restart lies between the two boots, so the journal still shows the first boot's records
    // and any repeated one would lengthen the list.
    EXPECT_EQ(t.JournalClasses(), firstRecords) << "no first start, no id, and the session goes on";
    EXPECT_EQ(TransactionDBManager::Instance().Statistics().meta.ZVID(), zvid);
    EXPECT_EQ(t.screensShown, (Names{"Consent"})) << "consent is not asked again";
    EXPECT_FALSE(t.log.Contains("Switch DB State")) << "a Ready database is not started again";
    EXPECT_TRUE(t.log.Contains("Clearing all scheduled Notifications.")) << "the steps themselves all run";
    // The boot asks for an account each time it finds no stored credentials, and the disconnected
    // service never delivered some.
    EXPECT_EQ(t.user->registrations, 2) << "without credentials the boot registers again";
    EXPECT_EQ(t.arrivals[1].towerId, "Tower_01");
}

TEST(BootJourney, ADuplicateBootComponentRemovesItselfAndOnlyOneBootRuns) {
    StartupTest t;
    t.consentAnswers = {true};
    // Replaces the fixture's boot scene, so this one has to bring what a boot uses: a menu screen
    // controller and the consent screen for each component.
    t.Engine().Scenes().Register("boot", [&t](engine::World& world) {
        world.CreateObject("Menu")->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
        for (const char* name : {"Boot", "SecondBoot"}) {
            BootContext* boot = world.CreateObject(name)->AddComponent<BootContext>();
            boot->DSGVOScreen_v2 = t.Engine().Templates().Asset("Consent")->GetComponent<IScreen>();
        }
    });
    t.StartGame();
    ASSERT_TRUE(t.StepUntilTower());
    // A second boot still running would need a few more frames to show itself by another arrival
    // or more records.
    t.Stepper().Step(5);
    EXPECT_EQ(CountLines(t.log, "Found duplicate BootContext."), 1);
    EXPECT_EQ(t.JournalClasses(), (Names{"InitGameTransaction_v3", "ZorvekIdTransaction", "SessionStartTransaction_v2"}));
    EXPECT_EQ(t.arrivals.size(), 1u);
}

TEST(BootJourney, AConsentAnswerAfterTheBootSceneIsGoneDoesNothing) {
    StartupTest t;  // no scripted answer: the screen stays open
    t.StartGame();
    ASSERT_TRUE(t.Stepper().StepUntil([&] { return t.lastConsentConfig != nullptr; }, 200));
    // The shared pointer keeps the screen's configuration alive after its scene is gone, which is
    // what lets the answer arrive late.
    const auto config = std::dynamic_pointer_cast<ConsentScreenConfig>(t.lastConsentConfig);
    ASSERT_NE(config, nullptr);
    t.Engine().Scenes().Register("elsewhere", [](engine::World&) {});
    // Leaving the boot scene takes the boot component with it. The callback below then has no boot
    // to go on with, so it must neither store consent nor open a further screen.
    t.Load("elsewhere");
    t.Stepper().Step();
    config->CallClosedCallback(true);
    EXPECT_FALSE(ConsentState().Accepted());
    EXPECT_EQ(t.screensShown, (Names{"Consent"}));
}

// A refused first-start record holds the boot at that step, with one error line, until the
// database takes it; nothing is applied before it.
TEST(BootFaults, RefusedFirstStartRecordIsRetriedEachFrameAndNothingFollowsBeforeIt) {
    StartupTest t;
    t.consentAnswers = {true};
    t.StartGame();
    // The database is up before the boot scene is built; its routine starts a frame later.
    ASSERT_TRUE(t.Stepper().StepUntil([] { return BootContext::Instance() != nullptr; }, 200));
    ASSERT_TRUE(TransactionDBManager::Instance().IsReady());
    // From here no further byte can be written. The boot component exists but its routine has not
    // begun, so the very first record is already refused.
    t.Files().DiskFullAfterBytes(0);
    // Ten frames mean several refused attempts, yet the error may be logged only once; otherwise a
    // full disk would fill the log frame by frame.
    t.Stepper().Step(10);

    EXPECT_EQ(BootContext::Instance()->Step(), 3);
    EXPECT_EQ(TransactionDBManager::Instance().LatestLiveTransaction(), 0u);
    EXPECT_EQ(CountLines(t.log, "InitGameTransaction_v3 was refused"), 1);
    EXPECT_TRUE(t.JournalClasses().empty());

    t.Files().Heal();
    ASSERT_TRUE(t.StepUntilTower());
    EXPECT_EQ(t.JournalClasses(), (Names{"InitGameTransaction_v3", "ZorvekIdTransaction", "SessionStartTransaction_v2"}));
    // Still one line after the successful attempt: the same boot went on from step 3 and did not
    // start over.
    EXPECT_EQ(CountLines(t.log, "InitGameTransaction_v3 was refused"), 1);
}

TEST(BootFaults, RefusedCredentialsAreLoggedWithTheUserIdButNeverThePassword) {
    // Refuses every write and finds nothing on reading, which forces the failure path when the
    // credentials arrive.
    class RefusingStore final : public platform::CredentialStore {
    public:
        std::optional<std::string> Load(const std::string&) override { return std::nullopt; }
        bool Store(const std::string&, const std::string&) override { return false; }
        bool Remove(const std::string&) override { return true; }
    };
    StartupTest t;
    t.consentAnswers = {true};
    t.StartGame();
    ASSERT_TRUE(t.Stepper().StepUntil([] { return BootContext::Instance() && BootContext::Instance()->Step() >= 8; }, 200));
    // Installed only once the boot listens, so the steps before it run with the normal store.
    platform::SetCredentials(std::make_shared<RefusingStore>());
    t.user->NewCredentialsReceived.Invoke("user-77", "hunter2-secret");

    bool namedUser = false;
    // Every line is searched, on every channel, so the loop does not stop at the line that names
    // the user. That line counts only if it was logged as an error.
    for (const engine::EngineLogLine& line : t.log.Lines()) {
        EXPECT_EQ(line.text.find("hunter2-secret"), std::string::npos) << line.text;
        namedUser = namedUser || (line.channel == engine::LogChannel::Error && line.text.find("user-77") != std::string::npos);
    }
    EXPECT_TRUE(namedUser);
}

// The registration's reply can come after the boot scene has gone; the account is stored anyway.
TEST(BootJourney, CredentialsThatArriveAfterTheBootSceneAreStillStored) {
    StartupTest t;
    t.consentAnswers = {true};
    t.StartGame();
    ASSERT_TRUE(t.Stepper().StepUntil([] { return BootContext::Instance() && BootContext::Instance()->Step() >= 8; }, 200));
    EXPECT_EQ(t.user->NewCredentialsReceived.Count(), 1u);
    ASSERT_TRUE(t.StepUntilTower());
    t.Stepper().Step();
    // One frame after the arrival the boot component is gone, so whatever handles the event from
    // here on cannot be part of it.
    ASSERT_EQ(BootContext::Instance(), nullptr);
    EXPECT_EQ(t.user->NewCredentialsReceived.Count(), 1u) << "one listener, not one per boot";
    t.user->NewCredentialsReceived.Invoke("late-user", "late-password");
    const UserData& stored = TransactionDBManager::Instance().User();
    EXPECT_EQ(stored.UserID(), "late-user");
    EXPECT_EQ(stored.Password(), "late-password");
}

// The ordinary case beside the late one above: the reply comes while the boot is still running,
// and both parts must be readable from the database at once, without a further frame.
TEST(BootJourney, NewCredentialsAreStoredInTheDatabase) {
    StartupTest t;
    t.consentAnswers = {true};
    t.StartGame();
    ASSERT_TRUE(t.Stepper().StepUntil([] { return BootContext::Instance() && BootContext::Instance()->Step() >= 8; }, 200));
    t.user->NewCredentialsReceived.Invoke("user-42", "pw-42");
    const UserData& stored = TransactionDBManager::Instance().User();
    EXPECT_EQ(stored.UserID(), "user-42");
    EXPECT_EQ(stored.Password(), "pw-42");
}

}  // namespace
