#pragma once
// The engine log, streamed to the backend while the server asks for it: a start push names the
// recipient, and from then on the captured entries go out at once and every 5 seconds, in
// one-way messages of at most about 25,000 bytes of entries each, until a stop push, an error
// reply or 15 minutes after the start. Entries leave the collector when they are put into a
// message; a message lost on the way is not sent again. Main thread only.

#include "backend/abstract_socket_service_v2.h"
#include "backend/engine_log_collector.h"
#include "engine/core/delegate.h"
#include "engine/system/date_time.h"
#include "foundation/logger.h"

#include <memory>
#include <optional>
#include <string>

class KestrelV2LogStreamService {
public:
    static constexpr std::size_t messageBytes = 25000;
    static constexpr double sendEverySeconds = 5;
    static constexpr engine::TimeSpan streamLimit = engine::TimeSpan::FromSeconds(15 * 60);

    // The process-wide service over the process-wide socket and collector, made on first use.
    static KestrelV2LogStreamService& Instance();

    // A service of its own (tests and tools); it listens for the server's pushes at once.
    KestrelV2LogStreamService(AbstractSocketServiceV2& socket, EngineLogCollector& collector);
    ~KestrelV2LogStreamService();
    KestrelV2LogStreamService(const KestrelV2LogStreamService&) = delete;
    KestrelV2LogStreamService& operator=(const KestrelV2LogStreamService&) = delete;

    // Only logs "Listening to startLogStream command...".
    void Initialize();

    bool IsStreaming() const { return messageToken.has_value(); }
    const std::optional<std::string>& MessageToken() const { return messageToken; }

private:
    void onStartStream(const SocketDatagram& datagram);
    void onStopStream(const SocketDatagram& datagram);
    void update();
    void sendLogs();
    void stopStream();

    AbstractSocketServiceV2& socket;
    EngineLogCollector& collector;
    Logger log{"KestrelV2LogStreamService"};
    std::optional<std::string> messageToken;
    engine::DateTime startStreamTs;
    double timeElapsed = 0;

    DatagramCallback startCallback;
    DatagramCallback stopCallback;
    engine::Action updateCallback;
    // Reply handlers hold this weakly and do nothing once the service is gone.
    std::shared_ptr<KestrelV2LogStreamService*> self;
};
