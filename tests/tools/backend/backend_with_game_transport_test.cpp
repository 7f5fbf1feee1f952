// The backend as the game meets it: the game's own transport and WebSocket client over wss://,
// with a certificate made for the test.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "backend/auth_datagrams.h"
#include "backend/game_db_datagrams.h"
#include "backend/i_auth_token_provider.h"
#include "backend/kestrel_v2_socket_service.h"
#include "backend/kestrel_v2_user_messages_service.h"
#include "backend/user_messages_datagrams.h"
#include "inbox_store.h"
#include "backend/token_payload.h"
#include "backend_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "platform/beast_web_socket.h"
#include "record_chain.h"
#include "support/loopback/loopback_server.h"
#include "support/scratch_folder.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/transaction_catalogue.h"

namespace {

// Gives the transport whatever token the test has put in `token`, none before login, and counts
// the expiry notices so that a test can tell whether a refused token was reported.
class TokenHolder final : public IAuthTokenProvider {
public:
    bool HasAuthToken() override { return !token.empty(); }
    std::string AuthToken() override { return token; }
    void NotifyExpiredToken() override { ++expiredNotices; }

    std::string token;
    int expiredNotices = 0;
};

// Connects the game's transport to a RunningBackend over TLS. The server works on its own thread,
// while the test's thread steps the engine's frames whenever it waits for an answer. Each test
// starts with fresh folders, no players and no token.
class BackendWithGameTransport : public testing::Test {
protected:
    void SetUp() override {
        InstallTransactionCatalogue();
        const TestCertificate certificate = MakeCertificate("IP:127.0.0.1");
        // Both streams are temporaries that close at the end of their statement, so the files are
        // complete before the backend is given their paths.
        std::ofstream(files.File("cert.pem")) << certificate.certificatePem;
        std::ofstream(files.File("key.pem")) << certificate.keyPem;
        backend.emplace(state.Path(), Json::array(), BackendService::Options{},
                        TlsFiles{files.File("cert.pem"), files.File("key.pem")});
        platform::BeastWebSocketOptions options;
        // The server's own certificate doubles as the client's CA file, so a certificate made on
        // the spot can be accepted without a public authority.
        options.caFile = files.File("cert.pem");
        transport.emplace(platform::BeastWebSocketFactory(options));
        transport->SetAuthTokenProvider(&tokens);
        transport->SetSocketURL(backend->Url() + "/live");
    }

    // The reply to `request`, with the frames stepped until it came; null after 20 seconds.
    std::unique_ptr<SocketDatagram> Ask(std::unique_ptr<SocketDatagram> request) {
        std::unique_ptr<SocketDatagram> reply;
        const auto catalogue = DatagramCatalogue();
        // The callback gets the answer as a base class reference. It finds the entry with the same
        // class name, creates that class and fills it from the answer's JSON, so that callers can
        // dynamic_cast the result to the datagram they expect.
        transport->QueueDatagram(std::move(request), DatagramCallback::Lambda([&](const SocketDatagram& answer) {
            for (const DatagramClassEntry& entry : catalogue) {
                if (entry.className != answer.ClassName()) continue;
                reply = entry.create();
                reply->ReadJson(answer.ToJsonObject());
                return;
            }
            // No entry has this class name; a plain copy still lets the caller read the error
            // fields.
            reply = std::make_unique<SocketDatagram>(answer);
        }));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!reply && std::chrono::steady_clock::now() < deadline) {
            stepper.Step();
            // A short pause, so that waiting does not keep a core busy while the server's thread
            // works.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return reply;
    }

    // The order matters at teardown, which runs from last to first: the transport goes before the
    // token holder it points to, and the backend stops before the folders it was opened on are
    // destroyed. The stepper needs `world` to be built before it.
    ScratchFolder files;
    ScratchFolder state;
    std::optional<RunningBackend> backend;
    engine::Engine world;
    // Frames of 5 ms, about as fast as the loop runs, so no timeout comes early.
    engine::FrameStepper stepper{world, 0.005};
    TokenHolder tokens;
    std::optional<KestrelV2SocketService> transport;
};

TEST_F(BackendWithGameTransport, RegisterLoginUploadAndPartitionReadIntoTheGamesClasses) {
    auto registered = Ask(std::make_unique<AuthRegisterDatagram>());
    // `credentials` points into the object that `registered` owns, so `registered` must live as
    // long as it is used. The cast gives null both for no reply and for a reply of another class.
    const auto* credentials = dynamic_cast<const AuthRegisterResultDatagram*>(registered.get());
    ASSERT_NE(credentials, nullptr) << (registered ? registered->ToJson() : "no reply");

    auto login = std::make_unique<AuthLoginPasswordDatagram>();
    login->userId = credentials->userId;
    login->password = credentials->password;
    auto loggedIn = Ask(std::move(login));
    const auto* tokenUpdate = dynamic_cast<const AuthTokenUpdateDatagram*>(loggedIn.get());
    ASSERT_NE(tokenUpdate, nullptr);
    // Later requests depend on this: the transport takes its token from the holder, which was
    // empty until now.
    tokens.token = tokenUpdate->authToken.value_or("");
    const auto payload = TokenPayload::Decode(tokens.token);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->userId, credentials->userId);

