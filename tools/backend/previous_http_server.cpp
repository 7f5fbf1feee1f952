// The previous backend's HTTP side of the server: one form post per connection, answered by the
// service's previous backend and shaped by the "http/<action>" fault rules.

#include "backend_server_impl.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <ctime>
#include <memory>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// A form post carries at most one upload batch of a few dozen records.
constexpr std::size_t MaxRequestBytes = 2 * 1024 * 1024;

// Formats the current time in UTC, as the HTTP Date field requires. The result has 29 characters,
// so the 40-byte buffer leaves room for the terminator.
std::string HttpDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// Keeps itself alive through the shared pointer that each pending handler captures. Once no
// operation is pending, the last pointer goes and the socket closes with the session. It therefore
// has to be made with make_shared before Start is called.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(BackendServer::Impl& server, tcp::socket socket) : server(server), stream(std::move(socket)) {
        // A longer body makes the read end with an error, and the session then goes away without
        // an answer.
        parser.body_limit(MaxRequestBytes);
    }

    void Start() {
        http::async_read(stream, buffer, parser, [self = shared_from_this()](beast::error_code code, std::size_t) {
            if (!code) self->OnRequest();
        });
    }

private:
    // The form is checked first, then the fault rule is looked up. An Error rule answers in place
    // of the backend; the other rules act on the answer the backend has already given.
    void OnRequest() {
        const http::request<http::string_body>& request = parser.get();
        const std::string path(request.target());
        const std::optional<FormValues> form = DecodeFormBody(request.body());
        if (request.method() != http::verb::post || !form) {
            return Write({400, "A request is a form post"});
        }
        const auto action = form->find("action");
        // A post with the action "getDB" is matched as "http/getDB", one without an action as
        // plain "http/".
        const FaultRule* rule = server.faults.Match("http/" + (action == form->end() ? std::string() : action->second));
        if (rule != nullptr && rule->action == FaultRule::Action::Error) {
            const auto& text = rule->parameters.contains("text") ? rule->parameters["text"] : nlohmann::ordered_json();
            int status = rule->parameters["code"].get<int>();
            // A status line has room for three digits, so 42 or 1000 is answered as 500.
            if (status < 100 || status > 999) status = 500;
            return Write({status, text.is_string() ? text.get<std::string>() : "Fault rule"});
        }
        // Runs before Delay, Drop and Cut are applied, so the request has its effect on the
        // backend even when the client gets the answer late or not at all.
        FormAnswer answer = server.service.Previous().Handle(path, *form);
        if (rule == nullptr) return Write(std::move(answer));
        switch (rule->action) {
            case FaultRule::Action::Delay: {
                auto timer = std::make_shared<asio::steady_timer>(server.io);
                timer->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(rule->parameters["seconds"].get<double>())));
                // The handler holds the timer as well as the session: destroying the timer would
                // cancel the wait. A value of 0.25 seconds sends the answer after 250 ms.
                timer->async_wait([self = shared_from_this(), timer, answer = std::move(answer)](beast::error_code code) mutable {
                    if (!code) self->Write(std::move(answer));
                });
                return;
            }
            case FaultRule::Action::Drop:
                // Handled, never answered: the connection stays until the client gives up.
                return WaitForClose();
            case FaultRule::Action::Cut:
            case FaultRule::Action::Close: {
                beast::error_code ignored;
                stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
                stream.socket().close(ignored);
                return;
            }
            default:
                return Write(std::move(answer));
        }
    }

    // Reads and throws away what the client still sends, starting the next read from each handler.
    // The end of the stream or an error stops the chain and releases the session.
    void WaitForClose() {
        auto self = shared_from_this();
        stream.async_read_some(asio::buffer(scratch), [self](beast::error_code code, std::size_t) {
            if (!code) self->WaitForClose();
        });
    }

    void Write(FormAnswer answer) {
        response.version(11);
        response.result(static_cast<unsigned>(answer.status));
        response.set(http::field::date, HttpDateNow());
        response.set(http::field::content_type, "application/json");
        response.set(http::field::connection, "close");
        response.body() = std::move(answer.body);
        // Derives Content-Length from the body, so it has to follow the body's assignment. The
        // response is a member because the asynchronous write refers to it until it completes.
        response.prepare_payload();
        http::async_write(stream, response, [self = shared_from_this()](beast::error_code, std::size_t) {
            beast::error_code ignored;
            self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        });
    }

    BackendServer::Impl& server;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    http::request_parser<http::string_body> parser;
    http::response<http::string_body> response;
    std::array<char, 256> scratch{};
};

}  // namespace

// Each completed accept starts the next one. Only an aborted accept, as when the acceptor is
// closed, ends the chain; after another error accepting goes on.
void BackendServer::Impl::AcceptHttp() {
    httpAcceptor.async_accept(io, [this](boost::system::error_code code, tcp::socket socket) {
        if (code == asio::error::operation_aborted) return;
        if (!code) std::make_shared<HttpSession>(*this, std::move(socket))->Start();
        AcceptHttp();
    });
}
