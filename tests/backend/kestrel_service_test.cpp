// The previous backend's request queue and its two services, over an HTTP client the test
// answers, on half-second frames of the frame stepper.

#include "backend/kestrel_game_db_service.h"
#include "backend/kestrel_service.h"
#include "backend/kestrel_user_service.h"

#include "backend/fake_http_client.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "engine/system/base64.h"
#include "foundation/timer.h"
#include "platform/credential_store.h"
#include "statedb/transaction_db_manager.h"
#include "statedb/transaction_manager.h"
#include "support/recording_log.h"
#include "support/scratch_folder.h"
#include "transactions/records/identity_records.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_v1_manager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// This is the base address of TestConfig with the live segment already added, since the fixture
// gives it to the service directly instead of through the config.
constexpr const char* baseUrl = "http://previous.test/live";

KestrelConfig TestConfig() {
    KestrelConfig config;
    config.BaseURL = "http://previous.test";
    config.Auth = "/Auth";
    config.GameDB = "/GameDB";
    return config;
}

// Builds the server's answer with the 64-bit id split into two signed 32-bit halves. An id of 5
// gives h 0 and l 5, while 0xFFFFFFFF gives h 0 and l -1, so a reader has to take the low half as
// unsigned when joining them.
std::string LatestTransaction(std::uint64_t id) {
    return R"({"latestTransaction":{"h":)" + std::to_string(static_cast<std::int32_t>(id >> 32)) + R"(,"l":)" +
           std::to_string(static_cast<std::int32_t>(id)) + R"(,"u":1}})";
}

// Puts the fake client under the service singleton and drives it frame by frame. A test queues a
// request, steps until it is sent, answers it through `http`, and steps again so that the service
// reads the answer.
class KestrelTest : public ::testing::Test {
protected:
    KestrelTest() {
        KestrelService::UseHttpClient(http);
        service().SetURL(baseUrl);
    }
    ~KestrelTest() override { KestrelService::UseHttpClient(nullptr); }

    static KestrelService& service() { return *KestrelService::Instance(); }
    // Converts seconds to whole frames, so 0.5 is one frame and 10 is twenty. Rounding keeps a
    // quotient just below a whole number from losing a frame.
    void Step(double seconds) { stepper.Step(static_cast<int>(std::lround(seconds / stepper.Delta()))); }
    // Frame time until the request count reaches `count`; -1 when it does not within `limit` s.
    double SecondsUntilSent(std::size_t count, double limit = 200) {
        double waited = 0;
        // The count is compared before the first step, so a request that is already there gives 0.
        while (http->sent.size() < count) {
            if (waited > limit) return -1;
            stepper.Step();
            waited += stepper.Delta();
        }
        return waited;
    }
    // Needs at least one recorded request. The map is a fresh copy, so indexing a missing field
    // gives an empty string and leaves the recorded request unchanged.
    std::map<std::string, std::string> LastFields() const { return http->sent.back().Fields(); }

    RecordingLog logs;
    engine::Engine world;
    engine::FrameStepper stepper{world, 0.5};
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
};

TEST_F(KestrelTest, GatewayTimeOutsAndFailuresBackOffTenTwentyFortyAndAnAnswerResetsThePause) {
    std::vector<int> statuses;
    service().QueueRequest("/GameDB", {{"action", "getLastTransactionId"}},
                           [&](std::int32_t status, const std::string&) { statuses.push_back(status); });
    // The exact comparison works because half seconds add up in a double without rounding error.
    ASSERT_EQ(SecondsUntilSent(1), 0.5);
    EXPECT_EQ(http->sent[0].url, std::string(baseUrl) + "/GameDB");
    EXPECT_EQ(http->sent[0].timeout, KestrelService::requestTimeout);

    // Each failure sends the same request again after the pause; -1 (a time-out) counts as 504.
    const int failures[] = {504, -1, 504, 504};
    // The pause doubles from 10 to 40; the fourth is 60, where doubling would give 80.
    const double pauses[] = {10, 20, 40, 60};
    for (int i = 0; i < 4; ++i) {
        http->Answer(failures[i]);
        // The target is computed before any step, so this waits for exactly one more request than
        // has been sent so far.
        const double waited = SecondsUntilSent(http->sent.size() + 1);
        // The tolerance allows one half-second frame, because a pause can only be seen to end on a
        // frame.
        EXPECT_NEAR(waited, pauses[i], 0.51) << "failure " << i;
        EXPECT_EQ(http->sent.back().body, "action=getLastTransactionId");
    }
    // Four failed attempts have passed and the callback has not heard of them; it sees only the
    // final 200.
    EXPECT_TRUE(statuses.empty());
    http->Answer(200, "{}");
    Step(0.5);
    EXPECT_EQ(statuses, std::vector<int>{200});
    EXPECT_EQ(service().ExpoDelay(), KestrelService::initialDelay);
}

