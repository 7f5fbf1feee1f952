/*
 * Calls the backend service directly, request text in and answer text out, with no socket between.
 * The fixture keeps the service on a scratch folder with a clock that reads a member, so a test
 * moves time by changing now and restarts the server by calling Open again. Players are registered
 * and logged in through the same requests a client sends, and their tokens go into the later
 * calls. RecordChain supplies records that follow one another by version and token, which tests
 * send as they are or alter in one place to provoke a refusal.
 */
#include "backend_service.h"
#include "inbox_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "backend_test_support.h"
#include "backend/token_payload.h"
#include "backend_tool.h"
#include "engine/system/base64.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/fault_injecting_file_system.h"
#include "engine/files/file_system.h"
#include "record_chain.h"
#include "support/scratch_folder.h"
#include "token_signer.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/level_and_vip_records.h"
#include "transactions/records/shop_purchase_records.h"
#include "transactions/records/transaction_catalogue.h"

namespace {

// In seconds, like the token lifetime: with 600 seconds to live, a token issued now expires at
// 1'800'000'600.
constexpr std::int64_t StartTime = 1'800'000'000;

// The service on a fresh state folder, with a clock the test moves.
class BackendServiceTest : public testing::Test {
protected:
    void SetUp() override {
        InstallTransactionCatalogue();
        Open();
    }

    // Also serves as a restart in the middle of a test: what the new service knows comes from the
    // folder.
    void Open() {
        // The old service has to go first, since a folder that is still being served is refused.
        // Assigning the new one over it would open the second while the first still runs.
        service.reset();
        BackendService::Options options;
        options.tokenLifetimeSeconds = 600;
        // Reads now at each call, so a test can move time without reopening the service.
        options.clock = [this] { return now; };
        std::string error;
        service = BackendService::Open(state.Path(), options, error);
        ASSERT_TRUE(service) << error;
    }

    // Fits requests that are answered. One-way reports return an empty string, which would become
    // a discarded value here, so their test calls Handle itself.
    Json Call(const std::string& request) { return Json::parse(service->Handle(request), nullptr, false); }

    // Each call makes a separate player, since the server hands out the id and password.
    LoggedInPlayer Player() {
        LoggedInPlayer player;
        const Json registered = Call(RequestText("auth", "register", 1, {{"thirdPartyId", nullptr}}));
        player.userId = TextField(registered, "userId");
        player.password = TextField(registered, "password");
        const Json login =
            Call(RequestText("auth", "loginPassword", 2, {{"userId", player.userId}, {"password", player.password}}));
        player.token = TextField(login, "authToken");
        return player;
    }

    // Takes the payload already encoded, so that a test can also send text that is no valid
    // payload.
    Json Upload(const LoggedInPlayer& player, const std::string& payload, std::int32_t id = 7) {
        return Call(RequestText("gameDB", "applyTransactions", id, {{"transactions", payload}}, player.token));
    }

    // Asks through the service, so the player's token must still be valid at the current now. Only
    // the low part of the id is read, which is enough for the few records used here.
    std::uint64_t ServerVersion(const LoggedInPlayer& player) {
        const Json reply = Call(RequestText("gameDB", "getLastTransactionId", 3, Json::object(), player.token));
        return static_cast<std::uint64_t>(reply["transactionId"]["l"].get<std::int32_t>());
    }

