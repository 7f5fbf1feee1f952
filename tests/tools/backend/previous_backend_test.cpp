// The previous backend's HTTP side, spoken to with the game's own HTTP client, and the copy of its
// players onto the current side.

#include "previous_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend_test_support.h"
#include "platform/beast_http_client.h"
#include "record_chain.h"
#include "support/scratch_folder.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/transaction_catalogue.h"

namespace {

using namespace std::chrono_literals;

// Gives a test a fresh state folder and one HTTP client. The backend is a local of the test body,
// so it is gone before these members are destroyed and never outlives the folder it writes to.
class PreviousBackendTest : public testing::Test {
protected:
    void SetUp() override { InstallTransactionCatalogue(); }

    // Blocks until the request is done, for up to 1000 polls of 10 ms. That is at least 10 s,
    // twice the default time-out, so the client's own time-out comes first and its failure (status
    // -1) is what the caller sees. A `timeout` near 10 s or more would trip the IsDone expectation
    // instead.
    platform::HttpResponse Post(const RunningBackend& backend, const std::string& path, const platform::FormFields& form,
                                std::chrono::milliseconds timeout = 5s) {
        auto request = http.Post(backend.PreviousUrl() + "/live" + path, std::string(platform::FormContentType),
                                 platform::EncodeForm(form), timeout);
        for (int i = 0; i < 1000 && !request->IsDone(); ++i) std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(request->IsDone());
        return request->Response();
    }
    // Registers and logs in; the account and its session.
    std::tuple<std::string, std::string, std::string> RegisterAndLogIn(const RunningBackend& backend) {
        const Json account = Json::parse(Post(backend, "/Auth", {{"action", "register"}}).body);
        const std::string userId = TextField(account, "userId");
        const std::string password = TextField(account, "password");
        const Json login = Json::parse(
            Post(backend, "/Auth", {{"action", "login_password"}, {"userId", userId}, {"password", password}}).body);
        return {userId, password, TextField(login, "sessionId")};
    }

    ScratchFolder state;
    platform::BeastHttpClient http;
};

// Joins the two signed halves of the id. The low half passes through uint32 because sign extension
// would otherwise fill the high bits: l = -1, h = 0 must give 4294967295, not -1. A body that is
// no JSON object, or has no id, gives -1, which cannot be mistaken for the 0 of a new account.
std::int64_t LatestIn(const std::string& body) {
    const Json json = Json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("latestTransaction")) return -1;
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(json["latestTransaction"]["l"].get<std::int32_t>())) |
           static_cast<std::int64_t>(json["latestTransaction"]["h"].get<std::int32_t>()) << 32;
}

TEST_F(PreviousBackendTest, APlayerLogsInUploadsAndIsCopiedOntoTheCurrentSideWithItsImage) {
    RunningBackend backend(state.Path());
    // The chain starts from an empty database, as the new account does, so the two records carry
    // it from 0 to 2 on both sides.
    RecordChain chain;
    const std::vector<std::string> records{chain.Add(std::make_unique<ClaimTowerTransaction>(std::string("tower_2"))),
                                           chain.Add(std::make_unique<ClaimTowerTransaction>(std::string("tower_3")))};
    const auto [userId, password, session] = RegisterAndLogIn(backend);
    ASSERT_EQ(userId.size(), 36u);
    ASSERT_FALSE(session.empty());

    const platform::HttpResponse unknown = Post(backend, "/GameDB", {{"action", "getLastTransactionId"}, {"sessionId", "nope"}});
    EXPECT_EQ(unknown.status, 401);
    const platform::HttpResponse last = Post(backend, "/GameDB", {{"action", "getLastTransactionId"}, {"sessionId", session}});
    EXPECT_EQ(last.status, 200);
    EXPECT_EQ(LatestIn(last.body), 0);
    EXPECT_TRUE(last.date.has_value());
    const platform::HttpResponse upload = Post(
        backend, "/GameDB",
        {{"action", "applyTransactions"}, {"b64coding", "1"}, {"sessionId", session}, {"transactions", UploadPayload(records)}});
    EXPECT_EQ(upload.status, 200) << upload.body;
    EXPECT_EQ(LatestIn(upload.body), 2);
    // The identical payload goes out again although the server already stands at 2. The answer has
    // to repeat 2: a second apply would raise the number, and a refusal without an id would read
    // as -1.
    const platform::HttpResponse again = Post(
        backend, "/GameDB",
        {{"action", "applyTransactions"}, {"b64coding", "1"}, {"sessionId", session}, {"transactions", UploadPayload(records)}});
    EXPECT_EQ(LatestIn(again.body), 2) << "a batch sent again after a lost answer is recognised";

    // From here the current side is asked, over a socket to the same backend. The wrong password
    // is tried before the good one, while the account has not been copied yet. The number in a
    // RequestText call is the request's id.
    LoopbackClient client(backend.Port());
    ASSERT_TRUE(client.Connected());
    const Json refused = client.Call(RequestText("migration", "copyUser", 1, {{"userId", userId}, {"password", "wrong"}}));
    EXPECT_EQ(refused.value("type", ""), "error");
    const Json copied = client.Call(RequestText("migration", "copyUser", 2, {{"userId", userId}, {"password", password}}));
    EXPECT_EQ(TextField(copied, "result"), "ok") << copied.dump();
    const Json db = client.Call(RequestText("migration", "getDB", 3,
                                            {{"userId", userId}, {"password", password},
                                             {"partitions", {"inventory", "tower", "statistics"}}}));
    ASSERT_EQ(db.value("subType", ""), "dbData") << db.dump();
    EXPECT_EQ(db["transactionId"]["l"], 2);
    ASSERT_EQ(db["partitions"].size(), 3u);
    // Partitions come back in the order they were asked for, so index 1 is the tower one. Its
    // `data` is JSON held as text and needs a second parse.
    const Json towers = Json::parse(db["partitions"][1]["data"].get<std::string>());
    Json expected = Json::parse(chain.Database().Towers().ToJson());
    // The server stamps the partition with its own version, here 2 after the two records. The
    // local copy gets the same stamp, so that the comparison covers the remaining content.
    expected["v"] = {{"h", 0}, {"l", 2}, {"u", 1}};
    EXPECT_EQ(towers, expected);
    // The copy is an account of the current side with the same credentials.
    const Json login = client.Call(RequestText("auth", "loginPassword", 4, {{"userId", userId}, {"password", password}}));
    EXPECT_FALSE(TextField(login, "authToken").empty()) << login.dump();
}