TEST_F(KestrelTest, AnErrorStatusIsLoggedWithItsBodyReachesTheCallbackAndResetsThePause) {
    std::vector<std::pair<int, std::string>> answers;
    service().QueueRequest("/Auth", {{"action", "register"}},
                           [&](std::int32_t status, const std::string& body) { answers.emplace_back(status, body); });
    Step(0.5);
    http->Answer(504);
    SecondsUntilSent(2);
    // The retry came after the first 10-second pause, and the next pause already stands at 20.
    EXPECT_EQ(service().ExpoDelay(), 20);
    // Unlike a 504, a 500 is a final answer: it is passed on with its body and is not sent again.
    http->Answer(500, "oops");
    Step(0.5);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(500, std::string("oops")));
    EXPECT_TRUE(logs.Contains("response: 500 oops"));
    EXPECT_EQ(service().ExpoDelay(), KestrelService::initialDelay);
}

TEST_F(KestrelTest, ClearedAndCancelledRequestsNeverReachTheirCallbacks) {
    int calls = 0;
    const auto count = [&](std::int32_t, const std::string&) { ++calls; };
    service().QueueRequest("/a", {}, count);
    service().QueueRequest("/b", {}, count);
    Step(0.5);
    // Two requests are queued but one is sent, since the service waits for an answer before
    // sending the next.
    ASSERT_EQ(http->sent.size(), 1u);
    service().ClearQueue();
    // The request was already under way when the queue was cleared. Its late answer must not reach
    // the callback, nor may it let /b go out.
    http->Answer(200, "{}");
    Step(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http->sent.size(), 1u);

    const std::string running = service().QueueRequest("/c", {}, count);
    const std::string waiting = service().QueueRequest("/d", {}, count);
    service().QueueRequest("/e", {}, count);
    Step(0.5);
    // One cancelled request is already sent and the other still waits. The sent one is answered
    // below before /e is expected, and /d must be skipped.
    service().CancelRequest(running);
    service().CancelRequest(waiting);
    http->Answer(200, "{}");
    Step(0.5);
    // The three are /a, /c and /e.
    ASSERT_EQ(http->sent.size(), 3u);
    EXPECT_EQ(http->sent.back().url, std::string(baseUrl) + "/e");
    http->Answer(200, "{}");
    Step(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(KestrelTest, NothingIsSentWithoutAnAddressAndTheDateHeaderSetsTheServerTimeDifference) {
    service().SetURL("");
    // The request stays queued while there is no address and goes out one frame after an address
    // is set. It also has no callback.
    service().QueueRequest("/a", {}, nullptr);
    Step(5);
    EXPECT_TRUE(http->sent.empty());

    // The server's clock is put 30 seconds behind. The difference is local time minus server time,
    // so it comes out positive, and the two frames add one second.
    const engine::DateTime serverNow = stepper.UtcNow() - engine::TimeSpan::FromSeconds(30);
    service().SetURL(baseUrl);
    Step(0.5);
    ASSERT_EQ(http->sent.size(), 1u);
    http->Answer(200, "{}", serverNow);
    Step(0.5);
    // Two frames after `serverNow` was taken: one to send, one to read the answer.
    EXPECT_NEAR(service().ServerTimeDiff().TotalSeconds(), 31, 0.01);
}

TEST_F(KestrelTest, PeriodicCallbacksAndScheduledActionsRunOnFrameTime) {
    int tens = 0;
    int scheduled = 0;
    service().AddIntervall10Callback(engine::Action::Lambda([&] { ++tens; }));
    service().ScheduleAction(3, [&] { ++scheduled; });
    // The steps add up to 2.5, 3.5 and 30 seconds. The action due at 3 runs between the first two
    // and not again, and the ten-second callback has run three times by the end.
    Step(2.5);
    EXPECT_EQ(scheduled, 0);
    Step(1);
    EXPECT_EQ(scheduled, 1);
    Step(26.5);
    EXPECT_EQ(tens, 3);
    EXPECT_EQ(scheduled, 1);
}

class KestrelUserTest : public KestrelTest {
protected:
    // The config is declared before the user service, which is built from it.
    KestrelConfigManager config{TestConfig()};
    KestrelUserService user{config};
};

TEST_F(KestrelUserTest, TheLoginFormIsPercentEncodedAndItsSecretsAreNeverLogged) {
    // Hand-encoded: "+" %2B, "/" %2F, "=" %3D.
    user.SetCredentials("a1b2c3d4e5f6", "p+q/r=");
    int sessions = 0;
    auto subscription = user.SessionIdReceived.Subscribe(engine::Action::Lambda([&] { ++sessions; }));
    user.LoginWithCredentials();
    Step(0.5);
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(http->sent[0].url, std::string(baseUrl) + "/Auth");
    EXPECT_EQ(http->sent[0].contentType, "application/x-www-form-urlencoded");
    // The whole body is compared, so the order of the fields matters as well as their encoding.
    EXPECT_EQ(http->sent[0].body, "action=login_password&userId=a1b2c3d4e5f6&password=p%2Bq%2Fr%3D");
    http->Answer(200, R"({"userId":"a1b2c3d4e5f6","sessionId":"S3cr3tSess"})");
    Step(0.5);
    EXPECT_EQ(user.SessionId(), "S3cr3tSess");
    EXPECT_EQ(sessions, 1);
    EXPECT_TRUE(logs.Contains("Received Session Id: "));
    // Each recorded line is searched for the session id and the plain password, so a secret in an
    // unrelated message fails too.
    for (const std::string& line : logs.Texts()) {
        EXPECT_EQ(line.find("S3cr3tSess"), std::string::npos) << line;
        EXPECT_EQ(line.find("p+q/r="), std::string::npos) << line;
    }
}

TEST_F(KestrelUserTest, ALoginAnswerWithoutASessionIdIsAFailure) {
    user.SetCredentials("user", "pw");
    int sessions = 0;
    auto subscription = user.SessionIdReceived.Subscribe(engine::Action::Lambda([&] { ++sessions; }));
    // The session id is missing, then empty, and then the body is not JSON at all. No case may
    // store a session or raise the event.
    for (const char* body : {R"({"userId":"user"})", R"({"userId":"user","sessionId":""})", "not json"}) {
        user.LoginWithCredentials();
        Step(0.5);
        http->Answer(200, body);
        Step(0.5);
        EXPECT_FALSE(user.HasSessionId()) << body;
    }
    EXPECT_EQ(sessions, 0);
}

TEST_F(KestrelUserTest, RegisteringStoresTheAccountAndLogsInAndAnIncompleteAnswerAsksAgainAfterTenSeconds) {
    std::vector<std::string> received;
    user.Register([&](const std::string& id, const std::string& password) { received.push_back(id + ":" + password); });
    Step(0.5);
    // The answer has a user id but no password, so no account may be stored from it.
    http->Answer(200, R"({"userId":"new"})");
    Step(0.5);
    EXPECT_FALSE(user.HasCredentials());
    EXPECT_NEAR(SecondsUntilSent(2), 10, 0.51);
    EXPECT_EQ(http->sent.back().body, "action=register");
    http->Answer(200, R"({"userId":"new","password":"pw"})");
    Step(0.5);
    EXPECT_EQ(received, std::vector<std::string>{"new:pw"});
    EXPECT_TRUE(user.HasCredentials());
    // The requests are two registrations and then the login, which follows in the same frame that
    // reads the complete answer.
    ASSERT_EQ(http->sent.size(), 3u);
    EXPECT_EQ(LastFields()["action"], "login_password");
}

TEST_F(KestrelUserTest, HandlesAndSessionRenewal) {
    EXPECT_EQ(user.UserHandle(), "N/A");
    EXPECT_EQ(user.UserId(), "N/A");
    user.SetCredentials("0123456789abcdef", "pw");
    // The handle is the last eight characters in upper case, in two groups of four. An id as short
    // as abc appears whole in both groups.
    EXPECT_EQ(user.UserHandle(), "89AB-CDEF");
    user.SetCredentials("abc", "pw");
    EXPECT_EQ(user.UserHandle(), "ABC-ABC");

    user.InvalidateSession();
    Step(0.5);
    EXPECT_TRUE(http->sent.empty()) << "no session, nothing to renew";
    user.LoginWithCredentials();
    Step(0.5);
    http->Answer(200, R"({"userId":"abc","sessionId":"s1"})");
    Step(0.5);
    // With a session present, the old one is dropped and a login with the stored credentials goes
    // out without a further call.
    user.InvalidateSession();
    Step(0.5);
    EXPECT_FALSE(user.HasSessionId());
    ASSERT_EQ(http->sent.size(), 2u);
    EXPECT_EQ(LastFields()["action"], "login_password");
}

TEST_F(KestrelUserTest, CheckingCredentialsIsFalseOnAnyFailure) {
    struct Case {
        int status;
        const char* body;
        bool valid;
    };
    // The last case says true in its body but has status 403, so the status must be checked as
    // well as the body.
    for (const Case& c : {Case{200, R"({"result":true})", true}, Case{200, R"({"result":false})", false},
                          Case{200, "{}", false}, Case{403, R"({"result":true})", false}}) {
        // Being optional, this tells a callback that never ran from one that reported false.
        std::optional<bool> answer;
        user.CheckCredentials("u", "p", [&](bool valid) { answer = valid; });
        Step(0.5);
        EXPECT_EQ(LastFields()["action"], "validate_credentials");
        http->Answer(c.status, c.body);
        Step(0.5);
        EXPECT_EQ(answer, c.valid) << c.status << " " << c.body;
    }
}

// The game's database manager over a scratch data folder, with the journal uploaded through the
// previous client.
class KestrelGameDBTest : public KestrelUserTest {
protected:
    KestrelGameDBTest() {
        // Files, application and credentials are set before the managers are reset and
        // initialized, so the database starts on this test's scratch folder.
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder.Path()));
        engine::SetApp(std::make_shared<engine::RecordingApplication>(folder.Path()));
        platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
        InstallTransactionCatalogue();
        TransactionRegistry::SetBuildHash(std::string("test-build"));
        TransactionV1Manager::ResetInstance();
        TransactionManager::ResetInstances();
        TransactionDBManager::ResetInstances();
        auto run = stepper.Start(manager().Initialize());
        EXPECT_TRUE(stepper.StepUntil([&] { return manager().IsReady(); }, 100));
        // Requests recorded during the setup are dropped, so the tests count from zero.
        http->sent.clear();
    }
    ~KestrelGameDBTest() override {
        // The service was given the database manager, so it goes before the managers are reset.
        // The platform objects are cleared last, and the scratch folder, a member, outlives this
        // body.
        db.reset();
        TransactionDBManager::ResetInstances();
        TransactionManager::ResetInstances();
        platform::SetCredentials(nullptr);
        engine::SetApp(nullptr);
        engine::SetFiles(nullptr);
    }

    static TransactionDBManager& manager() { return TransactionDBManager::Instance(); }
    void ApplyRecords(int count) {
        for (int n = 0; n < count; ++n) {
            ZorvekIdTransaction record{"id-" + std::to_string(n)};
            ASSERT_TRUE(manager().ApplyTransaction(record));
        }
    }
    // Logs in, starts the upload and answers the server's last id with the local ACK.
    void StartSyncing() {
        user.SetCredentials("user", "pw");
        db->Initialize(manager());
        user.LoginWithCredentials();
        Step(0.5);
        http->Answer(200, R"({"userId":"user","sessionId":"sess"})");
        Step(1);
        ASSERT_EQ(LastFields()["action"], "getLastTransactionId");
        EXPECT_EQ(LastFields()["sessionId"], "sess");
        // By repeating the local acknowledged id the server confirms nothing new, so every applied
        // record is still pending for upload.
        http->Answer(200, LatestTransaction(manager().LatestAckTransaction()));
        Step(0.5);
        ASSERT_TRUE(db->HasReceivedLastServerTransaction());
    }
    // Counts over the whole list, so a test with several rounds has to clear `sent` between them.
    std::size_t Uploads() const {
        std::size_t count = 0;
        for (const auto& sent : http->sent) count += sent.Fields()["action"] == "applyTransactions" ? 1 : 0;
        return count;
    }

    ScratchFolder folder;
    std::unique_ptr<KestrelGameDBService> db = std::make_unique<KestrelGameDBService>(config, user);
};

