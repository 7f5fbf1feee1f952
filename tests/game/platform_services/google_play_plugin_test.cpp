/*
 * Drives the sign-in plugin, its stored settings and the boot-time binding against a local games
 * service kept in scratch folders. With a service installed, a request goes out at the call and
 * its answer comes back through the receiver when a later frame is stepped: first the status
 * report, which updates state and settings, then the caller's callback. The plugin and the
 * settings manager are shared singletons, so each test builds a GamesServiceRun, which resets
 * them, before touching either.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/backend_services.h"
#include "game/platform_services/google_play_receiver.h"
#include "games_service_fixture.h"
#include "support/recording_log.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Signed in with automatic sign-in, as the stand-in's first sign-in leaves it; signed out with it
// off. Both are version 1 followed by the two flags.
const Bytes SignedInBytes{0x01, 0x00, 0x00, 0x00, 0x01, 0x01};
const Bytes SignedOutBytes{0x01, 0x00, 0x00, 0x00, 0x01, 0x00};

// The last byte decides automatic sign-in and the one before it whether a choice is stored, so 07
// 00 reads as stored but off. A file cut after the first flag is dropped whole: it yields the
// defaults, on and not stored, rather than a half-read choice.
TEST(GooglePlaySettings, StoredChoiceReadsBackAndDamagedFilesKeepTheDefaultsSilently) {
    struct Case {
        const char* what;
        std::optional<Bytes> file;
        bool autoSignIn;
        bool stored;
    };
    const Case cases[] = {
        {"missing", std::nullopt, true, false},
        {"signed out", SignedOutBytes, false, true},
        {"signed in", SignedInBytes, true, true},
        {"another version", Bytes{0x02, 0x00, 0x00, 0x00, 0x01, 0x00}, true, false},
        {"cut after the first flag", Bytes{0x01, 0x00, 0x00, 0x00, 0x01}, true, false},
        {"cut in the version", Bytes{0x01, 0x00}, true, false},
        {"a non-zero byte is true", Bytes{0x01, 0x00, 0x00, 0x00, 0x07, 0x00}, false, true},
    };
    for (const Case& c : cases) {
        GamesServiceRun run;
        // The file has to be in place before the first Instance() of this run, because a fresh
        // settings manager takes its values from it.
        if (c.file) ASSERT_TRUE(engine::Files().WriteOver(GooglePlaySettingsManager::FileName, *c.file));
        RecordingLog log;
        const GooglePlaySettingsManager& settings = GooglePlaySettingsManager::Instance();
        EXPECT_EQ(settings.IsAutoSignIn(), c.autoSignIn) << c.what;
        EXPECT_EQ(settings.HasStoredGoogleSignIn(), c.stored) << c.what;
        // Only errors and warnings count as noise here; a line on another channel would pass.
        for (const engine::EngineLogLine& line : log.Lines()) {
            EXPECT_NE(line.channel, engine::LogChannel::Error) << c.what << ": " << line.text;
            EXPECT_NE(line.channel, engine::LogChannel::Warning) << c.what << ": " << line.text;
        }
    }
}

TEST(GooglePlayPlugin, AFirstSignInStoresAutomaticSignInAndASignOutStoresItOffBeforeTheAnswer) {
    GamesServiceRun run;
    GooglePlayPlugin& games = GooglePlayPlugin::Instance();
    int answers = 0;
    games.SignIn([&] { ++answers; });
    EXPECT_EQ(games.State(), GooglePlayPlugin::SignInState::SigningIn);
    // Asking to sign in is not yet a choice worth keeping: the file appears only once the report
    // confirms the outcome. Signing out below works the other way round and writes during the
    // call, so the choice is kept even if no further frame runs.
    EXPECT_TRUE(run.SettingsBytes().empty()) << "nothing stored before the status report";
    run.stepper.Step();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(games.IsSignedIn());
    EXPECT_EQ(games.State(), GooglePlayPlugin::SignInState::SignedIn);
    EXPECT_EQ(run.SettingsBytes(), SignedInBytes);

    games.SignOut([&] { ++answers; });
    EXPECT_EQ(run.SettingsBytes(), SignedOutBytes) << "stored at once";
    run.stepper.Step();
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(games.IsSignedIn());
    EXPECT_EQ(run.SettingsBytes(), SignedOutBytes);
    // Drops the values held in memory, so the next read has to come from the file.
    GooglePlaySettingsManager::ResetInstance();
    EXPECT_FALSE(GooglePlaySettingsManager::Instance().IsAutoSignIn()) << "the next start does not sign in silently";
}

TEST(GooglePlayPlugin, TwoSignInsAreAnsweredOnceEachAfterTheirStatusReport) {
    GamesServiceRun run;
    GooglePlayPlugin& games = GooglePlayPlugin::Instance();
    std::vector<std::string> answered;
    auto answer = [&](std::string which) {
        // The name is captured by copy because the parameter is gone by the time the callback
        // runs; the plugin and the list outlive the steps and are captured by reference.
        return [&, which] {
            // The status report comes first, so the caller reads the outcome.
            EXPECT_TRUE(games.IsSignedIn()) << which;
            EXPECT_EQ(games.State(), GooglePlayPlugin::SignInState::SignedIn) << which;
            answered.push_back(which);
        };
    };
    games.SignIn(answer("first"));
    games.SignInSilent(answer("second"));
    EXPECT_TRUE(answered.empty()) << "never during the call";
    // One step would be enough for both answers; the extra ones give a repeated callback the
    // chance to show up as a third entry.
    run.stepper.Step(3);
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
}

TEST(GooglePlayPlugin, UnknownAndRepeatedCallbackIdsAreIgnored) {
    GamesServiceRun run;
    GooglePlayPlugin& games = GooglePlayPlugin::Instance();
    GooglePlayReceiver* receiver = GooglePlayReceiver::Existing();
    ASSERT_NE(receiver, nullptr);
    std::vector<std::string> ids;
    // Picks up the id that the receiver publishes for the sign-in, so that the test can replay a
    // real one afterwards.
    engine::Subscription seen = receiver->CallbackId.Subscribe(
        engine::Delegate<void(std::string)>::Lambda([&](std::string id) { ids.push_back(id); }));
    int answers = 0;
    games.SignIn([&] { ++answers; });
    run.stepper.Step();
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_EQ(answers, 1);

    // Three deliveries that must find nobody: an id already used up by its answer, a well-formed
    // id that no call registered, and a handler name the receiver does not know. The count stays
    // at 1.
    receiver->Receive("onCallbackId", ids[0]);
    receiver->Receive("onCallbackId", "00000000-0000-4000-8000-000000000000");
    receiver->Receive("noSuchHandler", ids[0]);
    EXPECT_EQ(answers, 1);
}

// Calls the games service from its own update, before the receiver's update in the same frame.
class SignInCaller final : public engine::Component {
public:
    int callFrame = 0;
    std::int64_t answeredInFrame = 0;

protected:
    void OnUpdate(double) override {
        // An exact match makes the component call once, however many frames follow.
        if (GetEngine().Time().frameCount != callFrame) return;
        GooglePlayPlugin::Instance().SignIn([this] { answeredInFrame = GetEngine().Time().frameCount; });
    }
};

TEST(GooglePlayPlugin, AnAnswerNeverLandsInTheFrameOfItsCall) {
    GamesServiceRun run;
    // The order of creation is the point of the test. The caller signs in during frame 2 and the
    // receiver updates later in that same frame, where it could already deliver, yet the answer
    // has to wait for frame 3. With the plugin created first, the receiver's turn would be over
    // before the call and the wait would go untested.
    auto* caller = run.engine.GetWorld().CreateObject("caller")->AddComponent<SignInCaller>();
    caller->callFrame = 2;
    GooglePlayPlugin::Instance();  // its receiver is updated after the caller
    run.stepper.Step(4);
    EXPECT_EQ(caller->answeredInFrame, 3);
}

TEST(GooglePlayPlugin, SubmissionsAndUnlocksReachTheAccountOnlyWhileSignedIn) {
    GamesServiceRun run;
    GooglePlayPlugin& games = GooglePlayPlugin::Instance();
    // Calls made before the sign-in are dropped, not queued: a queued "early" would make two
    // achievements below. The repeated unlock likewise adds no second entry, and 7 after 12 leaves
    // the board at 12.
    games.UnlockAchievement("early");
    games.SubmitLeaderboard("board", 5);
    games.SignIn({});
    run.stepper.Step();
    games.UnlockAchievement("first_floor");
    games.UnlockAchievement("first_floor");
    games.SubmitLeaderboard("board", 12);
    games.SubmitLeaderboard("board", 7);

    const nlohmann::json account = run.Account();
    EXPECT_EQ(account["leaderboards"], nlohmann::json({{"board", 12}})) << "the best score";
    ASSERT_EQ(account["achievements"].size(), 1u);
    EXPECT_EQ(account["achievements"]["first_floor"], "2023-11-14T22:13:20Z") << "the stepper's clock";
    EXPECT_FALSE(account["idToken"].get<std::string>().empty());
}

TEST(GooglePlayPlugin, MalformedAccountFilesGiveALogLineAndTheDefaultsOfWhatTheySpoiled) {
    struct Case {
        const char* text;
        bool accountKept;  // a silent sign-in finds it
    };
    // Damage costs only what it touches. Unparsable text, a non-object or a missing idToken loses
    // the whole account, while a wrongly typed signedIn or score loses just that value, so the
    // silent sign-in still finds g1.
    const Case cases[] = {
        {"{\"signedIn\": tr", false},
        {"[1, 2]", false},
        {R"({"signedIn": true, "userId": "g1"})", false},
        {R"({"signedIn": "yes", "userId": "g1", "idToken": "t"})", true},
        {R"({"userId": "g1", "idToken": "t", "leaderboards": {"board": "high"}})", true},
    };
    for (const Case& c : cases) {
        // The log has to exist before the run, since the account file is read, and the complaint
        // written, while the run is being constructed.
        RecordingLog log;
        GamesServiceRun run(c.text);
        EXPECT_TRUE(log.Contains("games_service.json")) << c.text;
        GooglePlayPlugin& games = GooglePlayPlugin::Instance();
        EXPECT_FALSE(games.IsSignedIn()) << c.text;
        int answers = 0;
        games.SignInSilent([&] { ++answers; });
        run.stepper.Step();
        // The callback comes even when no account was found; the caller tells the outcome from
        // IsSignedIn.
        EXPECT_EQ(answers, 1) << c.text;
        EXPECT_EQ(games.IsSignedIn(), c.accountKept) << c.text;
    }
}

TEST(GooglePlayPlugin, AnotherDeviceWithTheSameAccountFileSignsInToTheSameAccount) {
    std::string file;
    std::string token;
    {
        // The inner scope ends this run, and with it the shared singletons and global services,
        // before the second one sets up its own. Only the two strings outlive it, so the account
        // text is all that passes between the devices.
        GamesServiceRun first;
        GooglePlayPlugin::Instance().SignIn({});
        first.stepper.Step();
        token = GooglePlayPlugin::Instance().IdToken();
        file = first.Account().dump();
    }
    GamesServiceRun second(file);
    GooglePlayPlugin::Instance().SignInSilent({});
    second.stepper.Step();
    EXPECT_TRUE(GooglePlayPlugin::Instance().IsSignedIn());
    EXPECT_EQ(GooglePlayPlugin::Instance().IdToken(), token);
}

TEST(GooglePlayPlugin, WithoutAGamesServiceNobodyIsLeftWaitingAndNothingIsStored) {
    // Two ways to have no service: none registered at all, or one registered that reports itself
    // as not installed through device.json.
    for (bool installedButAbsent : {false, true}) {
        GamesServiceRun run(std::nullopt);
        if (installedButAbsent) {
            run.WriteDeviceFile("device.json", R"({"gamesServiceInstalled": false})");
            // The service is built from the folder, so the folder is remade first, after
            // device.json is written, and the new service then replaces the one the run
            // registered.
            run.device = std::make_unique<platform::DeviceFolder>(run.deviceFolder.Path());
            run.service = std::make_shared<platform::LocalGamesService>(*run.device);
            platform::SetGamesService(run.service);
        } else {
            platform::SetGamesService(nullptr);
        }
        EXPECT_FALSE(GooglePlayPlugin::IsInstalled());
        int answers = 0;
        GooglePlayPlugin::Instance().SignIn([&] { ++answers; });
        // No frame has been stepped, so the callback ran inside SignIn itself, unlike with an
        // installed service, where it waits for a later frame.
        EXPECT_EQ(answers, 1) << "at once";
        EXPECT_FALSE(GooglePlayPlugin::Instance().IsSignedIn());
        EXPECT_TRUE(GooglePlayPlugin::Instance().IdToken().empty());
        EXPECT_TRUE(run.SettingsBytes().empty());
        EXPECT_TRUE(run.Account().is_null());
    }
}

// Counts the matching entries in the service's call log, which holds one JSON object per line.
// Each comparison adds 0 or 1, and a log that does not exist yet counts as 0.
std::size_t CallsNamed(const GamesServiceRun& run, const std::string& name) {
    std::size_t count = 0;
    std::ifstream in(run.deviceFolder.Path() / "calls.jsonl");
    for (std::string line; std::getline(in, line);) count += nlohmann::json::parse(line)["call"] == name;
    return count;
}

TEST(GamesAccountBinding, TheBootSignsInInteractivelyFirstThenSilentlyOnlyWhileAutomaticSignInIsOn) {
    struct Case {
        bool firstStart;
        std::optional<Bytes> stored;
        const char* expectedCall;  // null: nothing asked, the callback comes at once
    };
    // A first start asks interactively. Later starts follow the stored choice, and with no file
    // the default is on, so they ask silently; only a stored "off" asks nothing.
    const Case cases[] = {
        {true, std::nullopt, "SignIn"},
        {false, std::nullopt, "SignInSilent"},
        {false, SignedInBytes, "SignInSilent"},
        {false, SignedOutBytes, nullptr},
    };
    for (const Case& c : cases) {
        // The account exists but starts signed out, so being signed in afterwards can only come
        // from the call made at boot.
        GamesServiceRun run(R"({"signedIn": false, "userId": "g1", "idToken": "opaque"})");
        if (c.stored) ASSERT_TRUE(engine::Files().WriteOver(GooglePlaySettingsManager::FileName, *c.stored));
        GooglePlayServicesContext* binding = GooglePlayServicesContext::GetOrCreate();
        ASSERT_NE(binding, nullptr);
        bool done = false;
        binding->Initialize(c.firstStart, [&] { done = true; });
        EXPECT_EQ(done, c.expectedCall == nullptr) << c.firstStart;
        run.stepper.Step();
        EXPECT_TRUE(done);
        EXPECT_EQ(GooglePlayPlugin::Instance().IsSignedIn(), c.expectedCall != nullptr);

        const std::size_t interactive = CallsNamed(run, "SignIn");
        const std::size_t silent = CallsNamed(run, "SignInSilent");
        // The sum catches a boot that tries both kinds of sign-in, which checking the expected
        // name alone would miss.
        EXPECT_EQ(interactive + silent, c.expectedCall ? 1u : 0u);
        if (c.expectedCall) EXPECT_EQ(CallsNamed(run, c.expectedCall), 1u);

        // A resume renews a kept sign-in silently, and only that.
        run.engine.SetAppPaused(true);
        run.engine.SetAppPaused(false);
        // No frame is stepped after the resume, so the call is made during the resume itself.
        // After an interactive first start the silent count goes from 0 to 1, after a silent one
        // from 1 to 2, and with automatic sign-in off it stays at 0.
        EXPECT_EQ(CallsNamed(run, "SignInSilent"), silent + (c.expectedCall ? 1u : 0u)) << c.firstStart;
    }
}

}  // namespace
