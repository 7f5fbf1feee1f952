#include "backend_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <variant>

#include "engine/system/guid.h"

#include <nlohmann/json.hpp>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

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

}  // namespace

// A connection at "/live" that the control endpoint can push a datagram to.
class PushTarget {
public:
    virtual ~PushTarget() = default;
    virtual void Push(std::string text) = 0;
};

struct BackendServer::Impl {
    Impl(BackendService& service, FaultRules faults) : service(service), faults(std::move(faults)) {}

    // The control endpoint's answer to one request body: {"rules": [...]} adds fault rules,
    // {"push": {...}} sends that datagram to every open connection.
    std::pair<http::status, std::string> Control(const std::string& body);

    std::vector<std::weak_ptr<PushTarget>> liveConnections;

    BackendService& service;
    FaultRules faults;
    // Before the io_context, so that it outlives the TLS connections the io_context still holds
    // when it goes.
    std::optional<asio::ssl::context> tls;
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    std::string error;
    std::uint16_t port = 0;

    void Accept();
    template <class Stream>
    void StartSession(Stream stream);
};

namespace {

template <class NextLayer>
class Session final : public PushTarget, public std::enable_shared_from_this<Session<NextLayer>> {
public:
    Session(BackendServer::Impl& server, NextLayer stream) : server(server), ws(std::move(stream)) {}

    void Push(std::string text) override { Send(std::move(text)); }

    void Start() {
        if constexpr (std::is_same_v<NextLayer, beast::ssl_stream<beast::tcp_stream>>) {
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
            http::async_write(ws.next_layer(), *response,
                              [self = this->shared_from_this(), response](beast::error_code, std::size_t) {});
            return;
        }
        beast::get_lowest_layer(ws).expires_never();
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.read_message_max(MaxIncomingMessage);
        ws.async_accept(request, [self = this->shared_from_this()](beast::error_code code) {
            if (code) return;
            auto& connections = self->server.liveConnections;
            std::erase_if(connections, [](const std::weak_ptr<PushTarget>& target) { return target.expired(); });
            connections.push_back(self);
            self->Read();
        });
    }

    void Read() {
        buffer.clear();
        ws.async_read(buffer, [self = this->shared_from_this()](beast::error_code code, std::size_t) {
            if (code) {
                self->closed = true;
                return;
            }
            self->OnMessage();
            self->Read();
        });
    }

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
            const auto& text = rule->parameters.contains("text") ? rule->parameters["text"] : OrderedJson();
            error.errorText = text.is_string() ? text.get<std::string>() : std::string("Fault rule");
            Send(error.ToJson());
            return;
        }
        std::string answer = server.service.Answer(request);
        if (rule == nullptr) {
            Send(std::move(answer));
        } else {
            Play(*rule, std::move(answer));
        }
    }

    void Play(const FaultRule& rule, std::string answer) {
        const auto& parameters = rule.parameters;
        switch (rule.action) {
            case FaultRule::Action::Error:
                return;
            case FaultRule::Action::Delay: {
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
            closed = true;
            ws.async_close(websocket::close_code::going_away,
                           [self = this->shared_from_this()](beast::error_code) { self->writing = false; });
        } else {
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

}  // namespace

std::pair<http::status, std::string> BackendServer::Impl::Control(const std::string& body) {
    using Json = nlohmann::ordered_json;
    const auto refuse = [](const std::string& text) {
        return std::make_pair(http::status::bad_request, Json{{"error", text}}.dump());
    };
    const Json command = Json::parse(body, nullptr, false);
    if (!command.is_object() || (!command.contains("rules") && !command.contains("push") && !command.contains("stream"))) {
        return refuse("a control request is {\"rules\": [...]}, {\"push\": {...}} or {\"stream\": {\"userId\": ...}}");
    }
    std::string problem;
    if (command.contains("push") && !command["push"].is_object()) return refuse("\"push\" takes a datagram object");
    std::optional<std::string> pushed;
    if (command.contains("push")) pushed = command["push"].dump();
    if (command.contains("stream")) {
        const Json& stream = command["stream"];
        if (!stream.is_object() || !stream.contains("userId") || !stream["userId"].is_string()) {
            return refuse("\"stream\" takes {\"userId\": ..., \"stop\": true|false}");
        }
        pushed = service.LogStreamPush(stream["userId"].get<std::string>(), 
                                        stream.contains("stop") && stream["stop"].is_boolean() && stream["stop"].get<bool>(),
                                        problem);
        if (!pushed) return refuse(problem);
    }
    if (command.contains("rules") && !faults.Add(command["rules"], problem)) return refuse(problem);
    std::size_t reached = 0;
    if (pushed) {
        std::erase_if(liveConnections, [](const std::weak_ptr<PushTarget>& target) { return target.expired(); });
        for (const auto& target : liveConnections) {
            if (const auto connection = target.lock()) {
                connection->Push(*pushed);
                ++reached;
            }
        }
    }
    return {http::status::ok, Json{{"result", "ok"}, {"pushedTo", reached}}.dump()};
}

template <class Stream>
void BackendServer::Impl::StartSession(Stream stream) {
    std::make_shared<Session<Stream>>(*this, std::move(stream))->Start();
}

void BackendServer::Impl::Accept() {
    acceptor.async_accept(io, [this](beast::error_code code, tcp::socket socket) {
        if (code == asio::error::operation_aborted) return;
        if (!code) {
            if (tls) {
                StartSession(beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), *tls));
            } else {
                StartSession(beast::tcp_stream(std::move(socket)));
            }
        }
        Accept();
    });
}

