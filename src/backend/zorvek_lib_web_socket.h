#pragma once
// One connection attempt to the backend and its lifetime, over a platform WebSocket client. The
// main thread hands in outgoing texts and takes received ones; the client's completions, on its
// own threads, move them. At most one send and one receive are in flight.
//
// Once anything fails (connect, send, receive, or a received message above maxReceivedTextBytes)
// the failure is recorded as an exception text and HasException stays true for this object; the
// owner then builds a new one. A received binary message or one that is not UTF-8 is dropped and
// noted for the owner's log.

#include "platform/web_socket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ZorvekLibWebSocket {
public:
    static constexpr std::size_t receiveBufferBytes = 10'240;
    // The largest message taken in; replies are far smaller, and a larger one fails the connection.
    static constexpr std::size_t maxReceivedTextBytes = 4 * 1024 * 1024;
    // Received texts waiting for the main thread, all together.
    static constexpr std::size_t maxQueuedReceivedBytes = 4 * maxReceivedTextBytes;

    // Starts connecting to `url` at once. Takes the client.
    ZorvekLibWebSocket(const std::string& url, std::unique_ptr<platform::WebSocketClient> client);
    // Stops the client first, so no completion runs into a half-destroyed object.
    ~ZorvekLibWebSocket();
    ZorvekLibWebSocket(const ZorvekLibWebSocket&) = delete;
    ZorvekLibWebSocket& operator=(const ZorvekLibWebSocket&) = delete;

    // The connection has opened (and may have failed since).
    bool IsConnected() const { return isConnected_; }
    // Queues `text` and starts a send; texts handed in before the connection opened leave once it has.
    void SendDatagram(std::string text);
    void TrySendNextMessage();
    void TryReceiveMessage();
    std::optional<std::string> GetReceivedDatagram();
    bool HasException() const;
    // The recorded exception texts, which are then forgotten; HasException stays as it is.
    std::vector<std::string> GetExceptions();
    // Descriptions of received messages that were dropped (binary, not UTF-8).
    std::vector<std::string> GetRejectedMessages();
    void Close();

    // Every completion (opened, sent, received, failed) counts one step of this counter.
    std::uint64_t CompletionCount() const;
    // Holds the calling thread until the counter has moved past `seen` or `bound` has passed;
    // returns the counter as it then stands.
    std::uint64_t WaitForCompletionAfter(std::uint64_t seen, std::chrono::steady_clock::duration bound);

private:
    void NoteCompletion();

    void OnConnect(const std::optional<std::string>& error);
    void OnSendDone(const std::optional<std::string>& error);
    void OnReceiveDone(const platform::WebSocketReceiveResult& result);
    void RecordException(const std::string& prefix, const std::string& what);
    void RecordRejected(std::string what);

    static constexpr std::size_t maxRejectedNotes = 64;
    bool ConnectionOpen() const;

    // Owned; a plain pointer so that it stays valid while the client's destructor drains
    // completions that still call into this object.
    platform::WebSocketClient* ws_;
    std::atomic<bool> isConnected_{false};

    mutable std::mutex exceptionsLock_;
    std::vector<std::string> exceptions_;
    std::vector<std::string> rejected_;
    bool hasException_ = false;

    std::mutex messageQueueLock_;
    std::deque<std::string> messageQueue_;
    std::atomic<bool> sendActive_{false};

    std::mutex receivedQueueLock_;
    std::deque<std::string> receivedQueue_;
    std::size_t receivedQueueBytes_ = 0;

    std::vector<std::uint8_t> buffer_;
    std::mutex receiveLock_;
    bool isReceiving_ = false;
    // The message being assembled; touched only by the one receive in flight.
    std::string bufferedText_;
    bool bufferedBinary_ = false;
    std::atomic<bool> receiveActive_{false};

    mutable std::mutex completionLock_;
    std::condition_variable completed_;
    std::uint64_t completions_ = 0;
};
