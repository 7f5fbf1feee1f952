#include "platform/beast_web_socket.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

const char* WebSocketStateName(WebSocketState state) {
    switch (state) {
        case WebSocketState::Connecting: return "Connecting";
        case WebSocketState::Open: return "Open";
        case WebSocketState::Closing: return "Closing";
        case WebSocketState::Closed: return "Closed";
    }
    return "Unknown";
}

namespace {

struct ParsedUrl {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
};

std::optional<ParsedUrl> ParseUrl(const std::string& url) {
    ParsedUrl parsed;
    std::string rest;
    if (url.starts_with("ws://")) {
        rest = url.substr(5);
    } else if (url.starts_with("wss://")) {
        parsed.secure = true;
        rest = url.substr(6);
    } else {
        return std::nullopt;
    }
    const std::size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    parsed.target = slash == std::string::npos ? "/" : rest.substr(slash);
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string::npos) {
        parsed.port = authority.substr(colon + 1);
        authority.resize(colon);
        if (parsed.port.empty() || parsed.port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    } else {
        parsed.port = parsed.secure ? "443" : "80";
    }
    if (authority.empty()) return std::nullopt;
    parsed.host = std::move(authority);
    return parsed;
}

bool IsIpAddress(const std::string& host) {
    boost::system::error_code error;
    asio::ip::make_address(host, error);
    return !error;
}

std::string Describe(const boost::system::error_code& error) { return error.message() + " (" + error.category().name() + ")"; }

}  // namespace

// Everything below runs on the one network thread, so no member needs a lock except the state,
// which the caller's thread reads.
class BeastWebSocketClient::Connection {
public:
    using PlainStream = websocket::stream<beast::tcp_stream>;
    using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    explicit Connection(BeastWebSocketOptions options)
        : options_(std::move(options)),
          work_(asio::make_work_guard(io_)),
          resolver_(io_),
          closeDeadline_(io_),
          tls_(asio::ssl::context::tls_client) {
        thread_ = std::thread([this] { io_.run(); });
    }

    ~Connection() { Shutdown(); }

    void Shutdown() {
        if (!thread_.joinable()) return;
        asio::post(io_, [this] {
            shuttingDown_ = true;
            resolver_.cancel();
            if (state_ == WebSocketState::Open) {
                StartClose(websocket::close_code::going_away, "");
            } else if (state_ != WebSocketState::Closing) {
                CutConnection();
            }
        });
        work_.reset();
        thread_.join();
    }

    void Connect(const std::string& url, Completion done) {
        asio::post(io_, [this, url, done = std::move(done)]() mutable {
            const std::optional<ParsedUrl> parsed = ParseUrl(url);
            if (!parsed) {
                Fail(done, "not a ws:// or wss:// address");
                return;
            }
            url_ = *parsed;
            if (url_.secure) {
                boost::system::error_code error;
                if (options_.caFile) {
                    tls_.load_verify_file(options_.caFile->string(), error);
                } else {
                    tls_.set_default_verify_paths(error);
                }
                if (error) {
                    Fail(done, "cannot load the trusted certificates: " + Describe(error));
                    return;
                }
                tls_.set_verify_mode(asio::ssl::verify_peer);
                secure_.emplace(io_, tls_);
            } else {
                plain_.emplace(io_);
            }
            resolver_.async_resolve(url_.host, url_.port, [this, done = std::move(done)](
                                                              const boost::system::error_code& error,
                                                              tcp::resolver::results_type results) mutable {
                if (error) return Fail(done, "resolving " + url_.host + ": " + Describe(error));
                beast::tcp_stream& tcpStream = TcpStream();
                tcpStream.expires_after(options_.handshakeTimeout);
                tcpStream.async_connect(results, [this, done = std::move(done)](const boost::system::error_code& error,
                                                                                 const tcp::endpoint&) mutable {
                    if (error) return Fail(done, "connecting: " + Describe(error));
                    // A request is one message, written at once; held back for the previous
                    // one's acknowledgement it would wait out the peer's delayed ACK.
                    boost::system::error_code ignored;
                    TcpStream().socket().set_option(tcp::no_delay(true), ignored);
                    if (secure_) {
                        StartTls(std::move(done));
                    } else {
                        StartWebSocketHandshake(*plain_, std::move(done));
                    }
                });
            });
        });
    }

    void SendText(std::string text, Completion done) {
        asio::post(io_, [this, text = std::move(text), done = std::move(done)]() mutable {
            if (state_ != WebSocketState::Open) return Report(done, std::string("the connection is not open"));
            sending_ = std::move(text);
            WithStream([&](auto& stream) {
                stream.text(true);
                stream.async_write(asio::buffer(sending_), [this, done = std::move(done)](
                                                               const boost::system::error_code& error, std::size_t) {
                    if (error) {
                        state_ = WebSocketState::Closed;
                        return Report(done, "sending: " + Describe(error));
                    }
                    Report(done, std::nullopt);
                });
            });
        });
    }

