// What the game reports beside its journal, from the game's own services over a real socket to
// the player's files in the backend's state folder and `show`.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "backend/auth_datagrams.h"
#include "backend/game_db_datagrams.h"
#include "backend/i_auth_token_provider.h"
#include "backend/kestrel_v2_log_stream_service.h"
#include "backend/kestrel_v2_socket_service.h"
#include "backend/telemetry_context.h"
#include "backend_test_support.h"
#include "backend_tool.h"
#include "control_client.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "platform/beast_web_socket.h"
#include "record_chain.h"
#include "support/scratch_folder.h"
#include "transactions/records/identity_records.h"
#include "transactions/records/transaction_catalogue.h"
#include "user_reports.h"

namespace {

// Hands out whatever token the test has put in the field. It is empty during registration and
// login, so HasAuthToken says no until the test stores the one it was given.
class HeldToken final : public IAuthTokenProvider {
public:
    bool HasAuthToken() override { return !token.empty(); }
    std::string AuthToken() override { return token; }
    void NotifyExpiredToken() override {}

    std::string token;
};

// Runs a backend and the game's socket service in one process. Both are optionals, so that SetUp
// can build them in order (the transport needs the backend's URL) and a test can end them early in
// the order it needs.
class ReportsEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        InstallTransactionCatalogue();
        backend.emplace(state.Path());
        transport.emplace(platform::BeastWebSocketFactory(platform::BeastWebSocketOptions{}));
        transport->SetAuthTokenProvider(&tokens);
        transport->SetSocketURL(backend->Url() + "/live");
    }

    // Steps frames until `done` holds; false after 20 seconds.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit is wall-clock time and not a number of frames, because the other end of the
        // socket runs in real time. `done` is tested first, so a condition that already holds
        // costs no frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            stepper.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Queues one request and steps frames until its callback runs. An answer of another type gives
    // nullopt, as a time-out does, so one ASSERT_TRUE covers both. `answered` is kept apart from
    // `reply` so that a wrong answer ends the wait at once and not after 20 s.
    template <class Reply>
    std::optional<Reply> Ask(std::unique_ptr<SocketDatagram> request) {
        std::optional<Reply> reply;
        bool answered = false;
        transport->QueueDatagram(std::move(request), DatagramCallback::Lambda([&](const SocketDatagram& answer) {
            answered = true;
            if (const auto* typed = dynamic_cast<const Reply*>(&answer)) reply = *typed;
        }));
        StepUntil([&] { return answered; });
        return reply;
    }

    ScratchFolder state;
    std::optional<RunningBackend> backend;
    engine::Engine world;
    engine::FrameStepper stepper{world, 0.005};
    HeldToken tokens;
    // Declared last and so destroyed first, before `tokens`, whose address it was given.
    std::optional<KestrelV2SocketService> transport;
};

TEST_F(ReportsEndToEnd, ATrackedEventAndAStreamedLogLineLandInThePlayersFilesAndShow) {
    const auto credentials = Ask<AuthRegisterResultDatagram>(std::make_unique<AuthRegisterDatagram>());
    ASSERT_TRUE(credentials);
    const std::string userId = credentials->userId.value_or("");
    auto login = std::make_unique<AuthLoginPasswordDatagram>();
    login->userId = credentials->userId;
    login->password = credentials->password;
    const auto token = Ask<AuthTokenUpdateDatagram>(std::move(login));
    ASSERT_TRUE(token);
    // Set before the upload below, so the provider has a token to offer from then on.
    tokens.token = token->authToken.value_or("");

    // The player's tracking id reaches the server's image with the first upload.
    const std::string zvid = "ZV_0123456789abcdef0123456789abcdef";
    RecordChain chain;
    auto upload = std::make_unique<GameDBApplyTransactionDatagram>();
    upload->transactions = UploadPayload({chain.Add(std::make_unique<ZorvekIdTransaction>(zvid))});
    ASSERT_TRUE(Ask<GameDBLastTransactionIdDatagram>(std::move(upload)));

    TelemetryContext* telemetry = TelemetryContext::Instance();
    telemetry->Connect(*transport, {});
    // The getter returns the id that was just uploaded, the same one UserReports::Read is given
    // below.
    telemetry->SetTrackingIdGetter([zvid] { return NullableString(zvid); });
    telemetry->TrackEvent("upgradeFloor/tower_1/1/5");

    EngineLogCollector collector;
    auto stream = std::make_unique<KestrelV2LogStreamService>(*transport, collector);
    // Captured before the control call asks for this player's stream, so the test also covers a
    // line older than the stream. The Japanese text shows that multi-byte characters come through
    // unchanged.
    collector.Capture(EngineLogCollector::LogType::Warning, "塔の階を強化しました");
    std::string error;
    const auto control = PostControl(backend->Url(), R"({"stream": {"userId": ")" + userId + R"("}})", error);
    ASSERT_TRUE(control) << error;
    EXPECT_EQ(control->status, 200) << control->body;

    // Event and log line travel separately and may arrive in either order, so both lists have to
    // be filled. The files are read anew after each frame, and nothing to read yet just means
    // another round.
    const auto reported = [&] {
        const auto reports = UserReports::Read(state.Path(), userId, zvid);
        return reports && !(*reports)["telemetry"].empty() && !(*reports)["logs"].empty();
    };
    ASSERT_TRUE(StepUntil(reported));
    EXPECT_TRUE(stream->IsStreaming());

    // The client goes first, while the server can still answer its close; the server then frees
    // its state folder for show.
    stream.reset();
    transport.reset();
    backend.reset();
    std::ostringstream out, err;
    ASSERT_EQ(ShowBackendState(state.Path(), out, err), 0) << err.str();
    const auto shown = nlohmann::ordered_json::parse(out.str());
    ASSERT_EQ(shown["users"].size(), 1u);
    const auto& user = shown["users"][0];
    ASSERT_EQ(user["telemetry"].size(), 1u);
    // TrackEvent got only a name; the type and the value 1.0 are filled in on the way. Comparing
    // ordered_json also compares the order of the keys.
    EXPECT_EQ(user["telemetry"][0]["messages"],
              nlohmann::ordered_json::parse(R"([{"type":"event_v2","name":"upgradeFloor/tower_1/1/5","value":1.0}])"));
    ASSERT_EQ(user["logs"].size(), 1u);
    EXPECT_EQ(user["logs"][0]["log"], "塔の階を強化しました");
    // 2 is how the Warning captured above is written to the file.
    EXPECT_EQ(user["logs"][0]["ty"], 2);
}

}  // namespace
