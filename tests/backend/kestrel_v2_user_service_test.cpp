/*
 * Tests how a player gets and keeps a session: registering, logging in with the credentials
 * received, renewing the token and recovering from failures. The user service under test is also
 * the socket service's token provider in most tests, so the token from a login reply decides when
 * waiting requests may leave. Replies come from an in-memory backend and time is simulated, which
 * lets the tests check exactly when a request is sent. The remaining tests cover the player's
 * handle, user properties and the registration of a new connection.
 */
#include "backend/kestrel_v2_user_service.h"

#include "backend/backend_service_fixture.h"
#include "backend/game_db_datagrams.h"
#include "backend/user_datagrams.h"
#include "backend/user_messages_datagrams.h"

namespace {

// The last eight characters, cdefwxyz, give the handle CDEF-WXYZ used in the registration reply
// and in the handle test.
constexpr const char* userId = "0123456789abcdef0123456789abcdefwxyz";
// Distinctive enough that finding it in a log line can only mean the password was written there.
constexpr const char* password = "pw-Secret_42";

class UserServiceTest : public BackendServiceTest {
protected:
    // The member below is already built when this body runs, so the pointer is valid.
    UserServiceTest() { service->SetAuthTokenProvider(users.get()); }
    // The socket service belongs to the base class and outlives the user service, so it must drop
    // the pointer first.
    ~UserServiceTest() override { service->SetAuthTokenProvider(nullptr); }

    // Logs in with the stored credentials and answers with `token`.
    void LogIn(const std::string& token) {
        // Credentials have to come first: without a user id, Login only logs a warning.
        users->SetCredentials(userId, password);
        users->Login();
        AnswerLast("auth", "loginPassword", {{"type", "auth"}, {"subType", "tokenUpdate"}, {"authToken", token}});
        Step(0.5);
    }