TEST_F(KestrelGameDBTest, TheUploadCarriesTheBase64OfTheBatchAndItsAcknowledgementReachesTheDatabase) {
    ApplyRecords(3);
    // The batch is read before syncing starts, while the acknowledged id still lies before all
    // three records.
    const std::vector<TransactionPtr> pending = manager().TransactionManager().GetTransactions(manager().LatestAckTransaction(), 20);
    ASSERT_EQ(pending.size(), 3u);
    // The uploaded text is a JSON array with commas and no spaces, and it has to match byte for
    // byte because its base64 is compared.
    std::string expected = "[" + pending[0]->ToJson() + "," + pending[1]->ToJson() + "," + pending[2]->ToJson() + "]";
    StartSyncing();
    Step(10);
    ASSERT_EQ(Uploads(), 1u);
    const auto fields = LastFields();
    EXPECT_EQ(fields.at("b64coding"), "1");
    EXPECT_EQ(fields.at("sessionId"), "sess");
    EXPECT_EQ(fields.at("transactions"), engine::Base64Encode(engine::AsBytes(expected)));
    http->Answer(200, LatestTransaction(manager().LatestLiveTransaction()));
    Step(0.5);
    EXPECT_EQ(manager().LatestAckTransaction(), manager().LatestLiveTransaction());
    EXPECT_EQ(db->LastServerTransaction(), manager().LatestLiveTransaction());
}

