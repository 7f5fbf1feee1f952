// The backend's side of games accounts: lookups and bindings by ID token, and players seeded with
// their partitions and bindings before a server starts.

#include "backend_service.h"
#include "seed_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "backend_test_support.h"
#include "backend_tool.h"
#include "record_chain.h"
#include "support/scratch_folder.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/transaction_catalogue.h"

namespace {

constexpr std::int64_t StartTime = 1'800'000'000;
const std::string SeededId = "0123456789abcdef0123456789abcdefwxyz";

// Calls the service's Handle directly, with no socket or server thread, so each reply is there
// when the call returns. Time is the `now` field, which moves only when a test changes it, so
// login times can be compared exactly.
class GamesAccountTest : public testing::Test {
protected:
    void SetUp() override { InstallTransactionCatalogue(); }

    void Open() {
        // The old service is released before the new one opens, because a state folder in use by
        // one is refused to another.
        service.reset();
        BackendService::Options options;
        // Reads `now` through the fixture at each call, so a test can advance the clock of a
        // service that is already open.
        options.clock = [this] { return now; };
        std::string error;
        service = BackendService::Open(state.Path(), options, error);
        ASSERT_TRUE(service) << error;
    }
    Json Call(const std::string& request) { return Json::parse(service->Handle(request), nullptr, false); }
    // Gives an empty string when the login is refused, since the reply then has no text under
    // authToken.
    std::string Login(const std::string& userId, const std::string& password) {
        return TextField(Call(RequestText("auth", "loginPassword", 2, {{"userId", userId}, {"password", password}})),
                         "authToken");
    }
    LoggedInPlayer Player() {
        LoggedInPlayer player;
        const Json registered = Call(RequestText("auth", "register", 1, {{"thirdPartyId", nullptr}}));
        player.userId = TextField(registered, "userId");
        player.password = TextField(registered, "password");
        // Logs in right after registering, so the player's last login is the value of `now` at
        // this call.
        player.token = Login(player.userId, player.password);
        return player;
    }
    // Sent without an auth token, since a lookup has to work for someone who has not logged in.
    // Bind sends the player's token, which tells the backend whom to bind.
    Json Lookup(const std::string& idToken) {
        return Call(RequestText("thirdPartyAccounts", "googleLookup", 4, {{"idToken", idToken}}));
    }
    Json Bind(const LoggedInPlayer& player, const std::string& idToken) {
        return Call(RequestText("thirdPartyAccounts", "googleSetReferenceId", 5, {{"idToken", idToken}}, player.token));
    }
    // Runs the seed command in-process: 0 means success, and `errors` receives what it wrote to
    // its error stream. The input file lies in `scratch`, which keeps it out of the state folder
    // under test.
    int Seed(const Json& file, std::string& errors) {
        const std::string path = scratch.File("seed.json");
        std::ofstream(path) << file.dump();
        std::ostringstream out, err;
        const int status = SeedBackendState(state.Path(), path, out, err);
        errors = err.str();
        return status;
    }