    std::unique_ptr<KestrelV2UserService> users = std::make_unique<KestrelV2UserService>(*service);
};

TEST_F(UserServiceTest, ANewPlayerRegistersStoresTheCredentialsLogsInAndAuthenticatedRequestsCarryTheToken) {
    std::vector<std::pair<std::string, std::string>> credentials;
    auto subscription = users->NewCredentialsReceived.Subscribe(
        engine::Delegate<void(std::string, std::string)>::Lambda(
            [&](std::string id, std::string secret) { credentials.emplace_back(id, secret); }));
    int tokenUpdates = 0;
    auto tokenSubscription = users->AuthTokenUpdated.Subscribe(engine::Delegate<void()>::Lambda([&] { ++tokenUpdates; }));

    users->Register(std::nullopt);
    users->Register(std::nullopt);  // under way: nothing more is sent
    EXPECT_TRUE(logs.Contains("Registering new User on Server."));
    const auto registrations = SentOf("auth", "register");
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_TRUE(registrations[0]["thirdPartyId"].is_null());
    // There is no token yet, so the field may be missing or null but must not hold text.
    EXPECT_FALSE(registrations[0].contains("authToken") && registrations[0]["authToken"].is_string());

    AnswerLast("auth", "register",
               {{"type", "auth"}, {"subType", "registerResult"}, {"userId", userId}, {"password", password}, {"handle", "CDEF-WXYZ"}});
    Step(0.5);
    // The credentials are announced once, so that a listener can store them.
    ASSERT_EQ(credentials.size(), 1u);
    EXPECT_EQ(credentials[0], std::make_pair(std::string(userId), std::string(password)));
    EXPECT_TRUE(logs.Contains(std::string("Loging in with UserId: ") + userId));
    const auto logins = SentOf("auth", "loginPassword");
    // The login follows from the registration reply; the test never calls Login itself.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["userId"], userId);
    EXPECT_EQ(logins[0]["password"], password);
    // Having credentials is not enough; the token exists only once the login reply is in.
    EXPECT_FALSE(users->HasAuthToken());

    const std::string token = MakeToken(userId, UnixNow() + 3600);
    AnswerLast("auth", "loginPassword", {{"type", "auth"}, {"subType", "tokenUpdate"}, {"authToken", token}});
    Step(5);  // the connection's registration waited for the token
    EXPECT_TRUE(users->HasAuthToken());
    EXPECT_EQ(tokenUpdates, 1);
    ASSERT_TRUE(users->Payload().has_value());
    // The user id is read out of the token, whose middle part holds the payload.
    EXPECT_EQ(users->Payload()->userId, userId);
    const auto connections = SentOf("user", "registerConnection");
    ASSERT_EQ(connections.size(), 1u);
    // The request waited since the connection opened and still carries the token that arrived
    // later.
    EXPECT_EQ(connections[0]["authToken"], token);
    EXPECT_TRUE(logs.Contains("Detected new Connection. Registering connection for streams."));

    ExpectNoLogShows(password);
    ExpectNoLogShows(token);
}

// Every failed reply is followed by one more attempt 5 seconds later and none before: after an
// error the transport's back-off for the failing pair spaces it, after any other reply the
// service waits itself, so a server answering nonsense cannot make the client send in a loop.
TEST_F(UserServiceTest, AFailedRegistrationOrLoginRepeatsAfterFiveSecondsAndAnUnreadableTokenIsNotKept) {
    const OrderedJson notAToken = {{"type", "auth"}, {"subType", "tokenUpdate"}, {"authToken", "no-dots-here"}};
    // Has the three parts a token needs, so it gets past the check for parts and fails at decoding
    // the middle one.
    const OrderedJson brokenMiddle = {{"type", "auth"}, {"subType", "tokenUpdate"}, {"authToken", "a.%%%.c"}};
    // A well-formed reply that belongs to a different request.
    const OrderedJson wrongClass = {{"type", "user"}, {"subType", "setPropertiesResult"}, {"result", "ok"}};
    // The user id is a number where text is expected, so the reply cannot be read into its class.
    const OrderedJson unreadable = {{"type", "auth"}, {"subType", "registerResult"}, {"userId", 5}};
    const OrderedJson error = {{"type", "error"}, {"errorCode", 500}, {"errorText", "busy"}};
    // Reads well but is of no use: a login needs the password too, so no credentials may be
    // announced.
    const OrderedJson noPassword = {{"type", "auth"}, {"subType", "registerResult"}, {"userId", userId}};
    const struct {
        const char* name;
        bool login;
        OrderedJson reply;
    } cases[] = {
        {"register: error", false, error},
        {"register: wrong class", false, wrongClass},
        {"register: reply that does not read into its class", false, unreadable},
        {"register: no password", false, noPassword},
        {"login: error", true, error},
        {"login: wrong class", true, wrongClass},
        {"login: token without three parts", true, notAToken},
        {"login: token whose middle is no Base64", true, brokenMiddle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->SetAuthTokenProvider(nullptr);
        // Every row gets a socket service of its own, so a back-off left by the previous row
        // cannot delay this one.
        auto fresh = std::make_unique<KestrelV2SocketService>(backend.Factory());
        // The user service is built on the old socket service and has to go before it. After the
        // swap, the old one sits in fresh and is destroyed there.
        users.reset();
        std::swap(service, fresh);
        fresh.reset();
        service->SetSocketURL(url);
        users = std::make_unique<KestrelV2UserService>(*service);
        int credentialsEvents = 0;
        auto subscription = users->NewCredentialsReceived.Subscribe(
            engine::Delegate<void(std::string, std::string)>::Lambda([&](std::string, std::string) { ++credentialsEvents; }));

        const char* subType = c.login ? "loginPassword" : "register";
        if (c.login) {
            users->SetCredentials(userId, password);
            users->Login();
        } else {
            users->Register(std::nullopt);
        }
        // Counts everything sent on the connection, not just this kind of request, so any extra
        // request would show.
        ASSERT_EQ(backend.Latest().sent.size(), 1u);
        // Connections of earlier rows still count in the backend, so the newest one has the index
        // count minus one.
        Answer(Sent(backend.ConnectionCount() - 1).back(), c.reply, backend.ConnectionCount() - 1);
        // This step and the one of 1 second below enclose the limit: nothing may be sent by 4.5
        // seconds, and the repeat must be out by 5.5.
        Step(4.5);
        EXPECT_EQ(backend.Latest().sent.size(), 1u) << "nothing is sent within 5 seconds";
        EXPECT_TRUE(c.login ? users->LoginActive() : users->RegisterActive()) << "the attempt is still under way";
        users->Login();  // a login asked for meanwhile joins the one under way
        EXPECT_EQ(backend.Latest().sent.size(), 1u);
        Step(1);
        ASSERT_EQ(backend.Latest().sent.size(), 2u);
        // A failed registration is followed by another registration and a failed login by another
        // login.
        EXPECT_EQ(Sent(backend.ConnectionCount() - 1).back()["subType"], subType);
        EXPECT_FALSE(users->HasAuthToken());
        EXPECT_FALSE(users->Payload().has_value());
        // Matters most for the reply without a password, which does bring a user id.
        EXPECT_EQ(credentialsEvents, 0);
    }
    ExpectNoLogShows(password);
    ExpectNoLogShows("no-dots-here");
    ExpectNoLogShows("a.%%%.c");
}

// A token counts from its arrival: for 10 minutes it is used as it is; later a login renews it
// once less than 15 minutes are left, and with less than a minute left it is given up.
TEST_F(UserServiceTest, TheTokenIsRenewedInTheBackgroundAndGivenUpShortlyBeforeItExpires) {
    // The rows sit close to the limits. At 660 seconds the ten minutes are over: an expiry at 1500
    // leaves 840 seconds, under 15 minutes, so the token stays and a login starts; an expiry at
    // 719 leaves 59 seconds, so the token is given up as well. With 3600, 49 minutes remain and
    // nothing happens.
    const struct {
        const char* name;
        double expiresAfterArrival;  // seconds
        double checkedAfterArrival;  // seconds
        bool hasToken;
        bool loginStarted;
    } cases[] = {
        {"fresh token already past its expiry", -3600, 300, true, false},
        {"exactly ten minutes old, expired", -3600, 600, true, false},
        {"older, far from expiry", 3600, 660, true, false},
        {"older, 14 minutes left", 660 + 14 * 60, 660, true, true},
        {"older, 59 seconds left", 660 + 59, 660, false, true},
        {"older, already expired", 0, 660, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->SetAuthTokenProvider(nullptr);
        // The new service is built before the old one is destroyed, and the socket service points
        // to neither at that moment.
        users = std::make_unique<KestrelV2UserService>(*service);
        service->SetAuthTokenProvider(users.get());
        const std::int64_t arrival = UnixNow();
        LogIn(MakeToken(userId, arrival + static_cast<std::int64_t>(c.expiresAfterArrival)));
        // Logins of earlier rows stay in the count, so each row compares with its own starting
        // value.
        const std::size_t loginsBefore = SentOf("auth", "loginPassword").size();
        // LogIn already let half a second pass after the reply, so that is taken off to reach the
        // row's age exactly.
        stepper.AdvanceUtc(engine::TimeSpan::FromSeconds(c.checkedAfterArrival - 0.5));

        EXPECT_EQ(users->HasAuthToken(), c.hasToken);
        EXPECT_EQ(users->HasAuthToken(), c.hasToken) << "asking twice changes nothing";
        EXPECT_EQ(!users->AuthToken().empty(), c.hasToken);
        // The token has been asked for three times by now, and these calls together may have led
        // to one login at most.
        EXPECT_EQ(SentOf("auth", "loginPassword").size(), loginsBefore + (c.loginStarted ? 1 : 0))
            << "at most one login at a time";
        // Finish what a row started, so the next row's service starts with a quiet socket.
        if (c.loginStarted) {
            AnswerLast("auth", "loginPassword", {{"type", "auth"}, {"subType", "tokenUpdate"},
                                                 {"authToken", MakeToken(userId, UnixNow() + 3600)}});
            Step(0.5);
            EXPECT_TRUE(users->HasAuthToken());
        }
    }
}

// Each 401 comes on a pair of its own, so the transport's back-off of a failing pair stays out.
TEST_F(UserServiceTest, A401DropsTheTokenAndLogsInAgainUnlessALoginIsUnderWay) {
    LogIn(MakeToken(userId, UnixNow() + 3600));
    ASSERT_TRUE(users->HasAuthToken());
    const OrderedJson expired = {{"type", "error"}, {"errorCode", 401}, {"errorText", "expired"}};

    // Starts a second login while the token is still good, so the 401 below arrives with a renewal
    // already open.
    users->Login();
    ASSERT_TRUE(users->LoginActive());
    service->QueueDatagram(std::make_unique<GameDBGetLatestTransactionIdDatagram>(), Ignore());
    AnswerLast("gameDB", "getLastTransactionId", expired);
    Step(0.5);
    EXPECT_TRUE(users->HasAuthToken()) << "a login was already under way";
    // One login from the helper and one from the call above; the 401 added none.
    EXPECT_EQ(SentOf("auth", "loginPassword").size(), 2u);
    AnswerLast("auth", "loginPassword", {{"type", "auth"}, {"subType", "tokenUpdate"},
                                         {"authToken", MakeToken(userId, UnixNow() + 3600)}});
    Step(0.5);
    ASSERT_FALSE(users->LoginActive());

    // Otherwise the token goes, authenticated requests wait, and the new token lets them leave.
    service->QueueDatagram(std::make_unique<UserMessagesListDatagram>(), Ignore());
    AnswerLast("userMessages", "list", expired);
    Step(0.5);
    EXPECT_FALSE(users->HasAuthToken());
    // With no login open, the 401 starts the third one by itself.
    EXPECT_EQ(SentOf("auth", "loginPassword").size(), 3u);
    service->QueueDatagram(std::make_unique<UserMessagesHideDatagram>(), Ignore());
    // The request stays queued because the token was dropped.
    EXPECT_TRUE(SentOf("userMessages", "hide").empty());
    // The expiry differs from that of the earlier tokens, so the comparison at the end cannot be
    // met by an old one.
    const std::string renewed = MakeToken(userId, UnixNow() + 7200);
    AnswerLast("auth", "loginPassword", {{"type", "auth"}, {"subType", "tokenUpdate"}, {"authToken", renewed}});
    Step(5);
    const auto hides = SentOf("userMessages", "hide");
    ASSERT_EQ(hides.size(), 1u);
    // The token is filled in when the request leaves, not when it was queued.
    EXPECT_EQ(hides[0]["authToken"], renewed);
}

TEST_F(UserServiceTest, WithoutAUserIdTheLoginOnlyWarns) {
    users->Login();
    EXPECT_TRUE(logs.Contains("No Credentials found!"));
    EXPECT_FALSE(users->LoginActive());
    EXPECT_TRUE(SentOf("auth", "loginPassword").empty());

    users->SetCredentials(userId, password);
    // Credentials are set first so that the missing login below can only come from the reset.
    users->Reset();
    users->Login();
    EXPECT_TRUE(SentOf("auth", "loginPassword").empty()) << "Reset forgets the credentials";
    EXPECT_EQ(users->UserId(), "N/A");
}

// The handle is the last eight characters of the id in upper case, with a dash before the last
// four. Shorter ids lose characters from the front part first: abcdef gives AB-CDEF, abcd leaves
// nothing before the dash, and an empty id has no handle and shows N/A.
TEST(UserHandleTest, TheHandleShowsTheIdsEndUpperCasedWithOnlyCharactersThatExist) {
    engine::Engine world;
    InMemoryBackend backend;
    KestrelV2SocketService socket(backend.Factory());
    // Declared after the socket service it uses, so it is destroyed before it.
    KestrelV2UserService users(socket);
    const struct {
        const char* id;
        const char* handle;
    } cases[] = {
        {"0123456789abcdef0123456789abcdefwxyz", "CDEF-WXYZ"},
        {"", "N/A"},
        {"abcdefgh", "ABCD-EFGH"},
        {"abcdef", "AB-CDEF"},
        {"abcd", "-ABCD"},
        {"ab", "-AB"},
    };
    for (const auto& c : cases) {
        users.SetCredentials(c.id, "p");
        EXPECT_EQ(users.UserHandle(), c.handle) << c.id;
        // Compares text; comparing the two pointers would say nothing about the id being empty.
        EXPECT_EQ(users.HasHandle(), std::string(c.id) != "") << c.id;
    }
}

TEST_F(UserServiceTest, PropertiesAreSentAndTheAnswerLogged) {
    LogIn(MakeToken(userId, UnixNow() + 3600));
    users->SyncUserProperties({{"lang", "ja"}, {"level", "7"}});
    const auto sent = SentOf("user", "setProperties");
    ASSERT_EQ(sent.size(), 1u);
    // The properties travel as a list of key and value objects, in the order given, not as one
    // object with a field per property.
    EXPECT_EQ(sent[0]["properties"], OrderedJson::parse(R"([{"key":"lang","value":"ja"},{"key":"level","value":"7"}])"));
    AnswerLast("user", "setProperties", {{"type", "user"}, {"subType", "setPropertiesResult"}, {"result", "ok"}});
    Step(0.5);
    EXPECT_TRUE(logs.Contains("Successfully updated User Properties."));
    // The failing request comes second because the transport holds a pair back after an error, and
    // the reply below expects this request to be out already.
    users->SyncUserProperties({{"lang", "de"}});
    AnswerLast("user", "setProperties", {{"type", "error"}, {"errorCode", 400}, {"errorText", "bad key"}});
    Step(0.5);
    EXPECT_TRUE(logs.Contains("Couldn't set User Properties. Code: 400 bad key"));
}

// The socket reports its connection open as soon as it opens, a frame before the transport raises
// NewConnection; a service made in between registers the connection once, on the event.
TEST(UserServiceConnection, AServiceMadeBeforeTheNewConnectionEventRegistersTheConnectionOnce) {
    RecordingLog logs;
    engine::Engine world;
    engine::FrameStepper stepper{world, 0.5};
    InMemoryBackend backend;
    // Keeps the connection pending until Open is called, which gives the test room to act between
    // opening and announcement.
    backend.holdConnections = true;
    KestrelV2SocketService socket(backend.Factory());
    socket.SetSocketURL("ws://backend.test/live");
    FakeTokenProvider tokens;
    tokens.token = "a.b.c";
    socket.SetAuthTokenProvider(&tokens);
    // A queued request is what makes the socket service connect.
    socket.QueueDatagram(std::make_unique<UserMessagesListDatagram>(), Ignore());
    stepper.Step();
    ASSERT_EQ(backend.ConnectionCount(), 1u);
    backend.Latest().Open();
    ASSERT_TRUE(socket.IsConnected());
    // This is the gap under test: connected, but the event has not been raised yet.
    EXPECT_FALSE(socket.ConnectionAnnounced());

    // Registering now because the socket is open, and again on the event, would send the
    // registration twice.
    KestrelV2UserService users(socket);
    stepper.Step(4);
    EXPECT_TRUE(socket.ConnectionAnnounced());
    int registrations = 0;
    for (const std::string& text : backend.Latest().sent) {
        const OrderedJson sent = OrderedJson::parse(text);
        // The queued list request is sent on the same connection, so the texts are filtered by
        // type and subtype before counting.
        if (sent["type"] == "user" && sent["subType"] == "registerConnection") ++registrations;
    }
    EXPECT_EQ(registrations, 1);
}

}  // namespace
