#pragma once
// One request on its way through the transport: the datagram, the caller's handle, and where it
// stands in sending, waiting and retrying.

#include "backend/socket_datagram.h"
#include "engine/core/delegate.h"
#include "engine/system/date_time.h"

#include <chrono>
#include <cstdint>
#include <memory>

class Logger;

using DatagramCallback = engine::Delegate<void(const SocketDatagram&)>;

// Given to the caller of every queue operation. Cancelling keeps the request going (it is still
// sent, retried and matched) and only silences its callback.
class ZorvekLibWebSocketRequestHandle {
public:
    explicit ZorvekLibWebSocketRequestHandle(DatagramCallback callback) : callback_(std::move(callback)) {}

    void CancelRequest() { canceld_ = true; }
    bool IsCanceled() const { return canceld_; }
    // Calls the callback unless the request was cancelled or there is none.
    void CallCallback(const SocketDatagram& datagram) const;

private:
    DatagramCallback callback_;
    bool canceld_ = false;
};

struct SocketDatagramState {
    SocketDatagramState(std::unique_ptr<SocketDatagram> datagram, std::shared_ptr<ZorvekLibWebSocketRequestHandle> handle,
                        engine::TimeSpan timeout, bool fireAndForget);

    std::unique_ptr<SocketDatagram> datagram;
    std::shared_ptr<ZorvekLibWebSocketRequestHandle> handle;
    bool isTransmitted = false;
    bool fireAndForget = false;
    bool shouldRetryFlag = true;
    engine::DateTime sendTime;
    std::int32_t retryCount = 0;
    double forcedWaitTime = 0;  // seconds
    engine::TimeSpan timeout;
    // Real time the frames waited for this transmission's reply (see WaitForDueNetwork).
    std::chrono::steady_clock::duration framesHeldFor{};

    void MarkTransmitted(engine::DateTime now);
    void ResetState() { isTransmitted = false; }
    bool IsTimedOut(engine::DateTime now) const { return isTransmitted && now - sendTime > timeout; }
    // Hands `reply` to the caller's callback; an exception it throws is logged, not passed on.
    void CallCallback(Logger& log, const SocketDatagram& reply) const;
};

// Request numbers: 0, 1, 2, ...
class DatagramIdGenerator {
public:
    std::int32_t Next() { return next_++; }

private:
    std::int32_t next_ = 0;
};
