// The journal's way to the backend and back, end to end over loopback: a 10,000-record journal
// uploaded by the game's upload service through its transport and WebSocket client to the local
// backend running in this process (which validates, replays and saves each batch), every
// acknowledgement replayed onto ACK, saved and trimmed from the journal. The upload's pacing waits
// are stepped over on the manual clock, so the time is the work alone. Its floor: the same
// datagram bytes written to a loopback TCP socket that a reader thread drains.

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/auth_datagrams.h"
#include "backend/i_auth_token_provider.h"
#include "backend/kestrel_v2_game_db_service.h"
#include "backend/kestrel_v2_socket_service.h"
#include "backend_server.h"
#include "backend_service.h"
#include "backend_tool.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/system/engine_log.h"
#include "platform/beast_web_socket.h"
#include "ratio_reporter.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"

namespace {

constexpr int JournalRecords = 10'000;

// The texts the client sent, kept so the floor writes the very same bytes.
class SentTexts {
public:
    void Add(const std::string& text) {
        const std::lock_guard<std::mutex> lock(mutex);
        texts.push_back(text);
    }
    std::vector<std::string> Take() {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(texts, {});
    }

private:
    std::mutex mutex;
    std::vector<std::string> texts;
};

// The Beast client, with every text it sends noted on the way out.
class NotingWebSocket final : public platform::WebSocketClient {
public:
    NotingWebSocket(std::unique_ptr<platform::WebSocketClient> inner, SentTexts& sent) : inner(std::move(inner)), sent(sent) {}

    void Connect(const std::string& url, Completion done) override { inner->Connect(url, std::move(done)); }
    void SendText(std::string text, Completion done) override {
        sent.Add(text);
        inner->SendText(std::move(text), std::move(done));
    }
    void Receive(std::span<std::uint8_t> buffer, ReceiveCompletion done) override { inner->Receive(buffer, std::move(done)); }
    void Close(std::uint16_t status, const std::string& reason) override { inner->Close(status, reason); }
    platform::WebSocketState State() const override { return inner->State(); }

private:
    std::unique_ptr<platform::WebSocketClient> inner;
    SentTexts& sent;
};

class TokenHolder final : public IAuthTokenProvider {
public:
    bool HasAuthToken() override { return !token.empty(); }
    std::string AuthToken() override { return token; }
    void NotifyExpiredToken() override {}

    std::string token;
};

std::filesystem::path MakeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "spacetowers-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// One player's journal beside the backend that takes it. Client and backend share one data
// folder, as their file names never meet: the client's files carry the "v2" prefix, the
// backend's the user id.
class SyncRig {
public:
    SyncRig() : folder(MakeScratchFolder()), environment(folder) {
        std::string error;
        service = BackendService::Open(folder, {}, error);
        if (!service) Fail("the backend cannot open its state: " + error);
        server = std::make_unique<BackendServer>(*service, FaultRules{}, std::nullopt, 0);
        if (!server->Listening()) Fail("the backend cannot listen: " + server->Error());
        serving = std::thread([this] { server->Run(false); });

        socket.emplace([this]() -> std::unique_ptr<platform::WebSocketClient> {
            return std::make_unique<NotingWebSocket>(std::make_unique<platform::BeastWebSocketClient>(), sent);
        });
        socket->SetAuthTokenProvider(&tokens);
        socket->SetSocketURL(server->Url() + "/live");
        LogIn();

        TransactionDBManager& db = TransactionDBManager::Instance();
        auto starting = stepper.Start(db.Initialize());
        for (int frame = 0; frame < 1000 && !db.IsReady(); ++frame) RealTimeFrame();
        if (!db.IsReady()) Fail("the database did not start");
        for (int level = 1; level <= JournalRecords; ++level) {
            UpgradeFloorTransaction_v2 record(std::string("tower_1"), 1, level);
            if (!db.ApplyTransaction(record)) Fail("a journal record was refused");
        }
        sent.Take();
    }

    ~SyncRig() {
        uploads.reset();
        socket.reset();
        server->Stop();
        serving.join();
        server.reset();
        service.reset();
        TransactionDBManager::ResetInstances();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Uploads until the whole journal is acknowledged; true when it was.
    bool Sync() {
        TransactionDBManager& db = TransactionDBManager::Instance();
        const std::uint64_t live = db.LatestLiveTransaction();
        uploads.emplace(*socket, tokens);
        uploads->SetFastSyncMode(true);
        uploads->Initialize(db);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (db.LatestAckTransaction() < live) {
            if (uploads->HasValidationError() || std::chrono::steady_clock::now() > deadline) return false;
            // Nothing on its way: the next look is due once the fast mode's second has passed.
            if (socket->PendingCount() == 0 && socket->QueuedCount() == 0) {
                stepper.AdvanceUtc(engine::TimeSpan::FromSeconds(KestrelV2GameDBService::fastSyncSeconds + 0.01));
            }
            RealTimeFrame();
        }
        return db.TransactionManager().GetTransactions(0, 1).empty();
    }

    // What the client sent since the last call.
    std::vector<std::string> TakeSent() { return sent.Take(); }

private:
    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr, "backend_sync_bench: %s\n", why.c_str());
        std::exit(1);
    }