    ScratchFolder state;
    // Members are built in this order and destroyed in reverse: the folder exists before the
    // environment uses its path, and the service goes before both.
    StateFolderEnvironment environment{state.Path()};
    std::int64_t now = StartTime;
    std::unique_ptr<BackendService> service;
};

// The level is the one thing that varies, so two records for the same version can be made to
// differ by it.
std::unique_ptr<ITransaction> Upgrade(std::int32_t level) {
    return std::make_unique<UpgradeFloorTransaction_v2>(std::string("tower_1"), 2, level);
}

TEST_F(BackendServiceTest, RegistrationIssuesAGuidAUrlSafePasswordAndTheShortHandle) {
    const Json registered = Call(RequestText("auth", "register", 5, {{"thirdPartyId", nullptr}}));
    EXPECT_EQ(registered["datagramId"], 5);
    const std::string userId = TextField(registered, "userId");
    // The text form of a GUID: 32 hexadecimal digits and four hyphens.
    ASSERT_EQ(userId.size(), 36u);
    const std::string password = TextField(registered, "password");
    EXPECT_GE(password.size(), 32u);
    EXPECT_EQ(password.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    EXPECT_EQ(TextField(registered, "handle"), ShortHandle(userId));
    // Here the last eight characters, cdefwxyz, are put in upper case and split in the middle.
    EXPECT_EQ(ShortHandle("0123456789abcdef0123456789abcdefwxyz"), "CDEF-WXYZ");

    // The passwords and the signing key are for the server's owner only.
    for (const char* secret : {"users.json", "signing.key"}) {
        const auto permissions = std::filesystem::status(state.File(secret)).permissions();
        // Masks out the owner's bits; a single bit left for the group or for others fails the
        // check.
        EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none)
            << secret;
    }

    const Json wrongPassword =
        Call(RequestText("auth", "loginPassword", 6, {{"userId", userId}, {"password", password + "x"}}));
    EXPECT_EQ(wrongPassword["type"], "error");
    // A wrong password is a 400 like other bad requests. The 401 is kept for tokens, as the next
    // test shows.
    EXPECT_EQ(wrongPassword["errorCode"], 400);
    EXPECT_EQ(wrongPassword["datagramId"], 6);
}

TEST_F(BackendServiceTest, TokenCarriesUserAndExpiryAndOnlyAValidOneIsAccepted) {
    const LoggedInPlayer player = Player();
    ASSERT_FALSE(player.token.empty());
    const auto payload = TokenPayload::Decode(player.token);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->userId, player.userId);
    EXPECT_EQ(payload->exp, StartTime + 600);
    // The middle part is URL-safe Base64 without padding.
    const std::string middle = player.token.substr(player.token.find('.') + 1,
                                                   player.token.rfind('.') - player.token.find('.') - 1);
    EXPECT_EQ(middle.find_first_of("+/="), std::string::npos);

    // Its token names the right user and expiry, so nothing but the signature can get it refused.
    const TokenSigner otherKey(std::vector<std::uint8_t>(32, 7));
    std::string tampered = player.token;
    // The last character belongs to the signature. Choosing between A and B makes sure that it
    // really changes, even if it was an A already.
    tampered.back() = tampered.back() == 'A' ? 'B' : 'A';
    const struct {
        const char* name;
        std::optional<std::string> token;
        std::int64_t at;
    } rows[] = {
        {"no token", std::nullopt, StartTime},
        {"not a token", std::string("abc"), StartTime},
        {"changed signature", tampered, StartTime},
        {"signed by another key", otherKey.Issue(player.userId, StartTime + 600), StartTime},
        {"expired", player.token, StartTime + 600},
    };
    for (const auto& row : rows) {
        // The last row moves the clock to exactly the expiry time with an otherwise good token.
        now = row.at;
        const Json reply = Call(RequestText("gameDB", "getLastTransactionId", 9, Json::object(), row.token));
        EXPECT_EQ(reply["type"], "error") << row.name;
        EXPECT_EQ(reply["errorCode"], 401) << row.name;
        EXPECT_EQ(reply["datagramId"], 9) << row.name;
    }
    // A token holds while now is below its expiry: accepted after 599 seconds, refused above at
    // exactly 600. This also turns the clock back after the table's last row.
    now = StartTime + 599;
    EXPECT_EQ(Call(RequestText("gameDB", "getLastTransactionId", 9, Json::object(), player.token))["subType"],
              "lastTransactionId");
}

