// The Beast client against a small WebSocket server in the test, on 127.0.0.1 only, plain and
// over TLS with a certificate made here.

#include "platform/beast_web_socket.h"

#include "support/scratch_folder.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

struct TestCertificate {
    std::string certificatePem;
    std::string keyPem;
};

// A self-signed certificate for `subjectAltName` ("IP:127.0.0.1", "DNS:other.invalid").
TestCertificate MakeCertificate(const std::string& subjectAltName) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("loopback test"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, subjectAltName},
                                     std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    X509_sign(certificate, key, EVP_sha256());

    const auto pem = [](auto write) {
        BIO* bio = BIO_new(BIO_s_mem());
        write(bio);
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        std::string text(data, static_cast<std::size_t>(length));
        BIO_free(bio);
        return text;
    };
    TestCertificate made{pem([&](BIO* bio) { PEM_write_bio_X509(bio, certificate); }),
                         pem([&](BIO* bio) { PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); })};
    X509_free(certificate);
    EVP_PKEY_free(key);
    return made;
}

// Serves one connection on 127.0.0.1: echoes every message, or first sends one message of
// `firstMessageBytes`, or (silent) accepts the TCP connection and never answers.
class LoopbackServer {
public:
    struct Options {
        std::optional<TestCertificate> tls;
        bool silent = false;
        std::size_t firstMessageBytes = 0;
    };

    explicit LoopbackServer(Options options)
        : options_(std::move(options)), acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        thread_ = std::thread([this] { Serve(); });
    }

    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        // Unblocks an accept that no client reached.
        boost::system::error_code ignored;
        tcp::socket poke(io_);
        poke.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), Port()), ignored);
        thread_.join();
    }

    unsigned short Port() const { return acceptor_.local_endpoint().port(); }
    std::string Url(const char* scheme) const { return std::string(scheme) + "://127.0.0.1:" + std::to_string(Port()) + "/live"; }

private:
    void Serve() {
        try {
            tcp::socket socket(io_);
            acceptor_.accept(socket);
            if (options_.silent) {
                std::unique_lock lock(mutex_);
                stopped_.wait(lock, [this] { return stopping_; });
                return;
            }
            if (options_.tls) {
                asio::ssl::context tls(asio::ssl::context::tls_server);
                tls.use_certificate_chain(asio::buffer(options_.tls->certificatePem));
                tls.use_private_key(asio::buffer(options_.tls->keyPem), asio::ssl::context::pem);
                websocket::stream<beast::ssl_stream<tcp::socket>> stream(std::move(socket), tls);
                stream.next_layer().handshake(asio::ssl::stream_base::server);
                Talk(stream);
            } else {
                websocket::stream<tcp::socket> stream(std::move(socket));
                Talk(stream);
            }
        } catch (const std::exception&) {
            // The client gave up or refused us; that is what some tests want.
        }
    }

    template <class Stream>
    void Talk(Stream& stream) {
        stream.accept();
        if (options_.firstMessageBytes > 0) {
            stream.text(true);
            stream.write(asio::buffer(std::string(options_.firstMessageBytes, 'x')));
        }
        for (;;) {
            beast::flat_buffer buffer;
            stream.read(buffer);
            stream.text(stream.got_text());
            stream.write(buffer.data());
        }
    }

    Options options_;
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread thread_;
};

std::optional<std::string> Connect(platform::WebSocketClient& client, const std::string& url) {
    std::promise<std::optional<std::string>> done;
    auto result = done.get_future();
    client.Connect(url, [&done](const std::optional<std::string>& error) { done.set_value(error); });
    if (result.wait_for(20s) != std::future_status::ready) return std::string("no answer");
    return result.get();
}

// Receives one whole message into a buffer of `bufferBytes`; the pieces' end flags in `flags`.
std::optional<std::string> ReceiveMessage(platform::WebSocketClient& client, std::size_t bufferBytes,
                                          std::vector<bool>* flags = nullptr, std::string* error = nullptr) {
    std::vector<std::uint8_t> buffer(bufferBytes);
    std::string message;
    for (;;) {
        std::promise<platform::WebSocketReceiveResult> done;
        auto result = done.get_future();
        client.Receive(buffer, [&done](const platform::WebSocketReceiveResult& r) { done.set_value(r); });
        if (result.wait_for(20s) != std::future_status::ready) return std::nullopt;
        const platform::WebSocketReceiveResult piece = result.get();
        if (piece.error) {
            if (error != nullptr) *error = *piece.error;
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
        EXPECT_EQ(ReceiveMessage(client, 4, &flags), text);
        ASSERT_GE(flags.size(), 2u);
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
        std::ofstream(folder.File("ca.pem")) << certificate.certificatePem;
        LoopbackServer server({certificate});
        platform::BeastWebSocketOptions options;
        if (c.caGiven) options.caFile = folder.File("ca.pem");
        platform::BeastWebSocketClient client(options);
        const auto error = Connect(client, server.Url("wss"));
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("TLS handshake"), std::string::npos) << *error;
        EXPECT_EQ(client.State(), platform::WebSocketState::Closed);
    }
}

TEST(BeastWebSocketTest, AHungHandshakeFailsAfterTheTimeout) {
    for (const char* scheme : {"ws", "wss"}) {
        SCOPED_TRACE(scheme);
        LoopbackServer server({std::nullopt, /*silent=*/true});
        platform::BeastWebSocketOptions options;
        options.handshakeTimeout = 300ms;
        platform::BeastWebSocketClient client(options);
        const auto begin = std::chrono::steady_clock::now();
        const auto error = Connect(client, server.Url(scheme));
        const auto took = std::chrono::steady_clock::now() - begin;
        ASSERT_TRUE(error.has_value());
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
    EXPECT_EQ(ReceiveMessage(client, 10'240, nullptr, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(client.State(), platform::WebSocketState::Closed);
    EXPECT_TRUE(Send(client, "late").has_value()) << "a failed connection stays failed";
}

TEST(BeastWebSocketTest, AnAddressThatIsNoWebSocketUrlFailsAtOnce) {
    for (const char* url : {"http://127.0.0.1:1/live", "ws://", "ws://127.0.0.1:port/live"}) {
        SCOPED_TRACE(url);
        platform::BeastWebSocketClient client;
        EXPECT_TRUE(Connect(client, url).has_value());
    }
}

}  // namespace
