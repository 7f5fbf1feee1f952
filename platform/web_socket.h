#pragma once
// A WebSocket client connection, as the backend transport drives it: connect once, send one
// complete text message at a time, receive into the caller's buffer piece by piece with an
// end-of-message flag, close with a status. Every completion runs on a background thread of the
// implementation, never on the caller's; the caller starts at most one send and one receive at a
// time and keeps the buffer alive until the receive completes.
//
// Once a connection failed (connect, send or receive), it stays failed: later operations complete
// with an error and State() is Closed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform {

enum class WebSocketState { Connecting, Open, Closing, Closed };

const char* WebSocketStateName(WebSocketState state);

struct WebSocketReceiveResult {
    std::size_t bytes = 0;        // written to the front of the buffer
    bool endOfMessage = false;    // these bytes end a message
    bool binary = false;          // the message is a binary one, not text
    std::optional<std::string> error;  // set when the receive failed; then the connection is gone
};

class WebSocketClient {
public:
    // Null on success, else what went wrong.
    using Completion = std::function<void(const std::optional<std::string>& error)>;
    using ReceiveCompletion = std::function<void(const WebSocketReceiveResult& result)>;

    virtual ~WebSocketClient() = default;

    // Opens the connection to `url` ("ws://host:port/path" or "wss://..."). `done` tells whether
    // the connection is open.
    virtual void Connect(const std::string& url, Completion done) = 0;
    // Sends `text` as one complete text message.
    virtual void SendText(std::string text, Completion done) = 0;
    // Receives the next bytes of the current or next message into `buffer`.
    virtual void Receive(std::span<std::uint8_t> buffer, ReceiveCompletion done) = 0;
    // Starts the closing handshake with `status`; returns at once, nothing is reported.
    virtual void Close(std::uint16_t status, const std::string& reason) = 0;
    virtual WebSocketState State() const = 0;
};

// Makes one client per connection attempt.
using WebSocketFactory = std::function<std::unique_ptr<WebSocketClient>()>;

}  // namespace platform
