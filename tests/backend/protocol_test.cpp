// The wire form of the backend protocol: envelopes of new requests, the classes replies are read
// into, and the catalogue of pairs.

#include "backend/transport_fixture.h"

#include "backend/auth_datagrams.h"
#include "backend/datagram_catalogue.h"
#include "backend/game_db_datagrams.h"
#include "backend/health_datagrams.h"
#include "backend/logs_datagrams.h"
#include "backend/migration_datagrams.h"
#include "backend/server_config_datagrams.h"
#include "backend/telemetry_datagrams.h"
#include "backend/third_party_account_datagrams.h"
#include "backend/user_datagrams.h"
#include "backend/user_messages_datagrams.h"

#include <functional>
#include <set>

namespace {

// Turns a datagram class and an optional fill step into a factory, so one table column can hold
// requests of different classes. T is named at each use, which lets a row pass a generic lambda
// and still reach the fields of the concrete class.
template <class T>
std::function<std::unique_ptr<SocketDatagram>()> Make(std::function<void(T&)> fill = {}) {
    return [fill] {
        auto datagram = std::make_unique<T>();
        if (fill) fill(*datagram);
        return std::unique_ptr<SocketDatagram>(std::move(datagram));
    };
}

// Written by hand from the field lists: the envelope (`datagramId` as queued, `type`, `subType`,
// an empty `errorText`, `errorCode` -1, `authToken` stamped for authenticated classes, else null),
// then the class's fields in their order.
TEST_F(TransportTest, EveryRequestClassGoesOutWithItsEnvelopeAndFieldsInOrder) {
    FakeTokenProvider tokens;
    tokens.token = "h.p.s";
    // The token is in place before the first request is queued, so authenticated rows show h.p.s
    // and the others null under the same provider.
    service->SetAuthTokenProvider(&tokens);
    service->SetSocketURL(url);
    // Row order is part of the expectation: the service numbers requests from 0 as they are
    // queued, so the first row has id 0 and the nineteenth id 18. A row put in the middle shifts
    // the id in each golden text after it.
    const struct {
        std::function<std::unique_ptr<SocketDatagram>()> make;
        const char* golden;
    } cases[] = {
        {Make<PingDatagram>(),
         R"({"datagramId":0,"type":"ping","subType":null,"errorText":"","errorCode":-1,"authToken":null})"},
        {Make<AuthRegisterDatagram>(),
         R"({"datagramId":1,"type":"auth","subType":"register","errorText":"","errorCode":-1,"authToken":null,"thirdPartyId":null})"},
        {Make<AuthLoginPasswordDatagram>([](auto& d) { d.userId = "u-1"; d.password = "pw"; }),
         R"({"datagramId":2,"type":"auth","subType":"loginPassword","errorText":"","errorCode":-1,"authToken":null,"userId":"u-1","password":"pw"})"},
        {Make<UserRegisterConnectionDatagram>(),
         R"({"datagramId":3,"type":"user","subType":"registerConnection","errorText":"","errorCode":-1,"authToken":"h.p.s"})"},
        {Make<UserSetPropertiesDatagram>([](auto& d) { d.properties = {{"abGroup", "gameplay_v22_ref"}}; }),
         R"({"datagramId":4,"type":"user","subType":"setProperties","errorText":"","errorCode":-1,"authToken":"h.p.s","properties":[{"key":"abGroup","value":"gameplay_v22_ref"}]})"},
        {Make<UserImpersonateDatagram>([](auto& d) { d.handle = "CDEF-WXYZ"; }),
         R"({"datagramId":5,"type":"user","subType":"impersonate","errorText":"","errorCode":-1,"authToken":"h.p.s","handle":"CDEF-WXYZ"})"},
        {Make<GameDBGetLatestTransactionIdDatagram>(),
         R"({"datagramId":6,"type":"gameDB","subType":"getLastTransactionId","errorText":"","errorCode":-1,"authToken":"h.p.s"})"},
        {Make<GameDBApplyTransactionDatagram>([](auto& d) { d.transactions = "W10="; }),
         R"({"datagramId":7,"type":"gameDB","subType":"applyTransactions","errorText":"","errorCode":-1,"authToken":"h.p.s","transactions":"W10="})"},
        {Make<GameDBGetUserPartitionDatagram>([](auto& d) { d.partitionId = "Towers"; d.userId = "u-1"; }),
         R"({"datagramId":8,"type":"gameDB","subType":"getUserPartition","errorText":"","errorCode":-1,"authToken":"h.p.s","partitionId":"Towers","userId":"u-1"})"},
        {Make<ServerConfigGetConfigDatagram>([](auto& d) { d.version = "0.1.0"; }),
         R"({"datagramId":9,"type":"serverConfig","subType":"getConfig","errorText":"","errorCode":-1,"authToken":null,"version":"0.1.0"})"},
        {Make<TPAGoogleLookupDatagaram>([](auto& d) { d.idToken = "gid"; }),
         R"({"datagramId":10,"type":"thirdPartyAccounts","subType":"googleLookup","errorText":"","errorCode":-1,"authToken":null,"idToken":"gid"})"},
        {Make<TPAGoogleSetReferenceIdDatagram>([](auto& d) { d.idToken = "gid"; }),
         R"({"datagramId":11,"type":"thirdPartyAccounts","subType":"googleSetReferenceId","errorText":"","errorCode":-1,"authToken":"h.p.s","idToken":"gid"})"},
        {Make<UserMessagesListDatagram>([](auto& d) { d.userId = "u-1"; }),
         R"({"datagramId":12,"type":"userMessages","subType":"list","errorText":"","errorCode":-1,"authToken":"h.p.s","userId":"u-1","nextMessageId":null})"},
        {Make<UserMessagesHideDatagram>([](auto& d) { d.messageId = "m-7"; }),
         R"({"datagramId":13,"type":"userMessages","subType":"hide","errorText":"","errorCode":-1,"authToken":"h.p.s","messageId":"m-7"})"},
        {Make<MigrationCopyUserDatagram>([](auto& d) { d.userId = "old"; d.password = "pw"; }),
         R"({"datagramId":14,"type":"migration","subType":"copyUser","errorText":"","errorCode":-1,"authToken":null,"userId":"old","password":"pw"})"},
        {Make<MigrationGetDBDatagram>([](auto& d) { d.userId = "old"; d.password = "pw"; d.partitions = {"Towers", "Inventory"}; }),
         R"({"datagramId":15,"type":"migration","subType":"getDB","errorText":"","errorCode":-1,"authToken":null,"userId":"old","password":"pw","partitions":["Towers","Inventory"]})"},
        {Make<MigrationCopyGoogleUserDatagran>([](auto& d) { d.idToken = "gid"; }),
         R"({"datagramId":16,"type":"migration","subType":"copyGoogleUser","errorText":"","errorCode":-1,"authToken":null,"idToken":"gid"})"},
        {Make<LogsSendEngineLogsDatagram>([](auto& d) { d.messageToken = "r-1"; d.logs = {{1'700'000'000, 3, "hello", ""}}; }),
         R"({"datagramId":17,"type":"logs","subType":"sendEngineLogs","errorText":"","errorCode":-1,"authToken":null,"messageToken":"r-1","logs":[{"ts":1700000000,"ty":3,"log":"hello","st":""}]})"},
        {Make<TelemetryBacthDatagram>([](auto& d) { d.zvid = "ZV_1"; d.time = 1'700'000'000; d.payload = "e30="; }),
         R"({"datagramId":18,"type":"telemetry","subType":"batch","errorText":"","errorCode":-1,"authToken":null,"zvid":"ZV_1","time":1700000000,"payload":"e30="})"},
    };
    for (const auto& c : cases) {
        // No Step comes between this call and the check, so the text has to be on the connection
        // by the time QueueDatagram returns.
        service->QueueDatagram(c.make(), Ignore());
        // Compares raw text, not parsed JSON, so a changed field order, added spacing or a null
        // field left out, such as nextMessageId in userMessages:list, fails the row.
        EXPECT_EQ(backend.Latest().sent.back(), c.golden);
    }
}

// Plays the server: each row queues a request, pushes a reply with that request's id and checks
// the object the callback gets. The requests are pings while most replies are of another type, so
// the class has to follow from the reply and not from the request.
TEST_F(TransportTest, RepliesAreReadIntoTheClassOfTheirPair) {
    service->SetSocketURL(url);
    // The datagramId in each text equals the row's position, 0 to 5, because the loop queues one
    // request per row. A moved row needs a new number, or its reply finds no pending request and
    // called stays false.
    const struct {
        const char* text;
        const char* className;
        std::function<void(const SocketDatagram&)> check;
    } cases[] = {
        {R"({"datagramId":0,"type":"gameDB","subType":"lastTransactionId","transactionId":{"h":1,"l":-2,"u":1}})",
         "GameDBLastTransactionIdDatagram",
         [](const SocketDatagram& d) {
             // h is the high and l the low 32-bit word, with l sent as a signed number. Taken as
             // unsigned 32 bits, -2 is 0xFFFFFFFE, and h = 1 above it gives 0x1FFFFFFFE. Widening
             // l with its sign would fill the high word with ones and lose h.
             EXPECT_EQ(dynamic_cast<const GameDBLastTransactionIdDatagram&>(d).transactionId.ULongValue(), 0x1'FFFF'FFFEull);
         }},
        {R"({"datagramId":1,"type":"auth","subType":"tokenUpdate","authToken":"x.y.z"})", "AuthTokenUpdateDatagram",
         [](const SocketDatagram& d) { EXPECT_EQ(dynamic_cast<const AuthTokenUpdateDatagram&>(d).authToken, "x.y.z"); }},
        {R"({"datagramId":2,"type":"serverConfig","subType":"getConfigResult","config":{"version":"1","id":"c","payload":"p"}})",
         "ServerConfigGetConfigResultDatagram",
         [](const SocketDatagram& d) {
             EXPECT_EQ(dynamic_cast<const ServerConfigGetConfigResultDatagram&>(d).config.payload, "p");
         }},
        {R"({"datagramId":3,"type":"userMessages","subType":"listResult","messages":[{"sender":"op","userId":"u","messageId":"m","timestamp":5,"state":"new","type":"adminMessage","data":"AA=="}],"nextMessageId":null})",
         "UserMessagesListResultDatagram",
         [](const SocketDatagram& d) {
             const auto& list = dynamic_cast<const UserMessagesListResultDatagram&>(d);
             // ASSERT returns from this lambda alone, which is enough to keep messages[0] from
             // being read on an empty list.
             ASSERT_EQ(list.messages.size(), 1u);
             EXPECT_EQ(list.messages[0].type, "adminMessage");
             EXPECT_EQ(list.messages[0].timestamp, 5);
             EXPECT_FALSE(list.nextMessageId.has_value());
         }},
        {R"({"datagramId":4,"type":"pong","subType":null})", "PongDatagram", [](const SocketDatagram&) {}},
        {R"({"datagramId":5,"type":"error","errorCode":400,"errorText":"ERR_VALIDATION"})", "SocketDatagram",
         [](const SocketDatagram& d) {
             // An error reply is expected as a plain SocketDatagram, so a callback recognises it
             // by IsError and the fields of the base class, not by a class of its own.
             EXPECT_TRUE(d.IsError());
             EXPECT_EQ(d.errorText, "ERR_VALIDATION");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool called = false;
        // The callback refers to locals of this iteration, called and c, so the reply has to be
        // handled before the iteration ends; the Step below sees to that.
        service->QueueDatagram(std::make_unique<PingDatagram>(), DatagramCallback::Lambda([&](const SocketDatagram& d) {
                                   called = true;
                                   EXPECT_EQ(d.ClassName(), c.className);
                                   EXPECT_EQ(d.zv_original_JsonText, c.text);
                                   // EXPECT_EQ does not stop on a mismatch, and the checks cast to
                                   // a reference, which throws std::bad_cast for another class.
                                   // The condition leaves a plain test failure instead of an
                                   // exception inside the callback.
                                   if (d.ClassName() == c.className) c.check(d);
                               }));
        backend.Latest().Push(c.text);
        Step(0.5);
        EXPECT_TRUE(called);
    }
}

TEST(DatagramCatalogueTest, EachClassHasItsOwnPairAndTheAuthenticatedOnesAreThoseThatCarryATokenOnTheWire) {
    std::set<std::string> pairs;
    std::set<std::string> authenticated;
    for (const DatagramClassEntry& entry : DatagramCatalogue()) {
        const std::string pair = std::string(entry.attribute.type) + "/" + std::string(entry.attribute.subType);
        // The second member of the result is false if the pair was already in the set; printing
        // the pair tells which one clashes.
        EXPECT_TRUE(pairs.insert(pair).second) << pair;
        const auto datagram = entry.create();
        EXPECT_EQ(datagram->ClassName(), entry.className);
        ASSERT_TRUE(datagram->EnsureTypes());
        EXPECT_EQ(datagram->type, entry.attribute.type);
        if (datagram->IsAuthenticated()) authenticated.insert(pair);
    }
    // Adding or removing a class changes this number. A repeated pair would lower it too, since
    // the set keeps one of each.
    EXPECT_EQ(pairs.size(), 71u);
    // The first nine pairs are the request rows above whose golden text carries h.p.s. The other
    // twelve have no row there, so a change in their authentication shows up here.
    const std::set<std::string> expected = {
        "user/registerConnection", "user/setProperties", "user/impersonate", "gameDB/getLastTransactionId",
        "gameDB/applyTransactions", "gameDB/getUserPartition", "thirdPartyAccounts/googleSetReferenceId",
        "userMessages/list", "userMessages/hide", "serverConfig/putConfig", "serverConfig/listConfigs",
        "serverConfig/deleteConfig", "serverConfig/putPreset", "serverConfig/deletePreset",
        "user/lookup", "user/get", "logs/get", "logs/startClientStream", "logs/stopClientStream",
        "thirdPartyAccounts/gameCenterSetReferenceId", "userMessages/post",
    };
    // Sets compare by content, so the listing order above is free, and a difference fails either
    // way: a class that lost its token or one that gained it.
    EXPECT_EQ(authenticated, expected);
}

TEST(DatagramCatalogueTest, ASecondClassForAPairIsReportedAndTheFirstKept) {
    RecordingLog logs;
    // The second entry joins the name and factory of PongDatagram to the attribute of
    // PingDatagram, which makes both claim the same pair.
    const DatagramClassEntry entries[] = {
        {"PingDatagram", PingDatagram::attribute, [] { return std::unique_ptr<SocketDatagram>(std::make_unique<PingDatagram>()); }},
        {"PongDatagram", PingDatagram::attribute, [] { return std::unique_ptr<SocketDatagram>(std::make_unique<PongDatagram>()); }},
    };
    Logger log("WSS");
    DatagramTypeLookup lookup(entries, log);
    // A pair without a sub type is filed under the text ##null##: this line asks through
    // SubTypeKey, the next with the text itself. ASSERT guards the dereference that follows.
    ASSERT_NE(lookup.Find("ping", SubTypeKey(std::string_view())), nullptr);
    EXPECT_EQ(lookup.Find("ping", "##null##")->className, "PingDatagram");
    EXPECT_TRUE(logs.Contains("Duplicate Types for default datagram ping:##null## resolves to: PingDatagram and PongDatagram"));
}

}  // namespace
