#pragma once
// WebSocket connections that end in the test instead of the network. The test plays the server:
// it reads what the client sent, pushes messages (whole or in pieces), fails or closes a
// connection, and decides whether connection attempts open. Completions run at once on the thread
// that caused them (the test's), so a frame stepper alone decides when things happen.

#include "platform/web_socket.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class InMemoryConnection {
public:
    std::string url;
    std::vector<std::string> sent;  // texts the client sent, in order
    std::optional<std::uint16_t> closeStatus;
    platform::WebSocketState state = platform::WebSocketState::Connecting;

    // Delivers one message; receives see at most `pieceBytes` of it at a time (and never more
    // than their buffer holds).
    void Push(const std::string& text, bool binary = false, std::size_t pieceBytes = SIZE_MAX);
    // Lets a held connection attempt open.
    void Open();
    // The connection breaks: the receive waiting, and every later operation, fails.
    void Fail(const std::string& what);

    std::size_t PendingIncoming() const { return incoming.size(); }

private:
    friend class InMemoryWebSocketClient;

    struct Incoming {
        std::string bytes;
        bool binary = false;
        std::size_t pieceBytes = SIZE_MAX;
        std::size_t offset = 0;
    };

    void Deliver();

    std::deque<Incoming> incoming;
    std::optional<std::string> failure;
    platform::WebSocketClient::Completion pendingConnect;
    platform::WebSocketClient::ReceiveCompletion pendingReceive;
    std::span<std::uint8_t> pendingBuffer;
    bool delivering = false;
};

class InMemoryBackend {
public:
    // Connection attempts fail at once while false.
    bool acceptConnections = true;
    // Connection attempts wait for Open() while true.
    bool holdConnections = false;

    platform::WebSocketFactory Factory();

    std::size_t ConnectionCount() const { return connections.size(); }
    InMemoryConnection& Connection(std::size_t index) { return *connections.at(index); }
    InMemoryConnection& Latest() { return *connections.back(); }

private:
    friend class InMemoryWebSocketClient;
    std::vector<std::shared_ptr<InMemoryConnection>> connections;
};
