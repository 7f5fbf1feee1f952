/*
 * Joins a client and a test through a shared InMemoryConnection. The client parks its completions
 * there, and Open, Push and Fail run them from the test's side. Deliver alone copies message bytes
 * into a receive buffer, and it is called both when a message arrives and when a receive is asked
 * for, so either may come first. The backend's list shares ownership, so a test can still inspect
 * a connection after its client is gone.
 */
#include "backend/in_memory_web_socket.h"

#include <algorithm>
#include <cstring>
#include <utility>

class InMemoryWebSocketClient final : public platform::WebSocketClient {
public:
    InMemoryWebSocketClient(InMemoryBackend& backend) : backend_(backend) {}

    // Completions not yet run are dropped with the client.
    ~InMemoryWebSocketClient() override {
        // There is no connection until Connect has been called.
        if (connection_) {
            connection_->pendingConnect = nullptr;
            connection_->pendingReceive = nullptr;
            if (connection_->state != platform::WebSocketState::Closed) connection_->state = platform::WebSocketState::Closed;
        }
    }

    void Connect(const std::string& url, Completion done) override {
        connection_ = std::make_shared<InMemoryConnection>();
        connection_->url = url;
        // The attempt is listed before it is accepted or refused, so refused attempts count in
        // ConnectionCount too.
        backend_.connections.push_back(connection_);
        if (!backend_.acceptConnections) {
            connection_->state = platform::WebSocketState::Closed;
            done(std::string("connection refused"));
            return;
        }
        if (backend_.holdConnections) {
            connection_->pendingConnect = std::move(done);
            return;
        }
        connection_->state = platform::WebSocketState::Open;
        done(std::nullopt);
    }

    void SendText(std::string text, Completion done) override {
        if (connection_->state != platform::WebSocketState::Open) {
            done(connection_->failure.value_or("the connection is not open"));
            return;
        }
        connection_->sent.push_back(std::move(text));
        done(std::nullopt);
    }

    void Receive(std::span<std::uint8_t> buffer, ReceiveCompletion done) override {
        // Only the span is stored, so the caller's buffer must stay alive until the completion has
        // run. If a message is already queued, that happens before Receive returns.
        connection_->pendingBuffer = buffer;
        connection_->pendingReceive = std::move(done);
        connection_->Deliver();
    }

    // A waiting receive is not completed here, and Deliver serves nothing once the state is
    // Closed.
    void Close(std::uint16_t status, const std::string&) override {
        connection_->closeStatus = status;
        connection_->state = platform::WebSocketState::Closed;
    }

    platform::WebSocketState State() const override { return connection_ ? connection_->state : platform::WebSocketState::Connecting; }

private:
    InMemoryBackend& backend_;
    std::shared_ptr<InMemoryConnection> connection_;
};

// The factory and its clients refer back to this backend, which must outlive them.
platform::WebSocketFactory InMemoryBackend::Factory() {
    return [this] { return std::make_unique<InMemoryWebSocketClient>(*this); };
}

void InMemoryConnection::Push(const std::string& text, bool binary, std::size_t pieceBytes) {
    // A piece size of 0 is raised to 1, since otherwise the offset would never advance and Deliver
    // could loop without end.
    incoming.push_back({text, binary, std::max<std::size_t>(pieceBytes, 1), 0});
    Deliver();
}

void InMemoryConnection::Open() {
    if (!pendingConnect) return;
    state = platform::WebSocketState::Open;
    // The slot is emptied before the completion runs, so a second Open does nothing.
    std::exchange(pendingConnect, nullptr)(std::nullopt);
}

void InMemoryConnection::Fail(const std::string& what) {
    failure = what;
    state = platform::WebSocketState::Closed;
    if (pendingReceive) {
        platform::WebSocketReceiveResult result;
        result.error = what;
        std::exchange(pendingReceive, nullptr)(result);
    }
}

void InMemoryConnection::Deliver() {
    // A completion asks for the next receive from inside this loop; the loop serves it.
    if (delivering) return;
    delivering = true;
    while (pendingReceive && !incoming.empty() && state == platform::WebSocketState::Open) {
        Incoming& message = incoming.front();
        // A 10-byte message with pieces of 4 and a buffer of 8 arrives as 4, 4 and 2 bytes, the
        // last marked as the end. An empty message gives one result of 0 bytes that is also the
        // end.
        const std::size_t bytes =
            std::min({message.pieceBytes, pendingBuffer.size(), message.bytes.size() - message.offset});
        std::memcpy(pendingBuffer.data(), message.bytes.data() + message.offset, bytes);
        message.offset += bytes;
        platform::WebSocketReceiveResult result;
        result.bytes = bytes;
        result.binary = message.binary;
        result.endOfMessage = message.offset == message.bytes.size();
        // The pop invalidates `message`, so the result is filled in before it. The completion runs
        // last and may store the next receive in the emptied slot.
        if (result.endOfMessage) incoming.pop_front();
        std::exchange(pendingReceive, nullptr)(result);
    }
    delivering = false;
}
