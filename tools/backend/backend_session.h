/*
 * Carries a connection through a chain of asynchronous steps: a TLS handshake where there is one,
 * a single HTTP request, then a loop in which Read hands each message to OnMessage before waiting
 * for the next. OnMessage consults the fault rules around the service's handling, and everything
 * bound for the peer, pushes included, passes through one queue that WriteNext empties item by
 * item. Nothing here locks, so Push and the completion handlers must not run at the same time.
 */
#pragma once
// One WebSocket connection of the server over a plain or a TLS stream: the upgrade at "/live"
// (or one control request), then one JSON text per message each way, every answer shaped by the
// fault rules. Included only by the two files that each compile one kind of connection.

#include <boost/asio/ssl/stream_base.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "backend_server_impl.h"
#include "engine/system/guid.h"

namespace backend_session {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

constexpr const char* LivePath = "/live";
constexpr const char* ControlPath = "/control";
// Far above the client's own limit for what it sends, so a real client never meets it.
constexpr std::size_t MaxIncomingMessage = 4 * 1024 * 1024;

// What the session does next on its connection, in order.
struct SendText {
    std::string text;
};
struct CloseConnection {};
struct CutConnection {};
using Outgoing = std::variant<SendText, CloseConnection, CutConnection>;

// True for the TLS stream, whose handshake comes before the upgrade.
template <class NextLayer>
constexpr bool IsTls = !std::is_same_v<NextLayer, beast::tcp_stream>;

// Each pending handler holds a shared pointer to the session, while the server's list of live
// connections holds only a weak one. When a step fails and starts nothing further, the last
// pointer goes and the socket closes with it. Start needs shared_from_this, so the session must be
// made with make_shared.
template <class NextLayer>
class Session final : public PushTarget, public std::enable_shared_from_this<Session<NextLayer>> {
public:
    Session(BackendServer::Impl& server, NextLayer stream) : server(server), ws(std::move(stream)) {}

    void Push(std::string text) override { Send(std::move(text)); }

