/*
 * Streams captured engine log entries to the recipient that a server push names. The token is the
 * switch: a start push sets it and hooks the frame callback, stopStream clears it and unhooks, and
 * sendLogs does nothing without it. Each send empties the collector into one or more messages, and
 * an error reply to one of them ends the stream.
 */
#include "backend/kestrel_v2_log_stream_service.h"

#include "backend/kestrel_v2_socket_service.h"
#include "backend/logs_datagrams.h"
#include "engine/core/engine.h"
#include "engine/system/clock.h"
#include "foundation/timer.h"

#include <utility>
#include <vector>

KestrelV2LogStreamService& KestrelV2LogStreamService::Instance() {
    static KestrelV2LogStreamService instance(KestrelV2SocketService::Instance(), EngineLogCollector::Instance());
    return instance;
}

KestrelV2LogStreamService::KestrelV2LogStreamService(AbstractSocketServiceV2& socket, EngineLogCollector& collector)
    : socket(socket), collector(collector), self(std::make_shared<KestrelV2LogStreamService*>(this)) {
    startCallback = DatagramCallback::Bind(this, &KestrelV2LogStreamService::onStartStream);
    stopCallback = DatagramCallback::Bind(this, &KestrelV2LogStreamService::onStopStream);
    updateCallback = engine::Action::Bind(this, &KestrelV2LogStreamService::update);
    socket.AddDatagramCallback("logs", "startEngineLogStream", startCallback);
    socket.AddDatagramCallback("logs", "stopEngineLogStream", stopCallback);
}

KestrelV2LogStreamService::~KestrelV2LogStreamService() {
    // The push callbacks are bound to the object itself, not to the weak pointer, so they have to
    // be gone before it is.
    socket.RemoveDatagramCallback("logs", "startEngineLogStream", startCallback);
    socket.RemoveDatagramCallback("logs", "stopEngineLogStream", stopCallback);
    // Only a timer that still exists; none is made for this.
    if (engine::Engine::Current() != nullptr) {
        if (Timer* timer = Timer::Instance()) timer->RemoveOnEveryFrameCallback(updateCallback);
    }
}

void KestrelV2LogStreamService::Initialize() { log.Info("Listening to startLogStream command..."); }

void KestrelV2LogStreamService::onStartStream(const SocketDatagram& datagram) {
    const auto* start = dynamic_cast<const LogsStartEngineLogStreamDatagram*>(&datagram);
    if (start == nullptr) return;
    // A push without a recipient token still switches the stream on, with an empty token.
    messageToken = start->recipientToken.value_or(std::string());
    // A start during a running stream begins the 15 minutes anew.
    startStreamTs = engine::UtcNow();
    timeElapsed = 0;
    if (Timer* timer = Timer::Instance()) {
        // Once per frame, however many starts came.
        timer->RemoveOnEveryFrameCallback(updateCallback);
        timer->OnEveryFrame(updateCallback);
    }
    sendLogs();
}

void KestrelV2LogStreamService::onStopStream(const SocketDatagram& datagram) {
    if (dynamic_cast<const LogsStopEngineLogStreamDatagram*>(&datagram) == nullptr) return;
    stopStream();
}

// May be called repeatedly, as when several messages of one send each get an error reply. Entries
// still in the collector stay there.
void KestrelV2LogStreamService::stopStream() {
    if (Timer* timer = Timer::Instance()) timer->RemoveOnEveryFrameCallback(updateCallback);
    messageToken.reset();
}

void KestrelV2LogStreamService::update() {
    const engine::Engine* engine = engine::Engine::Current();
    timeElapsed += engine != nullptr ? engine->Time().deltaTime : 0.0;
    if (timeElapsed >= sendEverySeconds) {
        // Set to zero, not lowered by 5, so the overshoot of a long frame is not carried into the
        // next interval.
        timeElapsed = 0;
        sendLogs();
    }
}

void KestrelV2LogStreamService::sendLogs() {
    if (!messageToken) return;
    // The limit is tested only when a send is due, so the stream ends at the first send after more
    // than 15 minutes.
    if (engine::UtcNow() - startStreamTs > streamLimit) {
        stopStream();
        return;
    }
    std::vector<std::unique_ptr<LogsSendEngineLogsDatagram>> messages;
    // Runs at least once, so an empty collector still gives one message. The loop ends because
    // GetLogs takes out the entries it returns; some 60,000 bytes of entries need at least three
    // messages.
    do {
        std::size_t bytes = 0;
        auto message = std::make_unique<LogsSendEngineLogsDatagram>();
        message->messageToken = messageToken;
        message->logs = collector.GetLogs(messageBytes, bytes);
        messages.push_back(std::move(message));
    } while (collector.Count() > 0);
    std::weak_ptr<KestrelV2LogStreamService*> alive = self;
    // Queued only after the collector was emptied, so entries logged while queuing wait for the
    // next send.
    for (auto& message : messages) {
        socket.QueueFireAndForgetDatagram(std::move(message), DatagramCallback::Lambda([alive](const SocketDatagram& reply) {
            const auto service = alive.lock();
            if (service && reply.IsError()) (*service)->stopStream();
        }));
    }
}
