#pragma once
// The datagram transport over one WebSocket connection to the backend. A caller queues a
// datagram with a callback; the transport numbers it, stamps the auth token where the class asks
// for one, sends it, matches the reply by `datagramId`, retries on timeouts and on the server's
// 504, slows down a pair that keeps failing, pings a quiet connection, rebuilds a failed one
// without losing pending requests, joins chunked replies, and hands every received datagram to
// the listeners of its (type, subType) as well.
//
// Everything here runs on the main thread: the per-frame pump (`update_internall`) takes what the
// socket's threads received. Every callback gets exactly one of: the reply, read into the class
// of its pair (a plain SocketDatagram when the pair has none or the text does not fit it); an
// error datagram from the server; or the local error "Timed out." once all attempts ran out.
// One-way requests get no "Timed out.".

#include "backend/chunk_assembler.h"
#include "backend/datagram_catalogue.h"
#include "backend/i_auth_token_provider.h"
#include "backend/socket_datagram.h"
#include "backend/socket_datagram_state.h"
#include "backend/zorvek_lib_web_socket.h"
#include "engine/core/event.h"
#include "engine/system/date_time.h"
#include "foundation/logger.h"
#include "platform/web_socket.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

class AbstractSocketServiceV2 {
public:
    static constexpr engine::TimeSpan defaultDatagramTimeout = engine::TimeSpan::FromSeconds(30);
    static constexpr engine::TimeSpan pingTimeout = engine::TimeSpan::FromSeconds(15);
    static constexpr engine::TimeSpan tokenWait = engine::TimeSpan::FromSeconds(5);
    static constexpr engine::TimeSpan recoveryDelay = engine::TimeSpan::FromSeconds(5);
    static constexpr double silenceBeforePingSeconds = 60;
    static constexpr std::size_t maxOutgoingBytes = 32'000;

    // `connect` makes the platform client for each connection attempt.
    explicit AbstractSocketServiceV2(platform::WebSocketFactory connect);
    virtual ~AbstractSocketServiceV2();
    AbstractSocketServiceV2(const AbstractSocketServiceV2&) = delete;
    AbstractSocketServiceV2& operator=(const AbstractSocketServiceV2&) = delete;

    // Used by the next connection attempt; does not reconnect.
    void SetSocketURL(std::string url) { socketURL = std::move(url); }
    void SetAuthTokenProvider(IAuthTokenProvider* provider) { tokenProvider = provider; }

    using Handle = std::shared_ptr<ZorvekLibWebSocketRequestHandle>;
    // A request with the default timeout, retried on timeouts.
    Handle QueueDatagram(std::unique_ptr<SocketDatagram> datagram, DatagramCallback callback);
    // A one-way request: never resent after a timeout and no callback for one; a reply that does
    // come still reaches the callback.
    Handle QueueFireAndForgetDatagram(std::unique_ptr<SocketDatagram> datagram, DatagramCallback callback);
    Handle QueueDatagram(std::unique_ptr<SocketDatagram> datagram, engine::TimeSpan timeout, bool fireAndForget,
                         DatagramCallback callback);

    // Listeners of every received datagram of a pair, replies and pushes alike; they stay registered.
    void AddDatagramCallback(const std::string& type, const std::optional<std::string>& subType, DatagramCallback callback);
    void RemoveDatagramCallback(const std::string& type, const std::optional<std::string>& subType,
                                const DatagramCallback& callback);

    // A socket exists and its connection has opened.
    bool IsConnected() const;
    // A socket exists whose connection has neither opened nor failed yet.
    bool IsConnecting() const;

    // Raised on the main thread each time a connection has opened, the first and every later one.
    engine::Event<> NewConnection;
    // NewConnection has been raised for the current socket's connection. The socket may report
    // its connection open (IsConnected) a frame before the event is raised.
    bool ConnectionAnnounced() const { return ws != nullptr && connectionAnnounced; }

