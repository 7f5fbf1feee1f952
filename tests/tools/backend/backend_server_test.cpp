/*
 * Runs the backend server on a loopback port and talks to it as the game would, checking its
 * answers, the state it keeps on disk and the faults its rules inject. PlayASession plays ten
 * records into the game's own database manager and returns them with LIVE's partitions; the first
 * test uploads them and expects the server's replay to reach the same partitions, also after a
 * restart on the same folder. The fault table gives each row its own server, folder and player,
 * sends one request and leaves the reading of what comes back to the row's check. The last test
 * gives rule lists straight to FaultRules, with no server.
 */
#include "backend_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>

#include "backend_test_support.h"
#include "engine/core/routine_scheduler.h"
#include "engine/system/base64.h"
#include "partitions_json.h"
#include "record_chain.h"
#include "statedb/transaction_db_manager_base.h"
#include "support/scratch_folder.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/global_boost_records.h"
#include "transactions/records/level_and_vip_records.h"
#include "transactions/records/progress_records.h"
#include "transactions/records/shop_purchase_records.h"
#include "transactions/records/transaction_catalogue.h"

namespace {

using Outcome = LoopbackClient::Outcome;

// Steps the routine through made-up frames of a 60th of a second, without waiting in real time. A
// routine that never ends gives false after 10'000 frames, about 167 simulated seconds, so the
// test fails instead of hanging.
bool RunToEnd(engine::Routine routine) {
    engine::RoutineScheduler scheduler;
    const engine::RoutineHandle handle = scheduler.Start(std::move(routine));
    for (std::int64_t frame = 1; handle.IsRunning(); ++frame) {
        if (frame > 10'000) return false;
        scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
        scheduler.RunRoutinePass();
        scheduler.RunEndOfFramePass();
    }
    return true;
}

// What the game's database manager leaves after a session of play: the journal's records as the
// upload sends them, and LIVE's partitions.
struct PlayedSession {
    // In journal order. The server takes records by consecutive version, so a batch cut from this
    // list has to keep that order.
    std::vector<std::string> records;
    Json live = Json::object();
};

// The environment is declared before the manager and therefore outlives it. Everything returned is
// plain text and JSON, so the session can be used after both are gone.
PlayedSession PlayASession(const std::filesystem::path& dataFolder) {
    PlayedSession session;
    StateFolderEnvironment game(dataFolder);
    TransactionDBManagerBase<TransactionDB> manager(std::string("v2"));
    EXPECT_TRUE(RunToEnd(manager.Initialize()));
    const engine::DateTime time = engine::DateTime::Utc(638'000'000'000'000'000);

    // The floor upgrade appears in two forms, the v2 record with a cost and the older one without,
    // so the replay has to handle both in one history.
    std::vector<std::unique_ptr<ITransaction>> played;
    played.push_back(std::make_unique<ClaimTowerTransaction>(std::string("tower_2")));
    auto claim = std::make_unique<ClaimFloorTransaction_v3>(std::string("tower_1"), 3);
    claim->SetCost(250, 1000, time);
    played.push_back(std::move(claim));
    auto upgrade = std::make_unique<UpgradeFloorTransaction_v2>(std::string("tower_1"), 3, 4);
    upgrade->SetCost(120.5, 750, time);
    played.push_back(std::move(upgrade));
    played.push_back(std::make_unique<UpgradeFloorTransaction>(std::string("tower_1"), 3, 5));
    auto ship = std::make_unique<BuyShipTransaction_v2>(std::string("tower_1"), 3, 2);
    ship->SetCost(80, 600, time);
    played.push_back(std::move(ship));
    RewardEntry reward;
    reward.currencyType = CurrencyTypes::SpaceCash;
    reward.amount = 100;
    played.push_back(std::make_unique<PlayerLevelUpTransaction>(5, time, reward));
    // Comes after the level-up, whose reward of 100 SpaceCash is in the account by then.
    played.push_back(std::make_unique<PurchaseItemTransaction>(ItemTypes::Boost_x2_1h, 2, 50));
    played.push_back(std::make_unique<AddGlobalBoostTransaction>(GlobalBoostTypes::Boost_x2_Ad, time,
                                                                 engine::TimeSpan{36'000'000'000}, true));
    played.push_back(std::make_unique<UnlockAchievementTransaction>(std::string("first_floor")));
    played.push_back(std::make_unique<RatingTransaction>(true, time));
    // A refused record is reported here by its type name; otherwise it would show only as a
    // journal shorter than ten.
    for (const auto& record : played) EXPECT_TRUE(manager.ApplyTransaction(*record)) << record->TypeName();

    // The bound of 50 is well above the ten records played, so the whole journal is read.
    for (const TransactionPtr& record : manager.TransactionManager().GetTransactions(0, 50)) {
        session.records.push_back(record->ToJson());
    }
    // Taken after the last record, so these partitions are the state at version 10, the one the
    // server has to reach.
    AddPartitionsJson(*manager.LiveDB(), session.live);
    return session;
}

// The partition travels as JSON text inside a field of the JSON answer, hence the second parse.
// Text that does not parse becomes a discarded value instead of an exception.
Json Partition(LoopbackClient& client, const LoggedInPlayer& player, const std::string& partitionId) {
    const Json reply = client.Call(RequestText("gameDB", "getUserPartition", 20,
                                               {{"partitionId", partitionId}, {"userId", player.userId}}, player.token));
    return Json::parse(TextField(reply, "partition"), nullptr, false);
}

// Gives -1 for an answer without a transactionId, such as an error, so that it matches no expected
// version. The key is checked first because operator[] on a const Json requires it to exist. Only
// the low part, l, is read, which is enough for the small versions used here.
std::int64_t VersionIn(const Json& reply) {
    return reply.contains("transactionId") ? reply["transactionId"]["l"].get<std::int64_t>() : -1;
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty state folder.
class BackendServerTest : public testing::Test {
protected:
    void SetUp() override { InstallTransactionCatalogue(); }
    ScratchFolder state;
};

// The server never sees LIVE itself, only the records, so equal partitions mean that its replay
// gives the same result as the game's own database.
TEST_F(BackendServerTest, NewPlayersJournalReplaysIntoAnImageEqualToLiveAndSurvivesARestart) {
    ScratchFolder data;
    const PlayedSession session = PlayASession(data.Path());
    // The batch sizes and versions below, 6 and 10, rest on this count.
    ASSERT_EQ(session.records.size(), 10u);

    // Declared outside the blocks because the restarted server is asked with the same id, password
    // and token.
    LoggedInPlayer player;
    {
        // The block's end takes down the client and then the server, so the folder is free before
        // the second server opens it.
        RunningBackend backend(state.Path());
        LoopbackClient client(backend.Port());
        ASSERT_TRUE(client.Connected());
        player = RegisterAndLogIn(client);
        ASSERT_FALSE(player.token.empty());
        EXPECT_EQ(VersionIn(client.Call(RequestText("gameDB", "getLastTransactionId", 3, Json::object(), player.token))), 0);

        // Two batches make the second one continue from a stored image: six records bring the
        // player to version 6, the other four to 10.
        const std::vector<std::string> firstBatch(session.records.begin(), session.records.begin() + 6);
        const std::vector<std::string> rest(session.records.begin() + 6, session.records.end());
        EXPECT_EQ(VersionIn(client.Call(RequestText("gameDB", "applyTransactions", 4,
                                                    {{"transactions", UploadPayload(firstBatch)}}, player.token))), 6);
        EXPECT_EQ(VersionIn(client.Call(RequestText("gameDB", "applyTransactions", 5,
                                                    {{"transactions", UploadPayload(rest)}}, player.token))), 10);
        // Each partition carries the image's version, which a restore takes as its database id.
        Json live = session.live;
        // Written into the copy only. session.live stays without v, since the state shown at the
        // end of the test is compared with it in that form.
        for (const char* name : {"statistics", "towers", "inventory"}) live[name]["v"] = {{"h", 0}, {"l", 10}, {"u", 1}};
        EXPECT_EQ(Partition(client, player, "statistics"), live["statistics"]);
        // The request calls this partition "tower", while the JSON made from LIVE files it under
        // "towers".
        EXPECT_EQ(Partition(client, player, "tower"), live["towers"]);
        EXPECT_EQ(Partition(client, player, "inventory"), live["inventory"]);
    }
    {
        // Shares nothing in memory with the first server, so the login and the version below come
        // from the folder.
        RunningBackend restarted(state.Path());
        LoopbackClient client(restarted.Port());
        const Json login = client.Call(
            RequestText("auth", "loginPassword", 1, {{"userId", player.userId}, {"password", player.password}}));
        const std::string token = TextField(login, "authToken");
        ASSERT_FALSE(token.empty());
        EXPECT_EQ(VersionIn(client.Call(RequestText("gameDB", "getLastTransactionId", 2, Json::object(), token))), 10);
        // The token of the first run is still good: the key is kept with the state.
        EXPECT_EQ(VersionIn(client.Call(RequestText("gameDB", "getLastTransactionId", 3, Json::object(), player.token))), 10);
    }
    std::ostringstream out, err;
    // Reads the state folder with no server running. It returns 0 on success, and on failure its
    // error text goes into the test's message.
    ASSERT_EQ(ShowBackendState(state.Path(), out, err), 0) << err.str();
    const Json shown = Json::parse(out.str());
    ASSERT_EQ(shown["users"].size(), 1u);
    const Json& user = shown["users"][0];
    EXPECT_EQ(user["userId"], player.userId);
    EXPECT_EQ(user["handle"], ShortHandle(player.userId));
    EXPECT_EQ(user["transactionId"], 10);
    EXPECT_EQ(user["statistics"], session.live["statistics"]);
    EXPECT_EQ(user["towers"], session.live["towers"]);
    EXPECT_EQ(user["inventory"], session.live["inventory"]);
}

TEST_F(BackendServerTest, OnlyWebSocketsAtLiveAreServed) {
    RunningBackend backend(state.Path());
    // A client that asks for the path "/test" gets no connection, while the client's default path
    // does.
    EXPECT_FALSE(LoopbackClient(backend.Port(), "/test").Connected());
    LoopbackClient client(backend.Port());
    ASSERT_TRUE(client.Connected());
    const Json pong = client.Call(RequestText("ping", "", 12));
    EXPECT_EQ(pong["type"], "pong");
    EXPECT_EQ(pong["datagramId"], 12);
    // The key has to be present with a null value.
    EXPECT_TRUE(pong["subType"].is_null());

    // The same kind of ping that was just answered, now in a binary message. It gets a 400, and
    // the connection stays usable, as the next ping shows.
    client.SendBinary(RequestText("ping", "", 13));
    const Json refused = Json::parse(client.Receive().text, nullptr, false);
    EXPECT_EQ(refused["type"], "error");
    EXPECT_EQ(refused["errorCode"], 400);
    EXPECT_EQ(client.Call(RequestText("ping", "", 14))["datagramId"], 14);
}

// Joins the pieces of a chunked answer in idx order, a repeated idx taken once.
std::string Joined(const std::vector<Json>& pieces) {
    std::map<int, std::string> byIndex;
    // emplace leaves an idx that is already there alone, and the map sorts the rest: pieces
    // arriving as 2, 1, 1, 0 are joined as 0, 1, 2.
    for (const Json& piece : pieces) byIndex.emplace(piece["idx"].get<int>(), TextField(piece, "chunk"));
    std::string text;
    for (const auto& [idx, chunk] : byIndex) text += chunk;
    return text;
}

TEST_F(BackendServerTest, FaultRulesShapeTheAnswerOfTheRequestsTheyName) {
    // One record serves all upload rows, because each row's player is new and at version 0, where
    // a chain's first record fits.
    RecordChain chain;
    const std::string payload = UploadPayload({chain.Add(std::make_unique<ClaimTowerTransaction>(std::string("t")))});
    const auto upload = [&](const LoggedInPlayer& player) {
        return RequestText("gameDB", "applyTransactions", 30, {{"transactions", payload}}, player.token);
    };
    const std::string ping = RequestText("ping", "", 31);

    struct Row {
        const char* name;
        Json rule;
        bool uploads;              // the request is the upload, else a ping
        // Tells faults that replace the handling, which leave 0, from those that only spoil the
        // answer to an upload already stored, which leave 1.
        std::int64_t storedAfter;  // the server's version afterwards, for uploads
        std::function<void(LoopbackClient&)> check;
    };
    // Expects the regular answer, for rules that only delay it or send something ahead of it. The
    // ASSERT leaves this lambda only, not the test.
    const auto expectAnswer = [](LoopbackClient& client) {
        const auto answer = client.Receive();
        ASSERT_EQ(answer.outcome, Outcome::Message);
        const Json reply = Json::parse(answer.text);
        EXPECT_TRUE(reply["type"] == "pong" || reply["subType"] == "lastTransactionId") << answer.text;
    };
    const std::vector<Row> rows = {
        {"error instead of handling", {{"action", "error"}, {"code", 504}, {"text", "Gateway Timeout"}}, true, 0,
         [](LoopbackClient& client) {
             const Json reply = Json::parse(client.Receive().text);
             EXPECT_EQ(reply["type"], "error");
             EXPECT_EQ(reply["errorCode"], 504);
             EXPECT_EQ(reply["errorText"], "Gateway Timeout");
             EXPECT_EQ(reply["datagramId"], 30);
         }},
        {"delay", {{"action", "delay"}, {"seconds", 0.3}}, false, 0,
         [&](LoopbackClient& client) {
             // The request is already sent when this clock starts, so part of the 0.3 seconds may
             // have passed. The bound of 250 ms leaves 50 ms for that.
             const auto start = std::chrono::steady_clock::now();
             expectAnswer(client);
             EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
         }},
        {"drop", {{"action", "drop"}}, true, 1,
         [](LoopbackClient& client) {
             // TimedOut rather than Closed: the connection stays open and just brings nothing.
             EXPECT_EQ(client.Receive(std::chrono::milliseconds(400)).outcome, Outcome::TimedOut);
         }},
        {"close", {{"action", "close"}}, true, 1,
         [](LoopbackClient& client) {
             // An orderly end with a WebSocket close code; the cut row below expects the
             // connection to end without one.
             const auto received = client.Receive();
             EXPECT_EQ(received.outcome, Outcome::Closed);
             EXPECT_EQ(received.closeCode, 1001);
         }},
        {"cut", {{"action", "cut"}}, true, 1,
         [](LoopbackClient& client) { EXPECT_EQ(client.Receive().outcome, Outcome::Cut); }},
        {"garbage", {{"action", "garbage"}, {"bytes", 40}}, false, 0,
         [&](LoopbackClient& client) {
             // The 40 bytes come as a message of their own, and the real answer follows.
             const auto garbage = client.Receive();
             EXPECT_EQ(garbage.text.size(), 40u);
             EXPECT_TRUE(Json::parse(garbage.text, nullptr, false).is_discarded());
             expectAnswer(client);
         }},
        {"oversize", {{"action", "oversize"}, {"bytes", 100'000}}, false, 0,
         [&](LoopbackClient& client) {
             EXPECT_EQ(client.Receive().text.size(), 100'000u);
             expectAnswer(client);
         }},
        {"chunk, reversed with a piece repeated", {{"action", "chunk"}, {"pieces", 3}, {"order", "reverse"}, {"repeat", {1}}},
         true, 1,
         [](LoopbackClient& client) {
             std::vector<Json> pieces;
             // Three pieces and a second copy of idx 1 make four messages. In reverse order the
             // first to arrive is idx 2.
             for (int i = 0; i < 4; ++i) pieces.push_back(Json::parse(client.Receive().text));
             EXPECT_EQ(pieces[0]["idx"], 2);
             for (const Json& piece : pieces) {
                 EXPECT_EQ(piece["type"], "chunkedData");
                 EXPECT_EQ(piece["length"], 3);
                 EXPECT_EQ(piece["id"], pieces[0]["id"]);
             }
             const Json joined = Json::parse(Joined(pieces));
             EXPECT_EQ(joined["subType"], "lastTransactionId");
             EXPECT_EQ(joined["datagramId"], 30);
         }},
        {"chunk with a piece left out", {{"action", "chunk"}, {"pieces", 2}, {"omit", {0}}}, false, 0,
         [](LoopbackClient& client) {
             // Of the pieces 0 and 1 only the second is sent, so the answer can never be
             // completed.
             EXPECT_EQ(Json::parse(client.Receive().text)["idx"], 1);
             EXPECT_EQ(client.Receive(std::chrono::milliseconds(300)).outcome, Outcome::TimedOut);
         }},
        {"push", {{"action", "push"}, {"datagram", {{"datagramId", -1}, {"type", "userMessages"}, {"subType", "newMessage"}}}},
         false, 0,
         [&](LoopbackClient& client) {
             // The pushed datagram arrives ahead of the pong, and its datagramId of -1 matches no
             // request.
             EXPECT_EQ(Json::parse(client.Receive().text)["subType"], "newMessage");
             expectAnswer(client);
         }},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder rowState;
        Json rule = row.rule;
        // A pair is the type and subType joined by a slash, or the type alone where there is no
        // subType. Registration and login have other pairs, so the rule leaves them alone.
        rule["pair"] = row.uploads ? "gameDB/applyTransactions" : "ping";
        RunningBackend backend(rowState.Path(), Json::array({rule}));
        LoopbackClient client(backend.Port());
        const LoggedInPlayer player = RegisterAndLogIn(client);
        ASSERT_FALSE(player.token.empty());
        // Send does not wait for an answer, so the row's check sees everything that arrives, or
        // that nothing does.
        client.Send(row.uploads ? upload(player) : ping);
        row.check(client);
        if (row.uploads) {
            // A new connection, because the close and cut rows have ended the first one. The token
            // is not tied to a connection.
            LoopbackClient after(backend.Port());
            EXPECT_EQ(VersionIn(after.Call(RequestText("gameDB", "getLastTransactionId", 40, Json::object(), player.token))),
                      row.storedAfter);
        }
    }
}

// With the pair "*" requests of all kinds share one count: getConfig is the first of its own pair
// but the second request overall, and fails. The second ping is the third request and is answered.
TEST_F(BackendServerTest, RuleWithAnOccurrenceFiresOnlyOnThatRequestOfItsPair) {
    RunningBackend backend(state.Path(), Json::parse(R"([{"pair": "*", "nth": 2, "action": "error", "code": 500}])"));
    LoopbackClient client(backend.Port());
    EXPECT_EQ(client.Call(RequestText("ping", "", 1))["type"], "pong");
    EXPECT_EQ(client.Call(RequestText("serverConfig", "getConfig", 2, {{"version", "1"}}))["errorCode"], 500);
    EXPECT_EQ(client.Call(RequestText("ping", "", 3))["type"], "pong");
}

TEST(FaultRules, MalformedRulesAreRefusedWithTheirNumber) {
    // Each row breaks one thing, for example nth counting from 0, an error without a code, or a
    // size or delay beyond what is accepted.
    const char* const rows[] = {
        R"({"pair": "ping", "action": "drop"})",
        R"([{"action": "drop"}])",
        R"([{"pair": "ping", "action": "explode"}])",
        R"([{"pair": "ping", "nth": 0, "action": "drop"}])",
        R"([{"pair": "ping", "action": "error"}])",
        R"([{"pair": "ping", "action": "chunk", "pieces": 0}])",
        R"([{"pair": "ping", "action": "garbage", "bytes": 100000000000}])",
        R"([{"pair": "ping", "action": "delay", "seconds": 1e300}])",
        R"([{"pair": "ping", "action": "drop"}, {"pair": "ping", "action": "push", "datagram": 3}])",
    };
    for (const char* row : rows) {
        FaultRules rules;
        std::string error;
        EXPECT_FALSE(rules.Add(Json::parse(row), error)) << row;
        EXPECT_FALSE(error.empty()) << row;
        // Matters most for the last row, whose first rule is good: a list with one bad rule adds
        // none of its rules.
        EXPECT_TRUE(rules.Empty()) << row;
    }
}

}  // namespace