    // The service comes last so that it is destroyed first, while the folder it uses and the `now`
    // its clock reads still exist.
    ScratchFolder state;
    ScratchFolder scratch;
    StateFolderEnvironment environment{state.Path()};
    std::int64_t now = StartTime;
    std::unique_ptr<BackendService> service;
};

// A token names the player it was bound to last, with that player's password and latest login;
// an unknown token names nobody.
TEST_F(GamesAccountTest, ALookupNamesThePlayerTheTokenWasBoundToLast) {
    Open();
    const LoggedInPlayer first = Player();
    // Sets the two logins 100 apart, so lastLogin shows which player a lookup found.
    now += 100;
    const LoggedInPlayer second = Player();
    EXPECT_FALSE(Lookup("token")["isKnownUser"].get<bool>());

    ASSERT_EQ(Bind(first, "token")["result"], "ok");
    Json found = Lookup("token");
    EXPECT_TRUE(found["isKnownUser"].get<bool>());
    EXPECT_EQ(found["userId"], first.userId);
    EXPECT_EQ(found["password"], first.password);
    // Still StartTime although the clock stood at StartTime + 100 when the token was bound:
    // binding does not count as a login.
    EXPECT_EQ(found["lastLogin"], StartTime);

    ASSERT_EQ(Bind(second, "token")["result"], "ok");
    found = Lookup("token");
    EXPECT_EQ(found["userId"], second.userId);
    EXPECT_EQ(found["lastLogin"], StartTime + 100);
    EXPECT_EQ(Bind(second, "")["type"], "error");
}

// A seeded player is found by its token and served its partitions as given, at the highest
// version among them, until its first accepted upload.
TEST_F(GamesAccountTest, ASeededPlayerIsServedItsPartitionsUntilItUploads) {
    // The two versions differ on purpose. The player has one last transaction id, so of 40 and 17
    // the higher must be the answer to getLastTransactionId below.
    const std::string towers = R"({"v":{"h":0,"l":40,"u":1},"gameVersion":"1.2","towers":[]})";
    const std::string inventory = R"({"v":{"h":0,"l":17,"u":1},"gameVersion":"1.2"})";
    std::string errors;
    ASSERT_EQ(Seed({{"users",
                     {{{"userId", SeededId},
                       {"password", "seeded-password"},
                       {"supportStaff", true},
                       {"lastLogin", StartTime - 60},
                       {"partitions", {{"tower", towers}, {"inventory", inventory}}}}}},
                    {"bindings", {{"seeded-token", SeededId}}}},
                   errors),
              0)
        << errors;
    // Opened after seeding, since the seed command refuses a folder that a service has open.
    Open();
    const Json found = Lookup("seeded-token");
    EXPECT_EQ(found["userId"], SeededId);
    EXPECT_EQ(found["password"], "seeded-password");
    EXPECT_EQ(found["lastLogin"], StartTime - 60);

    LoggedInPlayer player{SeededId, "seeded-password", Login(SeededId, "seeded-password")};
    ASSERT_FALSE(player.token.empty());
    EXPECT_EQ(Call(RequestText("gameDB", "getLastTransactionId", 3, Json::object(), player.token))["transactionId"]["l"], 40);
    const Json partition =
        Call(RequestText("gameDB", "getUserPartition", 6, {{"userId", SeededId}, {"partitionId", "tower"}}, player.token));
    // Compared as text: the partition travels as a string inside the reply, so its spacing and key
    // order must come back unchanged too.
    EXPECT_EQ(partition["partition"], towers);
    // The seed gave no statistics partition, and asking for it is an error rather than an empty
    // result.
    EXPECT_EQ(Call(RequestText("gameDB", "getUserPartition", 7, {{"userId", SeededId}, {"partitionId", "statistics"}},
                               player.token))["type"],
              "error");

    RecordChain chain;
    // The chain is built without reference to the seeded version 40, yet this first upload must be
    // accepted.
    const Json uploaded = Call(RequestText("gameDB", "applyTransactions", 8,
                                           {{"transactions", UploadPayload({chain.Add(std::make_unique<UpgradeFloorTransaction_v2>(
                                                                 std::string("tower_1"), 2, 1))})}},
                                           player.token));
    ASSERT_EQ(uploaded["subType"], "lastTransactionId") << uploaded.dump();
    // Checks only that the seeded text is no longer served, not what has replaced it.
    EXPECT_NE(Call(RequestText("gameDB", "getUserPartition", 9, {{"userId", SeededId}, {"partitionId", "tower"}},
                               player.token))["partition"],
              towers);
}

// A file that names an unknown player, lacks a password or comes while a server runs writes
// nothing.
TEST_F(GamesAccountTest, ARefusedSeedWritesNothing) {
    // The last row has a known player with a password and fails on its partition alone, a number
    // where text is needed. Nothing may therefore be written until the whole file has been
    // checked.
    const Json bad[] = {
        {{"bindings", {{"token", SeededId}}}},
        {{"users", {{{"userId", SeededId}}}}},
        {{"users", {{{"userId", SeededId}, {"password", "p"}, {"partitions", {{"tower", 5}}}}}}},
    };
    for (const Json& file : bad) {
        SCOPED_TRACE(file.dump());
        std::string errors;
        EXPECT_EQ(Seed(file, errors), 1);
        EXPECT_FALSE(errors.empty());
        EXPECT_FALSE(std::filesystem::exists(state.Path() / "users.json"));
    }
    Open();
    std::string errors;
    // This file would be valid by itself; the open service is the sole reason for the refusal, as
    // the error text confirms.
    EXPECT_EQ(Seed({{"users", {{{"userId", SeededId}, {"password", "p"}}}}}, errors), 1);
    EXPECT_FALSE(Lookup("token")["isKnownUser"].get<bool>());
    EXPECT_NE(errors.find("a server uses"), std::string::npos) << errors;
}

}  // namespace
