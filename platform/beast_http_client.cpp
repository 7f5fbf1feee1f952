#include "platform/beast_http_client.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <thread>
#include <utility>

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

struct HttpUrl {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
};

std::optional<HttpUrl> ParseHttpUrl(const std::string& url) {
    HttpUrl parsed;
    std::string rest;
    if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else if (url.starts_with("https://")) {
        parsed.secure = true;
        rest = url.substr(8);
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

// One request from resolve to the parsed reply, all on the network thread. Whatever ends first,
// the reply, an error or the deadline, completes the request; the rest then finds it done.
class Exchange : public std::enable_shared_from_this<Exchange> {
public:
    Exchange(asio::io_context& io, asio::ssl::context* tls, HttpUrl url, http::request<http::string_body> request,
             std::size_t maxBodyBytes, std::shared_ptr<HttpRequest> result)
        : resolver_(io),
          deadline_(io),
          url_(std::move(url)),
          request_(std::move(request)),
          result_(std::move(result)) {
        if (tls != nullptr) {
            secure_.emplace(io, *tls);
        } else {
            plain_.emplace(io);
        }
        parser_.body_limit(maxBodyBytes);
    }

    void Start(std::chrono::milliseconds timeout) {
        auto self = shared_from_this();
        deadline_.expires_after(timeout);
        deadline_.async_wait([self](const boost::system::error_code& error) {
            if (!error) self->Fail();
        });
        resolver_.async_resolve(url_.host, url_.port,
                                [self](const boost::system::error_code& error, tcp::resolver::results_type results) {
                                    if (error) return self->Fail();
                                    self->Connect(results);
                                });
    }

    void Fail() {
        if (finished_) return;
        finished_ = true;
        deadline_.cancel();
        resolver_.cancel();
        boost::system::error_code ignored;
        Tcp().socket().close(ignored);
        result_->Complete({});
    }

private:
    beast::tcp_stream& Tcp() { return secure_ ? beast::get_lowest_layer(*secure_) : *plain_; }

    void Connect(const tcp::resolver::results_type& results) {
        auto self = shared_from_this();
        Tcp().async_connect(results, [self](const boost::system::error_code& error, const tcp::endpoint&) {
            if (error || self->finished_) return self->Fail();
            if (self->secure_) {
                self->Handshake();
            } else {
                self->Write(*self->plain_);
            }
        });
    }

    void Handshake() {
        SSL* ssl = secure_->native_handle();
        if (IsIpAddress(url_.host)) {
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), url_.host.c_str());
        } else {
            SSL_set_tlsext_host_name(ssl, url_.host.c_str());
            SSL_set1_host(ssl, url_.host.c_str());
        }
        auto self = shared_from_this();
        secure_->async_handshake(asio::ssl::stream_base::client, [self](const boost::system::error_code& error) {
            if (error || self->finished_) return self->Fail();
            self->Write(*self->secure_);
        });
    }

    template <class Stream>
    void Write(Stream& stream) {
        auto self = shared_from_this();
        http::async_write(stream, request_, [self, &stream](const boost::system::error_code& error, std::size_t) {
            if (error || self->finished_) return self->Fail();
            http::async_read(stream, self->buffer_, self->parser_,
                             [self](const boost::system::error_code& error, std::size_t) {
                                 if (error) return self->Fail();
                                 self->Finish();
                             });
        });
    }

    void Finish() {
        if (finished_) return;
        finished_ = true;
        deadline_.cancel();
        const http::response<http::string_body>& reply = parser_.get();
        HttpResponse response;
        response.status = static_cast<int>(reply.result_int());
        response.body = reply.body();
        const auto date = reply.find(http::field::date);
        if (date != reply.end()) response.date = ParseHttpDate(std::string_view(date->value().data(), date->value().size()));
        boost::system::error_code ignored;
        Tcp().socket().shutdown(tcp::socket::shutdown_both, ignored);
        result_->Complete(std::move(response));
    }

    tcp::resolver resolver_;
    asio::steady_timer deadline_;
    std::optional<beast::tcp_stream> plain_;
    std::optional<beast::ssl_stream<beast::tcp_stream>> secure_;
    HttpUrl url_;
    http::request<http::string_body> request_;
    beast::flat_buffer buffer_;
    http::response_parser<http::string_body> parser_;
    std::shared_ptr<HttpRequest> result_;
    bool finished_ = false;
};

}  // namespace

class BeastHttpClient::Network {
public:
    explicit Network(BeastHttpOptions options)
        : options_(std::move(options)), work_(asio::make_work_guard(io_)), tls_(asio::ssl::context::tls_client) {
        boost::system::error_code error;
        if (options_.caFile) {
            tls_.load_verify_file(options_.caFile->string(), error);
        } else {
            tls_.set_default_verify_paths(error);
        }
        // Without trust anchors every https request fails its handshake, which is the safe side.
        tlsReady_ = !error;
        tls_.set_verify_mode(asio::ssl::verify_peer);
        thread_ = std::thread([this] { io_.run(); });
    }

    ~Network() {
        asio::post(io_, [this] {
            for (const std::weak_ptr<Exchange>& running : running_) {
                if (auto exchange = running.lock()) exchange->Fail();
            }
        });
        work_.reset();
        thread_.join();
    }

    std::shared_ptr<HttpRequest> Start(http::verb verb, const std::string& url, const std::string& contentType,
                                       std::string body, std::chrono::milliseconds timeout) {
        auto result = std::make_shared<HttpRequest>();
        std::optional<HttpUrl> parsed = ParseHttpUrl(url);
        if (!parsed || (parsed->secure && !tlsReady_)) {
            result->Complete({});
            return result;
        }
        http::request<http::string_body> request{verb, parsed->target, 11};
        request.set(http::field::host, parsed->host + ":" + parsed->port);
        request.set(http::field::connection, "close");
        if (verb == http::verb::post) {
            request.set(http::field::content_type, contentType);
            request.body() = std::move(body);
            request.prepare_payload();
        }
        asio::post(io_, [this, parsed = std::move(*parsed), request = std::move(request), result, timeout]() mutable {
            auto exchange = std::make_shared<Exchange>(io_, parsed.secure ? &tls_ : nullptr, std::move(parsed),
                                                       std::move(request), options_.maxBodyBytes, result);
            std::erase_if(running_, [](const std::weak_ptr<Exchange>& e) { return e.expired(); });
            running_.push_back(exchange);
            exchange->Start(timeout);
        });
        return result;
    }

private:
    BeastHttpOptions options_;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    asio::ssl::context tls_;
    bool tlsReady_ = false;
    std::vector<std::weak_ptr<Exchange>> running_;
    std::thread thread_;
};

BeastHttpClient::BeastHttpClient(BeastHttpOptions options) : network_(std::make_shared<Network>(std::move(options))) {}

BeastHttpClient::~BeastHttpClient() = default;

std::shared_ptr<HttpRequest> BeastHttpClient::Post(const std::string& url, const std::string& contentType,
                                                   std::string body, std::chrono::milliseconds timeout) {
    return network_->Start(http::verb::post, url, contentType, std::move(body), timeout);
}

std::shared_ptr<HttpRequest> BeastHttpClient::Get(const std::string& url, std::chrono::milliseconds timeout) {
    return network_->Start(http::verb::get, url, {}, {}, timeout);
}

}  // namespace platform