TEST_F(BackendServiceTest, EveryRefusalNamesItsKeywordAndKeepsTheBatchsValidBeginning) {
    const LoggedInPlayer player = Player();
    RecordChain chain;
    const std::string first = chain.Add(Upgrade(1));
    // Taken between the two records, because the chain's token moves on with each one. The
    // purchase below needs the token that follows the first record.
    const NullableString tokenAfterFirst = chain.Database().SequenceToken();
    const std::string second = chain.Add(Upgrade(2));
    // Puts the image at version 1, the point from which each row's record is judged.
    ASSERT_EQ(Upload(player, UploadPayload({first}))["subType"], "lastTransactionId");

    // A separate history whose first record has the same version as the stored one but level 5
    // instead of 1.
    RecordChain otherHistory;
    const std::string otherFirst = otherHistory.Add(Upgrade(5));
    // This and the next three are copies of the good second record with one field changed or
    // removed, so each row has a single reason to be refused.
    Json wrongToken = Json::parse(second);
    wrongToken["preTok"] = "AAAAAAAAAAAA";
    Json farAhead = Json::parse(second);
    farAhead["db"] = {{"h", 0}, {"l", 5}, {"u", 1}};
    Json unknownType = Json::parse(second);
    unknownType["cmd"] = 9999;
    Json missingField = Json::parse(second);
    missingField.erase("lv");
    auto purchase = std::make_unique<PurchaseItemTransaction>(ItemTypes::Boost_x2_1h, 1, 50);
    // A record carries the version it is applied to, so the one after a single record has 1. With
    // the version and token right, only the purchase's own precondition can fail.
    purchase->SetDBVersion(1);
    purchase->SetPreviousToken(tokenAfterFirst);
    const std::string unaffordable = purchase->ToJson();

    const struct {
        const char* name;
        std::string payload;
        const char* keyword;
    } rows[] = {
        {"a version ahead of the image", UploadPayload({farAhead.dump()}), "ERR_UNEXPECTED_TRANSACTION_ID"},
        {"a resent version that differs", UploadPayload({otherFirst}), "ERR_UNEXPECTED_TRANSACTION_ID"},
        {"a token that does not follow", UploadPayload({wrongToken.dump()}), "ERR_UNEXPECTED_SEQUENCE_TOKEN"},
        {"no Base64", "%%%", "Cannot parse transactions"},
        {"Base64 of no JSON array", UploadPayload({}) + "e30=", "Cannot parse transactions"},
        {"a record missing a field", UploadPayload({missingField.dump()}), "Cannot parse transactions"},
        {"an unknown type id", UploadPayload({unknownType.dump()}), "ERR_UNKNOWN_CMD"},
        {"a precondition that fails", UploadPayload({unaffordable}), "ERR_VALIDATION"},
    };
    for (const auto& row : rows) {
        const Json reply = Upload(player, row.payload, 11);
        EXPECT_EQ(reply["type"], "error") << row.name;
        EXPECT_EQ(reply["errorCode"], 400) << row.name;
        EXPECT_EQ(reply["datagramId"], 11) << row.name;
        // rfind with position 0 looks at the beginning only, so the text must start with the
        // keyword; what follows it is free.
        EXPECT_EQ(TextField(reply, "errorText").rfind(row.keyword, 0), 0u) << row.name << ": " << reply.dump();
        // A refused record leaves the image at version 1, so each row starts from the same state.
        EXPECT_EQ(ServerVersion(player), 1u) << row.name;
    }

    // The records before a refused one stay, on disk too.
    const std::string third = chain.Add(Upgrade(3));
    Json brokenFourth = Json::parse(chain.Add(Upgrade(4)));
    brokenFourth["cmd"] = 9999;
    // The image is at 1: the first record is skipped as already stored, the second and third are
    // applied, and the fourth is refused. The answer is an error, yet the version is now 3.
    const Json reply = Upload(player, UploadPayload({first, second, third, brokenFourth.dump()}));
    EXPECT_EQ(TextField(reply, "errorText").rfind("ERR_UNKNOWN_CMD", 0), 0u);
    // Reopened before the version is read, so the 3 has to come from disk.
    Open();
    EXPECT_EQ(ServerVersion(player), 3u);
}

TEST_F(BackendServiceTest, BatchSentAgainAfterALostAnswerIsSkippedAndContinued) {
    const LoggedInPlayer player = Player();
    RecordChain chain;
    std::vector<std::string> records;
    for (int level = 1; level <= 4; ++level) records.push_back(chain.Add(Upgrade(level)));

    ASSERT_EQ(Upload(player, UploadPayload({records[0], records[1]}))["transactionId"]["l"], 2);
    // The first two records are known already and are skipped, the other two are applied, and the
    // answer gives version 4.
    const Json again = Upload(player, UploadPayload(records));
    EXPECT_EQ(again["subType"], "lastTransactionId");
    EXPECT_EQ(again["transactionId"]["l"], 4);
    // Sending a batch that is stored in full changes nothing and still answers with the current
    // version, so a client may repeat it.
    EXPECT_EQ(Upload(player, UploadPayload(records))["transactionId"]["l"], 4);
}

