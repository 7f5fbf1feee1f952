// The Beast client against a small WebSocket server on 127.0.0.1 only, plain and over TLS with a
// certificate made by the test.

#include "platform/beast_web_socket.h"

#include "support/loopback/loopback_server.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Makes the callback style call blocking. An empty result means success, as in the client's
// callback.
std::optional<std::string> Connect(platform::WebSocketClient& client, const std::string& url) {
    std::promise<std::optional<std::string>> done;
    auto result = done.get_future();
    client.Connect(url, [&done](const std::optional<std::string>& error) { done.set_value(error); });
    // Running out of time has to return a text, because nullopt would count as a successful
    // connection.
    if (result.wait_for(20s) != std::future_status::ready) return std::string("no answer");
    return result.get();
}

// Receives one whole message into a buffer of `bufferBytes`; the pieces' end flags in `flags`.
std::optional<std::string> ReceiveMessage(platform::WebSocketClient& client, std::size_t bufferBytes,
                                          std::vector<bool>* flags = nullptr, std::string* error = nullptr) {
    std::vector<std::uint8_t> buffer(bufferBytes);
    std::string message;
    // Each Receive writes into the same buffer from its start, so a piece is appended to the
    // message before the next call. Just piece.bytes are taken, as the rest of the buffer may hold
    // older data.
    for (;;) {
        std::promise<platform::WebSocketReceiveResult> done;
        auto result = done.get_future();
        client.Receive(buffer, [&done](const platform::WebSocketReceiveResult& r) { done.set_value(r); });
        // Here nullopt means failure, the reverse of Connect and Send. The error text stays
        // untouched on a timeout, so a caller can tell it from an error the client reported.
        if (result.wait_for(20s) != std::future_status::ready) return std::nullopt;
        const platform::WebSocketReceiveResult piece = result.get();
        if (piece.error) {
            if (error != nullptr) *error = *piece.error;
            // Pieces collected before the error are dropped; a partial message is never returned.
            return std::nullopt;
        }
        message.append(reinterpret_cast<const char*>(buffer.data()), piece.bytes);
        if (flags != nullptr) flags->push_back(piece.endOfMessage);
        if (piece.endOfMessage) return message;
    }
}

std::optional<std::string> Send(platform::WebSocketClient& client, std::string text) {
    std::promise<std::optional<std::string>> done;
    auto result = done.get_future();
    client.SendText(std::move(text), [&done](const std::optional<std::string>& error) { done.set_value(error); });
    if (result.wait_for(20s) != std::future_status::ready) return std::string("no answer");
    return result.get();
}

TEST(BeastWebSocketTest, EchoesTextOverWsAndWssAndReceivesItInPiecesWithTheEndFlagOnTheLast) {
    ScratchFolder folder;
    const TestCertificate certificate = MakeCertificate("IP:127.0.0.1");
    std::ofstream(folder.File("ca.pem")) << certificate.certificatePem;
    for (const bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "wss" : "ws");
        LoopbackServer server({secure ? std::optional(certificate) : std::nullopt});
        platform::BeastWebSocketOptions options;
        options.caFile = folder.File("ca.pem");
        platform::BeastWebSocketClient client(options);
        ASSERT_EQ(Connect(client, server.Url(secure ? "wss" : "ws")), std::nullopt);
        EXPECT_EQ(client.State(), platform::WebSocketState::Open);
        const std::string text = "{\"type\":\"ping\",\"note\":\"\xe6\x97\xa5 loopback\"}";
        ASSERT_EQ(Send(client, text), std::nullopt);
        std::vector<bool> flags;
        // The text is 37 bytes long, so a 4 byte buffer needs at least 10 pieces. With full pieces
        // the three byte character at offsets 23 to 25 is split between the sixth and the seventh,
        // so the text matches only if bytes are passed on as they are.
        EXPECT_EQ(ReceiveMessage(client, 4, &flags), text);
        ASSERT_GE(flags.size(), 2u);
        // One end flag, and that on the last piece: a flag set early would make ReceiveMessage
        // return a shortened text.
        EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
        EXPECT_TRUE(flags.back());
    }
}