    // The longest real time one transmission, or one connection attempt, may hold back frames.
    static constexpr std::chrono::seconds maxFramesHeldForReply{5};
    // For runs whose clock moves with their frames, not with real time: called before a frame,
    // it holds the calling thread while a reply or the connection is due, until the socket
    // completes something or the due one has held frames for maxFramesHeldForReply in all. A
    // reply on its way then arrives at the same point of the game's clock however slow the
    // machine is; timeouts keep their meaning for replies that do not come. Nothing due (no
    // socket, a failed one, only one-way requests or holds): it returns at once.
    void WaitForDueNetwork();

    // The pump; the owner calls it once per frame with the frame's delta.
    void update_internall(double deltaSeconds);

    // For tests and diagnostics.
    std::size_t PendingCount() const { return datagramStates.size(); }
    std::size_t QueuedCount() const { return datagramQueue.size(); }
    bool InRecoverMode() const { return recoverMode; }
    std::size_t OpenChunkSets() const { return chunkedData.OpenSets(); }

protected:
    virtual void onAfterConnectionClosed() {}
    // The pump's own check for an opened connection, registered while one is being waited for.
    const engine::Action& CheckConnectionCallback() const { return checkConnectionCallback; }
    // Every-frame callbacks of the owner's frame source.
    virtual void registerUpdateCallback(engine::Action callback) = 0;
    virtual void removeUpdateCallback(const engine::Action& callback) = 0;
    // Runs `callback` after `delay` on the main thread.
    virtual void scheduleCallback(engine::TimeSpan delay, engine::Action callback) = 0;

    Logger log{"WSS"};

private:
    using StatePtr = std::shared_ptr<SocketDatagramState>;

    void queueDatagram(std::shared_ptr<std::unique_ptr<SocketDatagram>> datagram, engine::TimeSpan timeout,
                       bool fireAndForget, Handle handle);
    void checkQueuedDatagrams();
    void connect();
    void sendDatagram(const StatePtr& state);
    void processForcedWaits(double deltaSeconds);
    void processReceivedDatagrams();
    // `joined`: the text was joined from chunks, and may not be a chunk again.
    void processReceivedText(std::string text, bool joined);
    void handleChunkedData(const OrderedJson& parsed, const std::string& text);
    void handleReceivedDatagram(const SocketDatagram& base, const OrderedJson& parsed, std::string text);
    void callDatagramCallbacks(const SocketDatagram& datagram);
    void processTimedOutDatagrams();
    void checkConnectionHealth();
    void ping();
    void onPingResult(const SocketDatagram& reply);
    void takeSocketExceptions();
    void scheduleRecovery();
    void recover();
    void waitForNewConnection();
    void checkConnection();

    double getErrorDelay(const std::string& key) const;
    void incErrorCount(const std::string& key) { ++errorCounter[key]; }
    void resetErrorCount(const std::string& key) { errorCounter.erase(key); }
    static std::string ErrorKey(const SocketDatagram& datagram);
    static std::string CallbackKey(const std::string& type, const std::optional<std::string>& subType);
    bool LogsAt(LogSeverity severity) const;

    const DatagramTypeLookup& datagramTypesLookup();

    std::optional<DatagramTypeLookup> datagramTypes;
    engine::TimeSpan datagramTimeout = defaultDatagramTimeout;
    std::string socketURL;
    std::map<std::string, engine::Event<const SocketDatagram&>> datagramCallbacks;
    IAuthTokenProvider* tokenProvider = nullptr;
    std::map<std::string, std::int32_t> errorCounter;
    std::unique_ptr<ZorvekLibWebSocket> ws;
    bool recoverMode = false;
    DatagramIdGenerator datagramIdGenerator;
    std::deque<StatePtr> datagramQueue;
    std::map<std::int32_t, StatePtr> datagramStates;
    ChunkAssembler chunkedData{ZorvekLibWebSocket::maxReceivedTextBytes};
    engine::DateTime latestDatagramReceived;
    bool pingActive = false;
    bool connectionAnnounced = false;
    // The socket's completions as the last pump began, and the real time the connection held frames.
    std::uint64_t completionsSeen = 0;
    std::chrono::steady_clock::duration connectionHeldFramesFor{};

    platform::WebSocketFactory connectWith;
    engine::Action checkConnectionCallback;
    // Scheduled callbacks cannot be taken back; they hold this weakly and do nothing once it is gone.
    std::shared_ptr<AbstractSocketServiceV2*> self;
};