TEST_F(BackendServiceTest, UnreadableDatagramsGetAnErrorDatagramWithTheirId) {
    const LoggedInPlayer player = Player();
    const struct {
        const char* name;
        std::string text;
        // The id the error must carry: the request's own where it can be read, and -1 where the
        // text is no JSON object or its datagramId is no number.
        std::int32_t id;
    } rows[] = {
        {"no JSON", "{not json", -1},
        {"no object", "[1,2]", -1},
        {"a field of the wrong type", R"({"datagramId":"four","type":"ping"})", -1},
        {"no type", R"({"datagramId":4})", 4},
        {"an unknown pair", RequestText("gameDB", "dropEverything", 4), 4},
        {"a class field of the wrong type", RequestText("gameDB", "applyTransactions", 4, {{"transactions", 12}}, player.token), 4},
        {"a pair the server does not serve", RequestText("userMessages", "newMessage", 4, Json::object(), player.token), 4},
    };
    for (const auto& row : rows) {
        const Json reply = Call(row.text);
        EXPECT_EQ(reply["type"], "error") << row.name;
        EXPECT_EQ(reply["errorCode"], 400) << row.name;
        EXPECT_EQ(reply["datagramId"], row.id) << row.name;
    }
    // The refused upload among the rows left nothing behind.
    EXPECT_EQ(ServerVersion(player), 0u);
}

TEST_F(BackendServiceTest, InboxPagesNewestFirstHidesAndKeepsEachPlayersOwn) {
    const LoggedInPlayer reader = Player();
    const LoggedInPlayer writer = Player();
    // Two full pages and three messages more, so the list has to be followed over two cursors to a
    // page that is only partly filled.
    const std::size_t posted = 2 * InboxStore::PageSize + 3;
    for (std::size_t n = 0; n < posted; ++n) {
        // Gives each message its own second, which the strict order check below relies on. The
        // posts together must stay within the tokens' 600 seconds.
        ++now;
        const Json reply = Call(RequestText("userMessages", "post", 5,
                                            {{"receiverId", reader.userId}, {"messageType", "note"}, {"messageData", "AQID"}},
                                            writer.token));
        ASSERT_EQ(reply["subType"], "postResult") << reply.dump();
    }
    // A null cursor starts at the newest message, and a null userId means the inbox of the token's
    // owner.
    const auto page = [&](const LoggedInPlayer& player, const Json& cursor) {
        return Call(RequestText("userMessages", "list", 6, {{"userId", nullptr}, {"nextMessageId", cursor}}, player.token));
    };
    std::vector<Json> listed;
    Json cursor = nullptr;
    // The bound ends the loop if the cursor never does; three pages are expected.
    for (int pages = 0; pages < 10; ++pages) {
        const Json reply = page(reader, cursor);
        ASSERT_EQ(reply["subType"], "listResult") << reply.dump();
        EXPECT_LE(reply["messages"].size(), InboxStore::PageSize);
        for (const Json& message : reply["messages"]) listed.push_back(message);
        cursor = reply["nextMessageId"];
        // The last page has a null or an empty cursor; either ends the list.
        if (!cursor.is_string() || cursor.get<std::string>().empty()) break;
    }
    ASSERT_EQ(listed.size(), posted);
    // Strictly falling times also rule out a message listed twice where two pages meet; with the
    // right count above, none is lost either.
    for (std::size_t i = 1; i < listed.size(); ++i) EXPECT_GT(listed[i - 1]["timestamp"], listed[i]["timestamp"]);
    EXPECT_EQ(listed[0]["sender"], writer.userId) << "a player's post carries that player's id";
    EXPECT_EQ(listed[0]["state"], "new");
    EXPECT_EQ(listed[0]["data"], "AQID");

    const std::string hidden = listed[0]["messageId"];
    EXPECT_EQ(Call(RequestText("userMessages", "hide", 7, {{"messageId", hidden}}, reader.token))["subType"], "hideResult");
    // The hidden message was the newest, so the first page must now begin with another one.
    EXPECT_NE(page(reader, nullptr)["messages"][0]["messageId"], hidden);
    // The writer's inbox is empty, the reader's survives a restart, and refusals name what is wrong.
    EXPECT_TRUE(page(writer, nullptr)["messages"].empty());
    Open();
    // Hiding one leaves two pages and two messages, so the first page is still full.
    EXPECT_EQ(page(reader, nullptr)["messages"].size(), InboxStore::PageSize);
    const struct {
        const char* name;
        std::string request;
    } refusals[] = {
        {"an unknown cursor", RequestText("userMessages", "list", 8, {{"nextMessageId", "nothing-here"}}, reader.token)},
        {"another user's inbox", RequestText("userMessages", "list", 8, {{"userId", writer.userId}}, reader.token)},
        {"hiding another's message", RequestText("userMessages", "hide", 8, {{"messageId", hidden}}, writer.token)},
        {"a post to nobody", RequestText("userMessages", "post", 8, {{"receiverId", "nobody"}}, writer.token)},
    };
    for (const auto& row : refusals) {
        const Json reply = Call(row.request);
        EXPECT_EQ(reply["type"], "error") << row.name;
        EXPECT_EQ(reply["errorCode"], 400) << row.name;
    }
}