TEST(BeastWebSocketTest, RefusesACertificateItCannotTrustOrThatNamesAnotherHost) {
    ScratchFolder folder;
    const struct {
        const char* name;
        std::string subjectAltName;
        bool caGiven;
    } cases[] = {
        {"self-signed, checked against the system store", "IP:127.0.0.1", false},
        {"trusted, but for another host", "DNS:other.invalid", true},
        {"trusted, but for another address", "IP:127.0.0.2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TestCertificate certificate = MakeCertificate(c.subjectAltName);
        // Opening the stream truncates the file, so each case leaves just its own certificate in
        // it.
        std::ofstream(folder.File("ca.pem")) << certificate.certificatePem;
        LoopbackServer server({certificate});
        platform::BeastWebSocketOptions options;
        // Without a caFile the client checks against the system store, which does not know a
        // certificate made by the test.
        if (c.caGiven) options.caFile = folder.File("ca.pem");
        platform::BeastWebSocketClient client(options);
        const auto error = Connect(client, server.Url("wss"));
        ASSERT_TRUE(error.has_value());
        // The error must name the handshake; a connection that failed earlier, for example a
        // refused one, would otherwise pass as a rejected certificate.
        EXPECT_NE(error->find("TLS handshake"), std::string::npos) << *error;
        EXPECT_EQ(client.State(), platform::WebSocketState::Closed);
    }
}

TEST(BeastWebSocketTest, AHungHandshakeFailsAfterTheTimeout) {
    for (const char* scheme : {"ws", "wss"}) {
        SCOPED_TRACE(scheme);
        // The server accepts but does not answer: with ws the client waits for the upgrade reply,
        // with wss already for the TLS handshake. The one timeout has to cover both.
        LoopbackServer server({std::nullopt, /*silent=*/true});
        platform::BeastWebSocketOptions options;
        options.handshakeTimeout = 300ms;
        platform::BeastWebSocketClient client(options);
        const auto begin = std::chrono::steady_clock::now();
        const auto error = Connect(client, server.Url(scheme));
        const auto took = std::chrono::steady_clock::now() - begin;
        ASSERT_TRUE(error.has_value());
        // The lower bound, 50 ms under the timeout, rules out a failure for another reason at
        // once. The upper one lies below the 20 s of Connect, so its "no answer" cannot pass for
        // the client's timeout.
        EXPECT_GE(took, 250ms);
        EXPECT_LT(took, 10s);
    }
}

TEST(BeastWebSocketTest, AMessageAboveTheLimitFailsTheConnection) {
    LoopbackServer server({std::nullopt, false, /*firstMessageBytes=*/2048});
    platform::BeastWebSocketOptions options;
    options.maxMessageBytes = 1024;
    platform::BeastWebSocketClient client(options);
    ASSERT_EQ(Connect(client, server.Url("ws")), std::nullopt);
    std::string error;
    // The buffer of 10,240 bytes could hold the whole 2048 byte message, so it is the limit of
    // 1024 that stops it. A filled error text shows that the client reported it and the wait did
    // not just run out.
    EXPECT_EQ(ReceiveMessage(client, 10'240, nullptr, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(client.State(), platform::WebSocketState::Closed);
    EXPECT_TRUE(Send(client, "late").has_value()) << "a failed connection stays failed";
}

TEST(BeastWebSocketTest, AnAddressThatIsNoWebSocketUrlFailsAtOnce) {
    // A wrong scheme, a missing host and a port that is no number.
    for (const char* url : {"http://127.0.0.1:1/live", "ws://", "ws://127.0.0.1:port/live"}) {
        SCOPED_TRACE(url);
        platform::BeastWebSocketClient client;
        EXPECT_TRUE(Connect(client, url).has_value());
    }
}

}  // namespace