BackendServer::BackendServer(BackendService& service, FaultRules faults, const std::optional<TlsFiles>& tlsFiles,
                             std::uint16_t port)
    : impl(std::make_unique<Impl>(service, std::move(faults))) {
    if (tlsFiles) {
        impl->tls.emplace(asio::ssl::context::tls_server);
        beast::error_code code;
        impl->tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                               asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                               asio::ssl::context::no_tlsv1_1);
        impl->tls->use_certificate_chain_file(tlsFiles->certificate.string(), code);
        if (!code) impl->tls->use_private_key_file(tlsFiles->key.string(), asio::ssl::context::pem, code);
        if (code) {
            impl->error = "the TLS certificate or key cannot be used: " + code.message();
            return;
        }
    }
    beast::error_code code;
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    impl->acceptor.open(endpoint.protocol(), code);
    if (!code) impl->acceptor.set_option(asio::socket_base::reuse_address(true), code);
    if (!code) impl->acceptor.bind(endpoint, code);
    if (!code) impl->acceptor.listen(asio::socket_base::max_listen_connections, code);
    if (code) {
        impl->error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + code.message();
        return;
    }
    impl->port = impl->acceptor.local_endpoint().port();
}

BackendServer::~BackendServer() = default;

bool BackendServer::Listening() const { return impl->error.empty(); }
const std::string& BackendServer::Error() const { return impl->error; }
std::uint16_t BackendServer::Port() const { return impl->port; }

std::string BackendServer::Url() const {
    return std::string(impl->tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(impl->port);
}

void BackendServer::Run(bool stopOnSignal) {
    if (!Listening()) return;
    std::optional<asio::signal_set> signals;
    if (stopOnSignal) {
        signals.emplace(impl->io, SIGTERM, SIGINT);
        signals->async_wait([this](beast::error_code code, int) {
            if (!code) Stop();
        });
    }
    impl->Accept();
    // A handler that throws ends only its own connection's work; the server goes on serving.
    while (true) {
        try {
            impl->io.run();
            return;
        } catch (const std::exception& failure) {
            impl->service.LogError(std::string("A connection failed: ") + failure.what());
        }
    }
}

void BackendServer::Stop() {
    asio::post(impl->io, [this] {
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        impl->io.stop();
    });
}