TEST_F(BackendServiceTest, FailedImageWriteAnswers500AndReportsNoVersionItDidNotStore) {
    const LoggedInPlayer player = Player();
    RecordChain chain;
    const std::string first = chain.Add(Upgrade(1));
    // Put in place after the player is registered, so the writes of the registration do not count
    // and the first write to fail belongs to the upload.
    auto files = std::make_shared<engine::FaultInjectingFileSystem>(std::make_shared<engine::DiskFileSystem>(state.Path()));
    engine::SetFiles(files);
    files->FailWriteCall(1);

    const Json refused = Upload(player, UploadPayload({first}));
    EXPECT_EQ(refused["type"], "error");
    EXPECT_EQ(refused["errorCode"], 500);
    // The record must not stay in the image held in memory either, or the server would report a
    // version that a restart loses.
    EXPECT_EQ(ServerVersion(player), 0u);

    // The same record is taken on the second try: the failed write left the player where the
    // record still fits.
    const Json accepted = Upload(player, UploadPayload({first}));
    EXPECT_EQ(accepted["transactionId"]["l"], 1);
    // The plain file system returns before the restart, so the version is read from what really
    // reached the disk.
    engine::SetFiles(std::make_shared<engine::DiskFileSystem>(state.Path()));
    Open();
    EXPECT_EQ(ServerVersion(player), 1u);
}

TEST_F(BackendServiceTest, ConfigurationComesFromTheEditableFileInTheRecordsBinaryForm) {
    const Json reply = Call(RequestText("serverConfig", "getConfig", 8, {{"version", "1.0"}}));
    ASSERT_EQ(reply["subType"], "getConfigResult") << reply.dump();
    const auto payload = engine::Base64Decode(reply["config"]["payload"].get<std::string>());
    ASSERT_TRUE(payload);
    // Config version 1; A/B definition version 1 with one entry (version 1, "gameplay_v22_ref",
    // 1 ticket); value collection version 1 with no values; no overrides.
    const std::string group = "gameplay_v22_ref";
    // The group's name is written as its length, 16 here, in four bytes with the lowest first, and
    // then its characters without a terminator.
    std::vector<std::uint8_t> expected = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1,
                                          static_cast<std::uint8_t>(group.size()), 0, 0, 0};
    expected.insert(expected.end(), group.begin(), group.end());
    for (const std::uint8_t byte : {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) expected.push_back(byte);
    EXPECT_EQ(*payload, expected);

    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the request. The running service notices the change without a restart.
    std::ofstream(state.File("config.json")) << R"({"id": "x", "abTests": "none"})";
    const Json broken = Call(RequestText("serverConfig", "getConfig", 9, {{"version", "1.0"}}));
    // A 500, not a 400: the request is the same good one as before, and the fault lies in the
    // server's own file.
    EXPECT_EQ(broken["errorCode"], 500);
}

