/*
 * Drives the third-party account service and the migration service against a scripted backend and
 * checks both the requests they send and what they report back. A test calls the service, steps
 * frames until the request is out, answers that datagram on the latest connection and steps again
 * so that the reply is handled. Results arrive through a callback for the account service and
 * through subscribed events for the migration service. The fixtures share one transport, its log
 * and a token provider, and requests from earlier cases of a test stay in the sent list, so the
 * cases look at the last entry or at a change in the count.
 */
#include "backend/kestrel_v2_migration_service.h"
#include "backend/kestrel_v2_third_party_account_service.h"

#include "backend/backend_service_fixture.h"

namespace {

class AccountServicesTest : public BackendServiceTest {
protected:
    AccountServicesTest() {
        // With a token at hand, a null authToken in a request shows that the service left it out
        // on purpose and not for want of one.
        tokens.token = "h.p.s";
        service->SetAuthTokenProvider(&tokens);
    }
    // The provider is a member of this class and is destroyed before the base fixture's service.
    // Detaching it first keeps the service from holding a pointer to a dead object.
    ~AccountServicesTest() override { service->SetAuthTokenProvider(nullptr); }

    FakeTokenProvider tokens;
};

class GamesAccountTest : public AccountServicesTest {
protected:
    KestrelV2ThirdPartyAccountService accounts{*service};
};

TEST_F(GamesAccountTest, ALookupWithoutTheMigrationStepSendsOneRequestAndAnswersByTheReplyClass) {
    const struct {
        const char* label;
        OrderedJson reply;
        // The expected callback flag, and also whether a result datagram comes with it.
        bool found;
    } cases[] = {
        {"known user",
         {{"type", "thirdPartyAccounts"}, {"subType", "lookupResult"}, {"isKnownUser", true}, {"userId", "u-2"},
          {"password", "pw"}, {"lastLogin", 1700000000}},
         true},
        {"error", {{"type", "error"}, {"errorCode", 500}, {"errorText", "boom"}}, false},
        {"other class", {{"type", "thirdPartyAccounts"}, {"subType", "setReferenceIdResult"}, {"result", "ok"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The sent list keeps the requests of earlier cases, so the new one is recognised by the
        // count growing by exactly one.
        const std::size_t before = SentOf("thirdPartyAccounts", "googleLookup").size();
        // Empty means the callback has not run, which a plain bool could not tell apart from a
        // lookup that found nothing.
        std::optional<bool> found;
        std::optional<TPALookupResultDatagram> result;
        accounts.LookupGoogleIdToken("gid", [&](bool ok, const std::optional<TPALookupResultDatagram>& reply) {
            found = ok;
            result = reply;
        });
        // The transport holds the pair for a while after an error reply.
        for (int frame = 0; frame < 60 && SentOf("thirdPartyAccounts", "googleLookup").size() == before; ++frame) {
            StepWithPongs(0.5);
        }
        const auto sent = SentOf("thirdPartyAccounts", "googleLookup");
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_TRUE(SentOf("migration", "copyGoogleUser").empty());
        // The datagram id varies from request to request and is copied from the sent one; all the
        // rest must match to the character, including the order of the keys.
        EXPECT_EQ(sent.back().dump(), R"({"datagramId":)" + sent.back()["datagramId"].dump() +
                                          R"(,"type":"thirdPartyAccounts","subType":"googleLookup","errorText":"","errorCode":-1,"authToken":null,"idToken":"gid"})");
        Answer(sent.back(), c.reply, backend.ConnectionCount() - 1);
        StepWithPongs(0.5);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, c.found);
        EXPECT_EQ(result.has_value(), c.found);
        if (c.found) EXPECT_EQ(result->userId, "u-2");
    }
    EXPECT_TRUE(logs.Contains("Skipping Google Account migration"));
}

TEST_F(GamesAccountTest, TheBindingSucceedsOnlyOnAnOkResult) {
    const struct {
        const char* label;
        OrderedJson reply;
        bool bound;
    } cases[] = {
        {"ok", {{"type", "thirdPartyAccounts"}, {"subType", "setReferenceIdResult"}, {"result", "ok"}}, true},
        {"failed", {{"type", "thirdPartyAccounts"}, {"subType", "setReferenceIdResult"}, {"result", "failed"}}, false},
        {"empty", {{"type", "thirdPartyAccounts"}, {"subType", "setReferenceIdResult"}, {"result", ""}}, false},
        {"error", {{"type", "error"}, {"errorCode", 400}, {"errorText", "no"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Made anew for each case, so an answer from the case before can't stand in for a missing
        // one.
        std::optional<bool> bound;
        accounts.AssignGoogleAccount("gid", [&](bool ok) { bound = ok; });
        StepWithPongs(10);
        const auto sent = SentOf("thirdPartyAccounts", "googleSetReferenceId");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()["authToken"], "h.p.s") << "the only authenticated request of these services";
        Answer(sent.back(), c.reply, backend.ConnectionCount() - 1);
        StepWithPongs(0.5);
        ASSERT_TRUE(bound.has_value());
        EXPECT_EQ(*bound, c.bound);
    }
}

TEST_F(GamesAccountTest, WithTheMigrationStepTheCopyRepeatsAfterTheErrorDelayAndTheLookupWaitsForOk) {
    accounts.SetAccountMigrationActive(true);
    bool answered = false;
    accounts.LookupGoogleIdToken("gid", [&](bool, const std::optional<TPALookupResultDatagram>&) { answered = true; });
    StepWithPongs(0.5);
    ASSERT_EQ(SentOf("migration", "copyGoogleUser").size(), 1u);
    // The copy goes out without the token although the provider has one.
    EXPECT_EQ(SentOf("migration", "copyGoogleUser")[0]["authToken"], nullptr);

    AnswerLast("migration", "copyGoogleUser", {{"type", "error"}, {"errorCode", 500}, {"errorText", "busy"}});
    StepWithPongs(4);
    EXPECT_EQ(SentOf("migration", "copyGoogleUser").size(), 1u) << "the transport holds the pair after an error";
    // Together with the 4 seconds before, 6 seconds have passed since the error, so the repeat is
    // due somewhere between these two checks.
    StepWithPongs(2);
    ASSERT_EQ(SentOf("migration", "copyGoogleUser").size(), 2u);
    EXPECT_TRUE(SentOf("thirdPartyAccounts", "googleLookup").empty());

    // The id -1 belongs to no request: this is a message the server sends on its own, and it must
    // not count as the answer to the running copy.
    backend.Latest().Push(OrderedJson{{"datagramId", -1}, {"type", "migration"}, {"subType", "copyGoogleUserStateUpdate"},
                                      {"text", "copying towers"}}
                              .dump());
    StepWithPongs(0.5);
    EXPECT_TRUE(logs.Contains("Google Account Migration update: copying towers"));
    // Answers the second copy, the last one sent; the first has already had its error.
    AnswerLast("migration", "copyGoogleUser", {{"type", "migration"}, {"subType", "copyGoogleUserResult"}, {"result", "ok"}});
    StepWithPongs(0.5);
    EXPECT_TRUE(logs.Contains("Google Account migration completed."));
    ASSERT_EQ(SentOf("thirdPartyAccounts", "googleLookup").size(), 1u);
    // The finished copy merely lets the lookup go out. The caller hears nothing until the lookup
    // itself is answered.
    EXPECT_FALSE(answered);

    // The progress pushes are listened to only while a copy runs.
    backend.Latest().Push(OrderedJson{{"datagramId", -1}, {"type", "migration"}, {"subType", "copyGoogleUserStateUpdate"},
                                      {"text", "late"}}
                              .dump());
    StepWithPongs(0.5);
    EXPECT_FALSE(logs.Contains("Google Account Migration update: late"));
}

// A copy that the server answers without an error, but not with "ok", is not repeated at once:
// the transport spaces only error replies, and a confused server must not make the client send
// in a loop.
TEST_F(GamesAccountTest, ACopyAnsweredWithoutOkOrAnErrorRepeatsAfterFiveSeconds) {
    const OrderedJson replies[] = {
        {{"type", "migration"}, {"subType", "copyGoogleUserResult"}, {"result", "failed"}},
        {{"type", "migration"}, {"subType", "dbData"}},
    };
    accounts.SetAccountMigrationActive(true);
    accounts.LookupGoogleIdToken("gid", [](bool, const std::optional<TPALookupResultDatagram>&) {});
    StepWithPongs(0.5);
    // The first copy is already out when the loop begins.
    std::size_t copies = 1;
    for (const OrderedJson& reply : replies) {
        SCOPED_TRACE(reply.dump());
        ASSERT_EQ(SentOf("migration", "copyGoogleUser").size(), copies);
        AnswerLast("migration", "copyGoogleUser", reply);
        StepWithPongs(4.5);
        EXPECT_EQ(SentOf("migration", "copyGoogleUser").size(), copies);
        StepWithPongs(1);
        // At 4.5 seconds nothing new was sent; at 5.5 the repeat is there. Raising the count here,
        // to 2 and then 3, also makes this repeat the request that the next round answers.
        EXPECT_EQ(SentOf("migration", "copyGoogleUser").size(), ++copies);
    }
    EXPECT_TRUE(SentOf("thirdPartyAccounts", "googleLookup").empty());
}

// Writes each event of the service into one list as text, so a test can compare the whole list and
// notice an extra or missing event as well as a wrong one.
class MigrationTest : public AccountServicesTest {
protected:
    MigrationTest() {
        subscriptions.push_back(migration.MigrationCompleted.Subscribe(engine::Action::Lambda([this] { events.push_back("completed"); })));
        subscriptions.push_back(migration.MigrationFailed.Subscribe(engine::Delegate<void(const std::string&)>::Lambda(
            [this](const std::string& text) { events.push_back("failed: " + text); })));
        subscriptions.push_back(migration.StatusUpdated.Subscribe(engine::Delegate<void(const std::string&)>::Lambda(
            [this](const std::string& text) { events.push_back("status: " + text); })));
        subscriptions.push_back(migration.DBRetrieved.Subscribe(engine::Delegate<void(const MigrationDBDataDatagram&)>::Lambda(
            [this](const MigrationDBDataDatagram& data) {
                // A reply with id 42 and first partition Towers becomes "db: 42 Towers". Reading
                // partition 0 throws if the list is empty.
                events.push_back("db: " + std::to_string(data.transactionId.ULongValue()) + " " +
                                 data.partitions.at(0).partitionId.value_or(""));
            })));
        subscriptions.push_back(migration.DBRetrievalFailed.Subscribe(engine::Delegate<void(const std::string&)>::Lambda(
            [this](const std::string& text) { events.push_back("db failed: " + text); })));
    }

    KestrelV2MigrationService migration{*service};
    std::vector<std::string> events;
    // Declared last and so destroyed first, while the service and the event list that the handlers
    // write to still exist.
    std::vector<engine::Subscription> subscriptions;
};

// Unlike the copy inside the account lookup, this one takes a result of "failed" as completed. A
// reply of another subtype carries no error text and is reported as "Unknown Error".
TEST_F(MigrationTest, TheCopyCompletesOnAnyResultTextAndFailsWithTheErrorText) {
    const struct {
        OrderedJson reply;
        const char* event;
    } cases[] = {
        {{{"type", "migration"}, {"subType", "copyUserResult"}, {"result", "failed"}}, "completed"},
        {{{"type", "migration"}, {"subType", "copyUserResult"}, {"result", "ok"}}, "completed"},
        {{{"type", "error"}, {"errorCode", 401}, {"errorText", "Wrong password"}}, "failed: Wrong password"},
        {{{"type", "migration"}, {"subType", "dbData"}}, "failed: Unknown Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        events.clear();
        migration.CopyUser("old", "pw");
        // Ten seconds outlast the transport's hold after an error reply, which the case following
        // "Wrong password" would otherwise run into.
        StepWithPongs(10);
        const auto sent = SentOf("migration", "copyUser");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().dump(), R"({"datagramId":)" + sent.back()["datagramId"].dump() +
                                          R"(,"type":"migration","subType":"copyUser","errorText":"","errorCode":-1,"authToken":null,"userId":"old","password":"pw"})");
        Answer(sent.back(), c.reply, backend.ConnectionCount() - 1);
        StepWithPongs(0.5);
        EXPECT_EQ(events, std::vector<std::string>{c.event});
    }
    events.clear();
    // No copy is running at this point, as the last one has failed, yet the progress text is still
    // passed on.
    backend.Latest().Push(
        OrderedJson{{"datagramId", -1}, {"type", "migration"}, {"subType", "copyUserStateUpdate"}, {"text", "50%"}}.dump());
    StepWithPongs(0.5);
    EXPECT_EQ(events, std::vector<std::string>{"status: 50%"});
}

TEST_F(MigrationTest, TheDatabaseArrivesWithItsPartitionsOrTheRetrievalFails) {
    migration.GetDB("old", "pw", {"Towers", "Inventory"});
    StepWithPongs(0.5);
    auto sent = SentOf("migration", "getDB");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["partitions"], (OrderedJson{"Towers", "Inventory"}));
    EXPECT_EQ(sent[0]["authToken"], nullptr);
    AnswerLast("migration", "getDB",
               {{"type", "migration"}, {"subType", "dbData"}, {"transactionId", {{"h", 0}, {"l", 42}, {"u", 1}}},
                {"sequenceToken", "seq"}, {"partitions", {{{"partitionId", "Towers"}, {"data", "AAA="}}}}});
    StepWithPongs(0.5);
    // The reply gives the transaction id in parts, with h 0 and l 42, and it reads back as the
    // single number 42.
    EXPECT_EQ(events, std::vector<std::string>{"db: 42 Towers"});

    events.clear();
    // The retrieval before it succeeded, so no hold applies and half a second is enough for this
    // request to go out.
    migration.GetDB("old", "bad", {"Towers"});
    StepWithPongs(0.5);
    AnswerLast("migration", "getDB", {{"type", "error"}, {"errorCode", 401}, {"errorText", "Unauthorized"}});
    StepWithPongs(0.5);
    EXPECT_EQ(events, std::vector<std::string>{"db failed: Unauthorized"});
}

}  // namespace
