// Play sessions recorded from start to end, and the music and sound switches.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/system/clock.h"
#include "game/economy/currency_manager.h"
#include "game/lifecycle/audio_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/lifecycle/session_manager.h"
#include "game/support/live_game_database.h"
#include "support/recording_log.h"

namespace {

using Names = std::vector<std::string>;
using Session = SessionManager::State;

// Runs the session manager against a real journal and a clock that moves only when a test advances
// it, which makes play times exact.
class SessionTest : public ::testing::Test {
protected:
    SessionTest() : clock(std::make_shared<engine::ManualClock>(engine::DateTime::Utc(637450560000000000))) {
        engine::SetClock(clock);
        // Both managers are shared by the whole process, so state left by an earlier test is
        // dropped before this one begins.
        SessionManager::ResetInstance();
        CurrencyManager::ResetInstance();
    }
    ~SessionTest() override {
        // The destructor body runs before the members are destroyed, so the managers are reset
        // while the database still exists.
        SessionManager::ResetInstance();
        CurrencyManager::ResetInstance();
    }

    // Ready, with the game begun.
    void Begin() {
        // Starting the database is not enough: the game counts as begun only after a first
        // transaction, which is the ZorvekIdTransaction heading the expected lists.
        ASSERT_TRUE(database.Start());
        ASSERT_TRUE(database.ApplySomeTransaction());
    }
    Names Classes() {
        Names names;
        for (const TransactionPtr& record : database.JournalRecords()) names.emplace_back(record->TypeName());
        return names;
    }
    // Needs at least one record in the journal, since it reads the last one.
    nlohmann::json LastJson() { return nlohmann::json::parse(database.JournalRecords().back()->ToJson()); }

    LiveGameDatabase database;
    std::shared_ptr<engine::ManualClock> clock;
};

TEST_F(SessionTest, NothingIsRecordedBeforeTheGameBegan) {
    SessionManager::Instance().OnSessionStart();  // database not started
    ASSERT_TRUE(database.Start());
    SessionManager::Instance().OnSessionStart();  // started, but no transaction yet
    // No start was accepted, so there is no session to end and the state stays Unknown.
    SessionManager::Instance().OnSessionEnd();
    EXPECT_TRUE(Classes().empty());
    EXPECT_EQ(SessionManager::Instance().CurrentState(), Session::Unknown);
}

TEST_F(SessionTest, EachStartAndEndIsRecordedOnceHoweverOftenItComes) {
    Begin();
    // No record of its own appears for these credits. The stored balance below gets them through
    // the session records, and the end record carries them as "crb".
    CurrencyManager::Instance().AddCredits(250.5);
    SessionManager::Instance().OnSessionStart();
    SessionManager::Instance().OnSessionStart();
    EXPECT_EQ(SessionManager::Instance().CurrentState(), Session::Active);
    clock->Advance(engine::TimeSpan::FromSeconds(90));
    SessionManager::Instance().OnSessionEnd();
    SessionManager::Instance().OnSessionEnd();
    EXPECT_EQ(SessionManager::Instance().CurrentState(), Session::Suspended);

    EXPECT_EQ(Classes(), (Names{"ZorvekIdTransaction", "SessionStartTransaction_v2", "SessionEndTransaction_v2"}));
    const nlohmann::json end = LastJson();
    EXPECT_EQ(end["pt"], 90);
    EXPECT_EQ(end["crb"], 250.5);
    EXPECT_EQ(database.Manager().Inventory().currencies.Credits(), 250.5);

    SessionManager::Instance().OnSessionStart();
    EXPECT_EQ(SessionManager::Instance().CurrentState(), Session::Active);
    // The id record, a start, an end and the new start: a session can begin again after it was
    // suspended.
    EXPECT_EQ(Classes().size(), 4u);
}

TEST_F(SessionTest, AStartStoredInTheFutureGivesAPlayTimeOfZero) {
    Begin();
    SessionManager::Instance().OnSessionStart();
    clock->Advance(-engine::TimeSpan::FromSeconds(3600));  // the clock was set back
    SessionManager::Instance().OnSessionEnd();
    // The clock now reads an hour before the stored start. The difference of -3600 s is cut off at
    // zero.
    EXPECT_EQ(LastJson()["pt"], 0);
}

TEST_F(SessionTest, ARefusedStartLeavesTheSessionInactiveSoNoEndFollows) {
    Begin();
    RecordingLog log;
    // With no bytes left, the very next write to the journal fails, which makes the session start
    // the record that is refused.
    database.Faults().DiskFullAfterBytes(0);
    SessionManager::Instance().OnSessionStart();
    // If the session became active without a stored start, the end below would count the 7200 s
    // away as play time.
    EXPECT_NE(SessionManager::Instance().CurrentState(), Session::Active);
    EXPECT_TRUE(log.Contains("session start was not recorded"));
    // Writing works again from here, so the missing end record follows from the session state and
    // not from the disk.
    database.Faults().Heal();
    clock->Advance(engine::TimeSpan::FromSeconds(7200));
    SessionManager::Instance().OnSessionEnd();
    EXPECT_EQ(Classes(), (Names{"ZorvekIdTransaction"})) << "the time away is no play time";

    // The earlier refusal does not block a new attempt, and this one is recorded normally.
    SessionManager::Instance().OnSessionStart();
    EXPECT_EQ(SessionManager::Instance().CurrentState(), Session::Active);
    EXPECT_EQ(Classes(), (Names{"ZorvekIdTransaction", "SessionStartTransaction_v2"}));
}

TEST(AudioSwitches, SetTheMixerParametersOfTheLifecycleTo0dBOnAndMinus144dBOff) {
    engine::Engine world;
    engine::AudioMixer mixer;
    mixer.AddGroup("Music", "Music_Volume");
    mixer.AddGroup("SFX", "SFX_Volume");
    AudioManager& audio = AudioManager::Instance();

    // Without a lifecycle the switches do nothing.
    mixer.SetFloat("Music_Volume", -20);
    audio.SetMusic(false);
    EXPECT_EQ(mixer.GetFloat("Music_Volume"), -20.0f);

    // The switches reach the mixer through the installed lifecycle, so they take effect from here
    // on.
    world.GetWorld().CreateObject("Lifecycle")->AddComponent<Lifecycle>()->mixer = &mixer;
    struct Step {
        bool music;
        bool on;
        float music_dB;
        float sfx_dB;
    };
    // The steps build on each other. Each row gives both levels, so it also shows that switching
    // one group leaves the other as it was: the first turns music to -144 while sound stays at
    // -20.
    const Step steps[] = {
        {true, false, -144, -20},
        {true, true, 0, -20},
        {false, false, 0, -144},
        {false, true, 0, 0},
    };
    mixer.SetFloat("SFX_Volume", -20);
    for (const Step& step : steps) {
        step.music ? audio.SetMusic(step.on) : audio.SetSFX(step.on);
        EXPECT_EQ(mixer.GetFloat("Music_Volume"), step.music_dB);
        EXPECT_EQ(mixer.GetFloat("SFX_Volume"), step.sfx_dB);
    }
}

}  // namespace