TEST_F(KestrelGameDBTest, AnAnswerLeavingFourPendingWaitsAndOneLeavingFiveSendsAtOnce) {
    // For 5, six records are applied and the answer acknowledges the first. Five remain, and the
    // next upload goes out in the same frame that reads the answer. With four remaining, nothing
    // is sent yet.
    for (const int left : {4, 5}) {
        ApplyRecords(1 + left);
        StartSyncing();
        Step(10);
        ASSERT_EQ(Uploads(), 1u) << left;
        const std::size_t before = http->sent.size();
        http->Answer(200, LatestTransaction(manager().LatestAckTransaction() + 1));
        Step(0.5);
        EXPECT_EQ(http->sent.size(), before + (left == 5 ? 1 : 0)) << left;
        // Drain, so the next round starts from an empty journal.
        while (http->Open() > 0) {
            // Each answer acknowledges everything, and the 11 seconds after it cover a full
            // ten-second interval in which any remaining upload would show up as open.
            http->Answer(200, LatestTransaction(manager().LatestLiveTransaction()));
            Step(11);
        }
        db->Reset();
        http->sent.clear();
    }
}

TEST_F(KestrelGameDBTest, RefusalsOfTheJournal) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> answers;
        ValidationErrorType expected;
        bool renewedSession;
    };
    // Three sequence refusals in a row count as a denial, and the third has a different error
    // text, so both texts share one count. In the next row the 200 splits four refusals into two
    // pairs, and neither pair reaches three.
    const std::vector<Case> cases{
        {"validation at once", {{400, "ERR_VALIDATION: bad"}}, ValidationErrorType::ServerDenied, false},
        {"three sequence tokens",
         {{400, "ERR_UNEXPECTED_SEQUENCE_TOKEN"}, {400, "ERR_UNEXPECTED_SEQUENCE_TOKEN"}, {400, "ERR_UNEXPECTED_TRANSACTION_ID"}},
         ValidationErrorType::ServerDenied, false},
        {"two, then an answer resets the count",
         {{400, "ERR_UNEXPECTED_SEQUENCE_TOKEN"}, {400, "ERR_UNEXPECTED_SEQUENCE_TOKEN"}, {200, "{}"},
          {400, "ERR_UNEXPECTED_SEQUENCE_TOKEN"}, {400, "ERR_UNEXPECTED_SEQUENCE_TOKEN"}},
         ValidationErrorType::None, false},
        {"another 400 is ignored", {{400, "ERR_SOMETHING"}, {400, ""}, {400, "x"}}, ValidationErrorType::None, false},
        {"401 renews the session", {{401, ""}}, ValidationErrorType::None, true},
    };
    for (const Case& c : cases) {
        ApplyRecords(2);
        StartSyncing();
        for (const auto& [status, body] : c.answers) {
            // The next 10-second step at least 5 s after the last answer.
            Step(16);
            // Exactly one open request shows that the answer below goes to the upload and that the
            // previous answer did not stop the syncing.
            ASSERT_EQ(http->Open(), 1u) << c.name;
            ASSERT_EQ(LastFields()["action"], "applyTransactions") << c.name;
            http->Answer(status, body);
            Step(0.5);
        }
        EXPECT_EQ(db->ValidationError(), c.expected) << c.name;
        if (c.expected == ValidationErrorType::ServerDenied) {
            // The text must match the logged one letter for letter, spelling included.
            EXPECT_TRUE(logs.Contains("Received Validateion error from Server: "));
            const std::size_t sent = http->sent.size();
            // Thirty seconds cover several upload intervals, so a resend would be noticed.
            Step(30);
            EXPECT_EQ(http->sent.size(), sent) << c.name << ": a refused journal is not sent again";
        }
        if (c.renewedSession) {
            EXPECT_FALSE(user.HasSessionId());
            EXPECT_EQ(LastFields()["action"], "login_password");
        }
        // The service is shared by all rounds and may still hold a request, such as the login
        // after a 401. Queue, records, database service and session are all cleared so that
        // StartSyncing begins with a new login.
        service().ClearQueue();
        http->sent.clear();
        db->Reset();
        user.ClearSession();
    }
}