    RecordChain chain;
    std::vector<std::string> records;
    // Three records in one upload take the numbers 1 to 3. That is why 3 is expected as the last
    // id and again as `l` in the partition's version.
    for (int level = 1; level <= 3; ++level) {
        records.push_back(chain.Add(std::make_unique<UpgradeFloorTransaction_v2>(std::string("tower_1"), 1, level)));
    }
    auto upload = std::make_unique<GameDBApplyTransactionDatagram>();
    upload->transactions = UploadPayload(records);
    auto acknowledged = Ask(std::move(upload));
    const auto* last = dynamic_cast<const GameDBLastTransactionIdDatagram*>(acknowledged.get());
    ASSERT_NE(last, nullptr) << (acknowledged ? acknowledged->ToJson() : "no reply");
    EXPECT_EQ(last->transactionId.ULongValue(), 3u);

    auto ask = std::make_unique<GameDBGetUserPartitionDatagram>();
    ask->partitionId = "tower";
    ask->userId = credentials->userId;
    auto partition = Ask(std::move(ask));
    const auto* towers = dynamic_cast<const GameDBUserPartitionDatagram*>(partition.get());
    ASSERT_NE(towers, nullptr);
    // The expected towers come from the chain's own database, which holds the result of the same
    // records; the version is set by hand. Json keeps keys in order, so their order counts in the
    // comparison too.
    Json expected = Json::parse(chain.Database().Towers().ToJson());
    expected["v"] = {{"h", 0}, {"l", 3}, {"u", 1}};
    // A missing partition becomes JSON null, which fails the comparison instead of throwing in the
    // parser.
    EXPECT_EQ(Json::parse(towers->partition.value_or("null")), expected);

    // Comes last because nothing after it could use the good token. The refusal arrives as an
    // ordinary reply with code 401, and the holder must be notified exactly once.
    tokens.token = "a.b.c";
    auto refused = Ask(std::make_unique<GameDBGetLatestTransactionIdDatagram>());
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(refused->IsError());
    EXPECT_EQ(refused->errorCode, 401);
    EXPECT_EQ(tokens.expiredNotices, 1);
}

TEST_F(BackendWithGameTransport, TheGamesInboxPagesThroughEveryMessageAndAHiddenOneStaysGone) {
    auto registered = Ask(std::make_unique<AuthRegisterDatagram>());
    const auto* credentials = dynamic_cast<const AuthRegisterResultDatagram*>(registered.get());
    ASSERT_NE(credentials, nullptr);
    auto login = std::make_unique<AuthLoginPasswordDatagram>();
    login->userId = credentials->userId;
    login->password = credentials->password;
    auto loggedIn = Ask(std::move(login));
    const auto* tokenUpdate = dynamic_cast<const AuthTokenUpdateDatagram*>(loggedIn.get());
    ASSERT_NE(tokenUpdate, nullptr);
    tokens.token = tokenUpdate->authToken.value_or("");
    // The player writes to their own inbox: more than two pages.
    const std::size_t posted = 2 * InboxStore::PageSize + 1;
    for (std::size_t n = 0; n < posted; ++n) {
        auto post = std::make_unique<UserMessagesPostDatagram>();
        post->receiverId = credentials->userId;
        post->messageType = "note";
        post->messageData = "AQID";
        auto reply = Ask(std::move(post));
        ASSERT_NE(dynamic_cast<const UserMessagesPostResultDatagram*>(reply.get()), nullptr);
    }

    // Initializes an inbox and steps frames until its first NewMessageReceived, returning the
    // number of events: 0 means that none came within 20 seconds. The listener is added before
    // Initialize so that no event is missed.
    const auto retrieve = [&](KestrelV2UserMessagesService& inbox) {
        int finished = 0;
        const auto counting = engine::Action::Lambda([&] { ++finished; });
        inbox.NewMessageReceived.Add(counting);
        inbox.Initialize();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (finished == 0 && std::chrono::steady_clock::now() < deadline) {
            stepper.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The listener holds `finished` by reference, so it must be gone before this call returns;
        // a later event would write to a dead variable.
        inbox.NewMessageReceived.Remove(counting);
        return finished;
    };
    KestrelV2UserMessagesService inbox(*transport);
    // A single event stands for the whole retrieval, so all the pages must already be in when it
    // fires, as the size check after it shows.
    ASSERT_EQ(retrieve(inbox), 1);
    ASSERT_EQ(inbox.Messages().size(), posted);
    EXPECT_TRUE(inbox.HasNewMessages());
    EXPECT_EQ(inbox.Messages().front().senderId, credentials->userId);

    // A copy, because the id is needed after the inbox has been told to hide that message.
    const std::string hidden = inbox.Messages().front().messageId;
    auto hiding = inbox.HideMessage(hidden);
    // Steps until the transport has nothing queued or pending, so the request has gone through
    // before the second inbox asks. The limit of 2000 frames, each with a pause of 1 ms, means at
    // least two seconds.
    for (int frame = 0; frame < 2000 && transport->PendingCount() + transport->QueuedCount() > 0; ++frame) {
        stepper.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A second service starts without the first one's messages, so a message absent here was left
    // out by the server and not just dropped from the first inbox's list.
    KestrelV2UserMessagesService again(*transport);
    ASSERT_EQ(retrieve(again), 1);
    EXPECT_EQ(again.Messages().size(), posted - 1);
    EXPECT_EQ(again.GetMessage(hidden), nullptr);
}

}  // namespace