    // One frame as long as the real time since the last one, the clock moved on by as much: the
    // replies come in real time, so the timeouts and health checks must see it.
    void RealTimeFrame() {
        const auto now = std::chrono::steady_clock::now();
        stepper.SetDelta(std::chrono::duration<double>(now - lastFrame).count());
        lastFrame = now;
        stepper.Step();
    }

    std::unique_ptr<SocketDatagram> Ask(std::unique_ptr<SocketDatagram> request) {
        std::unique_ptr<SocketDatagram> reply;
        socket->QueueDatagram(std::move(request), DatagramCallback::Lambda([&](const SocketDatagram& answer) {
            reply = std::make_unique<SocketDatagram>(answer);
        }));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!reply && std::chrono::steady_clock::now() < deadline) RealTimeFrame();
        return reply;
    }

    void LogIn() {
        const auto registered = Ask(std::make_unique<AuthRegisterDatagram>());
        if (!registered || registered->IsError()) Fail("registration failed");
        auto login = std::make_unique<AuthLoginPasswordDatagram>();
        const OrderedJson original = OrderedJson::parse(registered->zv_original_JsonText, nullptr, false);
        login->userId = original.value("userId", std::string());
        login->password = original.value("password", std::string());
        const auto loggedIn = Ask(std::move(login));
        if (!loggedIn || loggedIn->IsError()) Fail("login failed");
        tokens.token = OrderedJson::parse(loggedIn->zv_original_JsonText, nullptr, false).value("authToken", std::string());
        if (tokens.token.empty()) Fail("the login gave no token");
    }

    std::filesystem::path folder;
    StateFolderEnvironment environment;
    std::unique_ptr<BackendService> service;
    std::unique_ptr<BackendServer> server;
    std::thread serving;
    engine::Engine world;
    engine::FrameStepper stepper{world, 0.0};
    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
    SentTexts sent;
    TokenHolder tokens;
    std::optional<KestrelV2SocketService> socket;
    std::optional<KestrelV2GameDBService> uploads;
};

// The client's texts of the last sync run, for the floor.
std::vector<std::string> lastSyncTexts;

void BM_UploadAndAcknowledgeJournal(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<SyncRig>();
        state.ResumeTiming();
        const bool synced = rig->Sync();
        state.PauseTiming();
        if (!synced) {
            state.SkipWithError("the journal was not acknowledged");
            break;
        }
        lastSyncTexts = rig->TakeSent();
        rig.reset();
        state.ResumeTiming();
    }
    std::size_t bytes = 0;
    for (const std::string& text : lastSyncTexts) bytes += text.size();
    state.counters["datagrams"] = static_cast<double>(lastSyncTexts.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}

// A connected loopback pair: the writer's end and the reader's end.
std::pair<int, int> LoopbackPair() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::abort();
    }
    const int writer = ::socket(AF_INET, SOCK_STREAM, 0);
    if (connect(writer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
    const int reader = accept(listener, nullptr, nullptr);
    close(listener);
    const int on = 1;
    setsockopt(writer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return {writer, reader};
}

void BM_LoopbackWriteOfTheSameBytes(benchmark::State& state) {
    if (lastSyncTexts.empty()) {
        state.SkipWithError("no sync run to take the bytes from");
        return;
    }
    std::size_t total = 0;
    for (const std::string& text : lastSyncTexts) total += text.size();
    for (auto _ : state) {
        const auto [writer, reader] = LoopbackPair();
        std::thread drain([reader = reader, total] {
            std::vector<char> buffer(1 << 16);
            std::size_t drained = 0;
            while (drained < total) {
                const ssize_t got = read(reader, buffer.data(), buffer.size());
                if (got <= 0) break;
                drained += static_cast<std::size_t>(got);
            }
        });
        for (const std::string& text : lastSyncTexts) {
            std::size_t offset = 0;
            while (offset < text.size()) {
                const ssize_t put = write(writer, text.data() + offset, text.size() - offset);
                if (put <= 0) std::abort();
                offset += static_cast<std::size_t>(put);
            }
        }
        drain.join();
        close(writer);
        close(reader);
    }
    state.counters["bytes"] = static_cast<double>(total);
}

}  // namespace

BENCHMARK(BM_UploadAndAcknowledgeJournal)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoopbackWriteOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // The log lines are built as in the game, so they count, and dropped at the sink, so the
    // table stays readable.
    engine::SetLogSink([](const engine::EngineLogLine&) {});
    InstallTransactionCatalogue();
    TransactionRegistry::SetBuildHash(std::string("bench"));
    TransactionV1Manager::ResetInstance();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(RatioReporter::Pairs{
        {"BM_UploadAndAcknowledgeJournal/iterations:3/real_time", "BM_LoopbackWriteOfTheSameBytes/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