TEST_F(KestrelGameDBTest, AServerAheadOfWhatTheDatabaseCanReplayIsAnOldLocalDatabase) {
    ApplyRecords(1);
    int errors = 0;
    auto subscription = db->ValidationErrorOccured.Subscribe(engine::Action::Lambda([&] { ++errors; }));
    user.SetCredentials("user", "pw");
    db->Initialize(manager());
    user.LoginWithCredentials();
    Step(0.5);
    http->Answer(200, R"({"userId":"user","sessionId":"sess"})");
    Step(1);
    // The id is 50 past the newest local record, so the server claims entries that this database
    // does not have.
    http->Answer(200, LatestTransaction(manager().LatestLiveTransaction() + 50));
    Step(0.5);
    EXPECT_EQ(db->ValidationError(), ValidationErrorType::OldLocalDB);
    EXPECT_EQ(errors, 1);
    // The server's id is not accepted as a starting point for uploads.
    EXPECT_FALSE(db->HasReceivedLastServerTransaction());
    EXPECT_TRUE(logs.Contains("Server has higher transaction count: local:"));
}

TEST_F(KestrelGameDBTest, FastSyncSendsBackToBackAndStoppingEndsTheUpload) {
    ApplyRecords(2);
    StartSyncing();
    // The first upload is expected within one frame here, where the tests in normal mode step ten
    // seconds for it.
    db->SetFastSyncMode(true);
    Step(0.5);
    ASSERT_EQ(Uploads(), 1u);
    // This acknowledges one of the two records. The one left would wait in normal mode, as four do
    // in the test above.
    http->Answer(200, LatestTransaction(manager().LatestAckTransaction() + 1));
    Step(0.5);
    EXPECT_EQ(Uploads(), 2u) << "one entry left goes at once in fast mode";
    db->StopSyncing();
    // The second upload was open when syncing stopped. Its answer acknowledges nothing new, so a
    // record is still pending, and yet no further upload may follow.
    http->Answer(200, LatestTransaction(manager().LatestAckTransaction()));
    Step(30);
    EXPECT_EQ(Uploads(), 2u);
}

}  // namespace
