/*
 * Tracks when a request was sent and delivers its reply to the caller through the shared handle,
 * keeping exceptions from the callback out of the transport.
 */
#include "backend/socket_datagram_state.h"

#include "foundation/logger.h"

#include <exception>
#include <string>
#include <utility>

void ZorvekLibWebSocketRequestHandle::CallCallback(const SocketDatagram& datagram) const {
    if (canceld_ || !callback_) return;
    callback_(datagram);
}

SocketDatagramState::SocketDatagramState(std::unique_ptr<SocketDatagram> datagram,
                                         std::shared_ptr<ZorvekLibWebSocketRequestHandle> handle,
                                         engine::TimeSpan timeout, bool fireAndForget)
    : datagram(std::move(datagram)), handle(std::move(handle)), fireAndForget(fireAndForget), timeout(timeout) {}

// Call this on each transmission: IsTimedOut measures from sendTime, and the held frame time must
// start at zero again for a retry.
void SocketDatagramState::MarkTransmitted(engine::DateTime now) {
    sendTime = now;
    isTransmitted = true;
    framesHeldFor = {};
}

void SocketDatagramState::CallCallback(Logger& log, const SocketDatagram& reply) const {
    try {
        handle->CallCallback(reply);
    } catch (const std::exception& exception) {
        // Names the request's class, not the reply's, so the log shows which call the failing
        // callback belongs to.
        log.Error("Catched exception in callback for datagram: " + std::string(datagram->ClassName()) + ": " +
                  exception.what());
    } catch (...) {
        log.Error("Catched exception in callback for datagram: " + std::string(datagram->ClassName()) + ": unknown exception");
    }
}
