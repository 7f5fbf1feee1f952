#pragma once
// The WebSocket client over Boost.Beast, each connection with one network thread of its own.
// "ws://" is plain TCP; "wss://" is TLS whose certificate chain is checked against the system's
// trust store, or against the given CA file instead, and whose name is checked against the URL's
// host (an IP address against the certificate's IP entries). The check cannot be switched off.

#include "platform/web_socket.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

namespace platform {

struct BeastWebSocketOptions {
    // Trust anchors for wss:// in place of the system store.
    std::optional<std::filesystem::path> caFile;
    // TCP connect, TLS handshake and WebSocket handshake each fail after this long.
    std::chrono::milliseconds handshakeTimeout{30'000};
    // A received message above this size fails the connection.
    std::size_t maxMessageBytes = 4 * 1024 * 1024;
};

class BeastWebSocketClient final : public WebSocketClient {
public:
    explicit BeastWebSocketClient(BeastWebSocketOptions options = {});
    // Sends a close when the connection is open, waits at most a second for it, then cuts the
    // connection and stops the network thread; completions not yet run are dropped.
    ~BeastWebSocketClient() override;

    void Connect(const std::string& url, Completion done) override;
    void SendText(std::string text, Completion done) override;
    void Receive(std::span<std::uint8_t> buffer, ReceiveCompletion done) override;
    void Close(std::uint16_t status, const std::string& reason) override;
    WebSocketState State() const override;

private:
    class Connection;
    std::shared_ptr<Connection> connection_;
};

WebSocketFactory BeastWebSocketFactory(BeastWebSocketOptions options = {});

}  // namespace platform