    void Receive(std::span<std::uint8_t> buffer, ReceiveCompletion done) {
        asio::post(io_, [this, buffer, done = std::move(done)]() mutable {
            if (state_ != WebSocketState::Open && state_ != WebSocketState::Closing) {
                WebSocketReceiveResult result;
                result.error = "the connection is not open";
                if (!shuttingDown_) done(result);
                return;
            }
            WithStream([&](auto& stream) {
                stream.async_read_some(asio::buffer(buffer.data(), buffer.size()),
                                       [this, &stream, done = std::move(done)](const boost::system::error_code& error,
                                                                               std::size_t bytes) {
                                           WebSocketReceiveResult result;
                                           result.bytes = bytes;
                                           if (error) {
                                               state_ = WebSocketState::Closed;
                                               result.error = "receiving: " + Describe(error);
                                           } else {
                                               result.endOfMessage = stream.is_message_done();
                                               result.binary = stream.got_binary();
                                           }
                                           if (!shuttingDown_) done(result);
                                       });
            });
        });
    }

    void Close(std::uint16_t status, const std::string& reason) {
        asio::post(io_, [this, status, reason] {
            if (state_ == WebSocketState::Open) {
                StartClose(status, reason);
            } else if (state_ == WebSocketState::Connecting) {
                CutConnection();
            }
        });
    }

    WebSocketState State() const { return state_; }

private:
    template <class F>
    void WithStream(F&& f) {
        if (secure_) {
            f(*secure_);
        } else if (plain_) {
            f(*plain_);
        }
    }

    beast::tcp_stream& TcpStream() {
        if (secure_) return beast::get_lowest_layer(*secure_);
        return beast::get_lowest_layer(*plain_);
    }

    void StartTls(Completion done) {
        SSL* ssl = secure_->next_layer().native_handle();
        // The peer must prove the URL's host: a name through SNI and the certificate's names, an
        // address through the certificate's IP entries.
        if (IsIpAddress(url_.host)) {
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), url_.host.c_str());
        } else {
            SSL_set_tlsext_host_name(ssl, url_.host.c_str());
            SSL_set1_host(ssl, url_.host.c_str());
        }
        TcpStream().expires_after(options_.handshakeTimeout);
        secure_->next_layer().async_handshake(asio::ssl::stream_base::client,
                                              [this, done = std::move(done)](const boost::system::error_code& error) mutable {
                                                  if (error) return Fail(done, "TLS handshake: " + Describe(error));
                                                  StartWebSocketHandshake(*secure_, std::move(done));
                                              });
    }

    template <class Stream>
    void StartWebSocketHandshake(Stream& stream, Completion done) {
        // From here the WebSocket layer keeps its own time limits.
        TcpStream().expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = options_.handshakeTimeout;
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        stream.set_option(timeouts);
        stream.read_message_max(options_.maxMessageBytes);
        stream.async_handshake(url_.host + ":" + url_.port, url_.target,
                               [this, done = std::move(done)](const boost::system::error_code& error) mutable {
                                   if (error) return Fail(done, "WebSocket handshake: " + Describe(error));
                                   state_ = WebSocketState::Open;
                                   Report(done, std::nullopt);
                               });
    }

    void StartClose(std::uint16_t status, const std::string& reason) {
        state_ = WebSocketState::Closing;
        // A peer that never answers the close must not hold the connection (or a shutdown) up.
        closeDeadline_.expires_after(std::chrono::seconds(1));
        closeDeadline_.async_wait([this](const boost::system::error_code& error) {
            if (!error) CutConnection();
        });
        WithStream([&](auto& stream) {
            stream.async_close(websocket::close_reason(static_cast<websocket::close_code>(status), reason), [this](const boost::system::error_code&) {
                closeDeadline_.cancel();
                state_ = WebSocketState::Closed;
            });
        });
    }

    void CutConnection() {
        state_ = WebSocketState::Closed;
        if (secure_ || plain_) {
            boost::system::error_code ignored;
            TcpStream().socket().close(ignored);
        }
    }

    void Fail(const Completion& done, const std::string& what) {
        state_ = WebSocketState::Closed;
        Report(done, what);
    }

    void Report(const Completion& done, const std::optional<std::string>& error) {
        if (!shuttingDown_ && done) done(error);
    }

    BeastWebSocketOptions options_;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    tcp::resolver resolver_;
    asio::steady_timer closeDeadline_;
    asio::ssl::context tls_;
    std::optional<PlainStream> plain_;
    std::optional<SecureStream> secure_;
    ParsedUrl url_;
    std::string sending_;
    std::atomic<WebSocketState> state_{WebSocketState::Connecting};
    bool shuttingDown_ = false;
    std::thread thread_;
};

BeastWebSocketClient::BeastWebSocketClient(BeastWebSocketOptions options)
    : connection_(std::make_shared<Connection>(std::move(options))) {}

BeastWebSocketClient::~BeastWebSocketClient() { connection_->Shutdown(); }

void BeastWebSocketClient::Connect(const std::string& url, Completion done) { connection_->Connect(url, std::move(done)); }

void BeastWebSocketClient::SendText(std::string text, Completion done) { connection_->SendText(std::move(text), std::move(done)); }

void BeastWebSocketClient::Receive(std::span<std::uint8_t> buffer, ReceiveCompletion done) {
    connection_->Receive(buffer, std::move(done));
}

void BeastWebSocketClient::Close(std::uint16_t status, const std::string& reason) { connection_->Close(status, reason); }

WebSocketState BeastWebSocketClient::State() const { return connection_->State(); }

WebSocketFactory BeastWebSocketFactory(BeastWebSocketOptions options) {
    return [options]() -> std::unique_ptr<WebSocketClient> { return std::make_unique<BeastWebSocketClient>(options); };
}

}  // namespace platform