TEST_F(PreviousBackendTest, HttpFaultRulesShapeTheAnswersOfTheActionsTheyName) {
    // `nth` counts the requests of the named pair from 1, and the register and login calls do not
    // add to it. The getDB rule has no `nth` and meets the first such request.
    const Json rules = Json::parse(R"([
        {"pair": "http/getLastTransactionId", "nth": 1, "action": "error", "code": 504, "text": "gateway"},
        {"pair": "http/getLastTransactionId", "nth": 2, "action": "cut"},
        {"pair": "http/getLastTransactionId", "nth": 3, "action": "drop"},
        {"pair": "http/getLastTransactionId", "nth": 4, "action": "delay", "seconds": 0.3},
        {"pair": "migration/getDB", "action": "reply", "datagram": {"type": "migration", "subType": "dbData", "partitions": []}}
    ])");
    RunningBackend backend(state.Path(), rules);
    const auto [userId, password, session] = RegisterAndLogIn(backend);
    // The same form is sent five times below, and its place in that row decides which rule it
    // meets. An extra request in between would shift the later expectations; the fifth finds no
    // rule left and is answered normally.
    const platform::FormFields ask{{"action", "getLastTransactionId"}, {"sessionId", session}};

    const platform::HttpResponse error = Post(backend, "/GameDB", ask);
    EXPECT_EQ(error.status, 504);
    EXPECT_EQ(error.body, "gateway");
    EXPECT_EQ(Post(backend, "/GameDB", ask).status, -1) << "cut";
    // A dropped request gets no answer at all, so the short time-out spares the test the default 5
    // s.
    EXPECT_EQ(Post(backend, "/GameDB", ask, 500ms).status, -1) << "drop, until the client's time-out";
    const auto started = std::chrono::steady_clock::now();
    const platform::HttpResponse delayed = Post(backend, "/GameDB", ask);
    EXPECT_EQ(delayed.status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    EXPECT_EQ(Post(backend, "/GameDB", ask).status, 200);

    LoopbackClient client(backend.Port());
    // The rule's datagram names no id, yet the reply must carry 9, the id of this request. The
    // player was never copied to the current side either, so the reply cannot come from stored
    // partitions.
    const Json reply = client.Call(RequestText("migration", "getDB", 9, {{"userId", userId}, {"password", password},
                                                                         {"partitions", {"inventory"}}}));
    EXPECT_EQ(reply.value("datagramId", 0), 9);
    EXPECT_EQ(reply["partitions"], Json::array()) << "the rule's datagram in place of the handled answer";
}

TEST(FormBodyTest, DecodesPercentEscapesAndRefusesBadOnes) {
    // A plain `+` means a space, in keys as in values, while `%2B` is a real plus sign. Base64
    // text uses `+`, `/` and `=`, so an upload survives the form only when these are escaped, as
    // in the first value.
    const auto values = DecodeFormBody("a=W3s%2B%2Fx%3D%3D&b+c=d+e&empty=");
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->at("a"), "W3s+/x==");
    EXPECT_EQ(values->at("b c"), "d e");
    EXPECT_EQ(values->at("empty"), "");
    // An escape cut short or with digits that are not hex refuses the whole body; no partial
    // result comes back.
    EXPECT_FALSE(DecodeFormBody("a=%2").has_value());
    EXPECT_FALSE(DecodeFormBody("a=%zz").has_value());
}

}  // namespace