TEST_F(BackendServiceTest, ASecondServerOnTheSameStateIsRefused) {
    std::string error;
    // The fixture's service has the folder open at this point, so this second Open must give
    // nothing back and say why in the error.
    EXPECT_FALSE(BackendService::Open(state.Path(), {}, error));
    EXPECT_NE(error.find("another server"), std::string::npos);
}

// Reports are one-way: a kept one gets no answer, a refused one an error the client can act on
// (the log stream stops on it). Their ids name files, and the stream's token never authenticates.
TEST_F(BackendServiceTest, ReportsAreKeptSilentlyAndRefusedWithAnErrorWhenTheyCannotBeFiled) {
    const LoggedInPlayer player = Player();
    const auto push = [&] {
        std::string problem;
        const auto text = service->LogStreamPush(player.userId, false, problem);
        // A failed push is reported with its problem, and the empty object below lets the lambda
        // finish without reading an empty optional.
        EXPECT_TRUE(text) << problem;
        return Json::parse(text.value_or("{}"));
    };
    // This token takes the place of a login for the log requests, which carry no auth token.
    const std::string recipient = TextField(push(), "recipientToken");
    ASSERT_FALSE(recipient.empty());
    const Json entry = {{"ts", 1}, {"ty", 3}, {"log", "line"}, {"st", ""}};

    // Handle is called directly because the expected answer is no text at all, which is not JSON.
    EXPECT_EQ(service->Handle(RequestText("telemetry", "batch", 3, {{"zvid", "ZV_ab12"}, {"time", 5}, {"payload", "[]"}})), "");
    EXPECT_EQ(service->Handle(RequestText("logs", "sendEngineLogs", 4, {{"messageToken", recipient}, {"logs", {entry}}})), "");

    const struct {
        const char* label;
        std::string request;
        const char* text;
    } refused[] = {
        {"zvid leading out of the folder",
         RequestText("telemetry", "batch", 5, {{"zvid", "../users"}, {"time", 5}, {"payload", "[]"}}), "plain zvid"},
        {"no zvid", RequestText("telemetry", "batch", 6, {{"zvid", nullptr}, {"time", 5}, {"payload", "[]"}}), "plain zvid"},
        {"payload no array", RequestText("telemetry", "batch", 7, {{"zvid", "ZV_ab12"}, {"time", 5}, {"payload", "{}"}}),
         "Cannot parse payload"},
        {"auth token as recipient",
         RequestText("logs", "sendEngineLogs", 8, {{"messageToken", player.token}, {"logs", {entry}}}), "message token"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        const Json answer = Call(c.request);
        EXPECT_EQ(answer["type"], "error");
        EXPECT_EQ(answer["errorCode"], 400);
        EXPECT_NE(TextField(answer, "errorText").find(c.text), std::string::npos) << answer.dump();
    }
    // The other direction of the table's last row: there an auth token fails as a stream token
    // with 400, here the stream token fails as an auth token with 401.
    const Json withStreamToken = Call(RequestText("gameDB", "getLastTransactionId", 9, Json::object(), recipient));
    EXPECT_EQ(withStreamToken["errorCode"], 401);

    // One second past the lifetime, so the token that worked above is now refused.
    now += UserReports::streamTokenSeconds + 1;
    EXPECT_EQ(Call(RequestText("logs", "sendEngineLogs", 10, {{"messageToken", recipient}, {"logs", {entry}}}))["errorCode"], 400)
        << "a stream's token expires";

    // Reads the files without the service. Logs are looked up by the player's id, telemetry by the
    // zvid it was sent with.
    const auto reports = UserReports::Read(state.Path(), player.userId, std::string("ZV_ab12"));
    ASSERT_TRUE(reports);
    // The payload came as the text "[]" and is kept as a parsed array beside its time. A single
    // element also shows that the refused batch with the same zvid was not filed.
    EXPECT_EQ((*reports)["telemetry"], Json::parse(R"([{"time":5,"messages":[]}])"));
    // One entry only, so the log sent with the expired token was not added.
    EXPECT_EQ((*reports)["logs"], Json::array({entry}));
    // The zvid "../users" must not turn into a path that climbs out and leaves a file beside the
    // state folder.
    EXPECT_FALSE(std::filesystem::exists(state.Path().parent_path() / "users.telemetry.json"));
}

}  // namespace