    void Start() {
        if constexpr (IsTls<NextLayer>) {
            // A peer that stalls in the handshake is dropped after 30 seconds; ReadUpgrade then
            // sets a fresh 30 seconds for the HTTP request.
            beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(30));
            ws.next_layer().async_handshake(asio::ssl::stream_base::server,
                                            [self = this->shared_from_this()](beast::error_code code) {
                                                if (!code) self->ReadUpgrade();
                                            });
        } else {
            ReadUpgrade();
        }
    }

private:
    void ReadUpgrade() {
        beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(30));
        http::async_read(ws.next_layer(), buffer, request,
                         [self = this->shared_from_this()](beast::error_code code, std::size_t) {
                             if (!code) self->AcceptUpgrade();
                         });
    }

    // Either turns the connection into a WebSocket or answers this one HTTP request and ends. Only
    // a POST to exactly "/control" reaches server.Control; a GET of it, or an upgrade at "/live/",
    // gets 404.
    void AcceptUpgrade() {
        if (!websocket::is_upgrade(request) || request.target() != LivePath) {
            auto response = std::make_shared<http::response<http::string_body>>(http::status::not_found, request.version());
            response->set(http::field::content_type, "application/json");
            if (!websocket::is_upgrade(request) && request.target() == ControlPath && request.method() == http::verb::post) {
                auto [status, body] = server.Control(request.body());
                response->result(status);
                response->body() = std::move(body);
            } else {
                response->body() = R"({"error": "Only WebSocket connections to /live are served."})";
            }
            response->keep_alive(false);
            response->prepare_payload();
            // The handler holds `response` because async_write only refers to it and returns
            // before the bytes are out.
            http::async_write(ws.next_layer(), *response,
                              [self = this->shared_from_this(), response](beast::error_code, std::size_t) {});
            return;
        }
        // From here Beast's own WebSocket timeouts apply. Left in force, the 30-second deadline on
        // the TCP stream would cut a healthy long-lived connection.
        beast::get_lowest_layer(ws).expires_never();
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.read_message_max(MaxIncomingMessage);
        ws.async_accept(request, [self = this->shared_from_this()](beast::error_code code) {
            if (code) return;
            // A session becomes a push target only once it is accepted, so no push can precede the
            // upgrade. Entries of ended sessions are cleared out as a new one joins.
            auto& connections = self->server.liveConnections;
            std::erase_if(connections, [](const std::weak_ptr<PushTarget>& target) { return target.expired(); });
            connections.push_back(self);
            self->Read();
        });
    }

    void Read() {
        // async_read appends to the buffer, so without this the last message would be read again
        // in front of the new one.
        buffer.clear();
        ws.async_read(buffer, [self = this->shared_from_this()](beast::error_code code, std::size_t) {
            // A peer's orderly close also arrives as an error code. With `closed` set, Queue drops
            // whatever comes later, such as an answer still waiting on a Delay timer.
            if (code) {
                self->closed = true;
                return;
            }
            self->OnMessage();
            self->Read();
        });
    }

    // Error and Reply rules stand in for the service's handling. The other actions need the real
    // answer, so the request is handled first and Play then decides how that answer travels.
    void OnMessage() {
        if (!ws.got_text()) {
            const auto refusal = SocketDatagram::Error("Only text frames are read");
            refusal->errorCode = 400;
            Send(refusal->ToJson());
            return;
        }
        BackendRequest request = server.service.Read(beast::buffers_to_string(buffer.data()));
        const FaultRule* rule = server.faults.Match(request.pair);
        if (rule != nullptr && rule->action == FaultRule::Action::Error) {
            // In place of handling: the request changes nothing.
            SocketDatagram error;
            error.datagramId = request.datagramId;
            error.type = "error";
            error.errorCode = rule->parameters["code"].get<std::int32_t>();
            // operator[] on a const JSON object must not be given a missing key, hence contains()
            // first. A missing or non-string text becomes "Fault rule".
            const auto& text = rule->parameters.contains("text") ? rule->parameters["text"] : OrderedJson();
            error.errorText = text.is_string() ? text.get<std::string>() : std::string("Fault rule");
            Send(error.ToJson());
            return;
        }
        if (rule != nullptr && rule->action == FaultRule::Action::Reply) {
            // In place of handling, as the error rule.
            OrderedJson reply = rule->parameters["datagram"];
            // `reply` is a copy, so the rule's own datagram stays as it was. A request with id 7
            // gets 7 back, one without an id gets -1.
            reply["datagramId"] = request.datagramId;
            Send(reply.dump());
            return;
        }
        std::string answer = server.service.Answer(request);
        if (rule == nullptr) {
            Send(std::move(answer));
        } else {
            Play(*rule, std::move(answer));
        }
    }

    // The request has already been handled, so Drop, Close and Cut lose the answer but undo
    // nothing. When the answer is empty, Send skips it, yet the extra text of Garbage, Oversize
    // and Push still goes out.
    void Play(const FaultRule& rule, std::string answer) {
        const auto& parameters = rule.parameters;
        switch (rule.action) {
            case FaultRule::Action::Error:
            case FaultRule::Action::Reply:
                return;
            case FaultRule::Action::Delay: {
                // The handler captures the timer because destroying it at the end of this block
                // would cancel the wait. Reading goes on meanwhile, so a later request can be
                // answered before a delayed one.
                auto timer = std::make_shared<asio::steady_timer>(server.io);
                timer->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(parameters["seconds"].get<double>())));
                timer->async_wait([self = this->shared_from_this(), timer,
                                   text = std::move(answer)](beast::error_code code) mutable {
                    if (!code) self->Send(std::move(text));
                });
                return;
            }
            case FaultRule::Action::Drop:
                return;
            case FaultRule::Action::Close:
                Queue(CloseConnection{});
                return;
            case FaultRule::Action::Cut:
                Queue(CutConnection{});
                return;
            case FaultRule::Action::Garbage:
                Send(std::string(static_cast<std::size_t>(parameters["bytes"].get<std::int64_t>()), '~'));
                Send(std::move(answer));
                return;
            case FaultRule::Action::Oversize:
                Send(std::string(static_cast<std::size_t>(parameters["bytes"].get<std::int64_t>()), ' '));
                Send(std::move(answer));
                return;
            case FaultRule::Action::Chunk:
                for (std::string& piece : ChunkPieces(answer, rule, engine::NewGuidWithoutDashes())) {
                    Send(std::move(piece));
                }
                return;
            case FaultRule::Action::Push:
                Send(parameters["datagram"].dump());
                Send(std::move(answer));
                return;
        }
    }

    // An empty answer is that of a one-way report that was kept: nothing goes back.
    void Send(std::string text) {
        if (!text.empty()) Queue(SendText{std::move(text)});
    }

    // Close and cut wait in the same queue as texts, so answers queued earlier go out first. While
    // `writing` is true a running chain of writes will reach the new item; otherwise the chain is
    // started here.
    void Queue(Outgoing next) {
        if (closed) return;
        outgoing.push_back(std::move(next));
        if (!writing) WriteNext();
    }

    void WriteNext() {
        if (outgoing.empty() || closed) {
            writing = false;
            return;
        }
        writing = true;
        Outgoing next = std::move(outgoing.front());
        outgoing.pop_front();
        if (auto* send = std::get_if<SendText>(&next)) {
            // Beast allows one write at a time on a stream, and asio::buffer only points at the
            // text, so `current` must stay untouched until the handler runs.
            current = std::move(send->text);
            ws.text(true);
            ws.async_write(asio::buffer(current), [self = this->shared_from_this()](beast::error_code code, std::size_t) {
                if (code) {
                    self->closed = true;
                    self->writing = false;
                    return;
                }
                self->WriteNext();
            });
        } else if (std::holds_alternative<CloseConnection>(next)) {
            // Set before the close begins, so nothing more is accepted; items still in the queue
            // are never sent.
            closed = true;
            ws.async_close(websocket::close_code::going_away,
                           [self = this->shared_from_this()](beast::error_code) { self->writing = false; });
        } else {
            // Goes beneath the WebSocket and TLS layers straight to the socket, so the peer sees
            // the connection break without a closing handshake. The pending read then fails and
            // lets go of the session.
            closed = true;
            writing = false;
            beast::error_code ignored;
            beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
            beast::get_lowest_layer(ws).socket().close(ignored);
        }
    }

    BackendServer::Impl& server;
    websocket::stream<NextLayer> ws;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    std::deque<Outgoing> outgoing;
    std::string current;
    bool writing = false;
    bool closed = false;
};

}  // namespace backend_session
