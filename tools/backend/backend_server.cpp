/*
 * Serves the backend on two loopback listeners that share one io_context. The constructor loads
 * the TLS files and opens both ports, keeping the first failure as text that Listening and Error
 * report. Run starts the accept chains and blocks in the event loop, where each accepted
 * connection becomes a TLS or plain session; Stop ends that loop. Control carries out JSON
 * commands that add fault rules, post admin messages or push datagrams to the live connections.
 */
#include "backend_server.h"

#include "backend_server_impl.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/system/error_code.hpp>

#include <nlohmann/json.hpp>

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

std::pair<http::status, std::string> BackendServer::Impl::Control(const std::string& body) {
    using Json = nlohmann::ordered_json;
    const auto refuse = [](const std::string& text) {
        return std::make_pair(http::status::bad_request, Json{{"error", text}}.dump());
    };
    const Json command = Json::parse(body, nullptr, false);
    // Broken JSON parses to a discarded value, which is no object, and so gets the usage text too.
    if (!command.is_object() || (!command.contains("rules") && !command.contains("push") && !command.contains("stream") &&
                                 !command.contains("adminMessage"))) {
        return refuse(
            "a control request is {\"rules\": [...]}, {\"push\": {...}}, {\"stream\": {\"userId\": ...}} or "
            "{\"adminMessage\": {...}}");
    }
    std::string problem;
    // Handled alone: other keys in the same request are not looked at.
    if (command.contains("adminMessage")) {
        const auto messageId = service.PostAdminMessage(command["adminMessage"], problem);
        if (!messageId) return refuse(problem);
        return {http::status::ok, Json{{"result", "ok"}, {"messageId", *messageId}}.dump()};
    }
    if (command.contains("push") && !command["push"].is_object()) return refuse("\"push\" takes a datagram object");
    std::optional<std::string> pushed;
    if (command.contains("push")) pushed = command["push"].dump();
    if (command.contains("stream")) {
        const Json& stream = command["stream"];
        if (!stream.is_object() || !stream.contains("userId") || !stream["userId"].is_string()) {
            return refuse("\"stream\" takes {\"userId\": ..., \"stop\": true|false}");
        }
        // Replaces the datagram from "push" when both are given. A "stop" that is missing or not a
        // boolean counts as false.
        pushed = service.LogStreamPush(stream["userId"].get<std::string>(), 
                                        stream.contains("stop") && stream["stop"].is_boolean() && stream["stop"].get<bool>(),
                                        problem);
        if (!pushed) return refuse(problem);
    }
    // Rules come after the checks on push and stream, so a request refused for those adds none,
    // and before the sending, so refused rules send nothing.
    if (command.contains("rules") && !faults.Add(command["rules"], problem)) return refuse(problem);
    std::size_t reached = 0;
    if (pushed) {
        // The entries are weak, so destroyed connections leave expired ones behind: of three
        // entries with one expired, two get the datagram and "pushedTo" is 2. A stream's datagram
        // also goes to every live connection, not just to the named user's.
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

void BackendServer::Impl::Accept() {
    acceptor.async_accept(io, [this](error_code code, tcp::socket socket) {
        // Closing the acceptor in Stop aborts the pending accept, which ends the chain here; after
        // other errors the next accept is still started.
        if (code == asio::error::operation_aborted) return;
        if (!code) {
            // Each answer is one message, written at once: sent without waiting for the
            // acknowledgement of the one before, which the client's delayed ACK would hold back.
            error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            if (tls) {
                StartTlsSession(*this, std::move(socket));
            } else {
                StartPlainSession(*this, std::move(socket));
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
        error_code code;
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
    error_code code;
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    impl->acceptor.open(endpoint.protocol(), code);
    // Each step runs only if those before it worked, so `code` keeps the first failure. Address
    // reuse has to be set before bind; it lets a restarted server take the port while old
    // connections linger.
    if (!code) impl->acceptor.set_option(asio::socket_base::reuse_address(true), code);
    if (!code) impl->acceptor.bind(endpoint, code);
    if (!code) impl->acceptor.listen(asio::socket_base::max_listen_connections, code);
    if (code) {
        impl->error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + code.message();
        return;
    }
    // For port 0 the system picks a free port, so the real number is read back from the socket.
    impl->port = impl->acceptor.local_endpoint().port();
    // This listener takes a port of the system's choice, which PreviousUrl reports. Clients can
    // connect to both ports from here on and wait in the backlog until Run accepts them.
    const tcp::endpoint httpEndpoint(asio::ip::make_address("127.0.0.1"), 0);
    impl->httpAcceptor.open(httpEndpoint.protocol(), code);
    if (!code) impl->httpAcceptor.bind(httpEndpoint, code);
    if (!code) impl->httpAcceptor.listen(asio::socket_base::max_listen_connections, code);
    if (code) {
        impl->error = "cannot listen for the previous backend on 127.0.0.1: " + code.message();
        return;
    }
    impl->httpPort = impl->httpAcceptor.local_endpoint().port();
}

// Defined where Impl is a complete type, which deleting it needs.
BackendServer::~BackendServer() = default;

bool BackendServer::Listening() const { return impl->error.empty(); }
const std::string& BackendServer::Error() const { return impl->error; }
std::uint16_t BackendServer::Port() const { return impl->port; }
std::string BackendServer::PreviousUrl() const { return "http://127.0.0.1:" + std::to_string(impl->httpPort); }

std::string BackendServer::Url() const {
    return std::string(impl->tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(impl->port);
}

void BackendServer::Run(bool stopOnSignal) {
    if (!Listening()) return;
    // Lives outside the loop below, so the wait for a signal outlasts a handler's exception.
    std::optional<asio::signal_set> signals;
    if (stopOnSignal) {
        signals.emplace(impl->io, SIGTERM, SIGINT);
        signals->async_wait([this](error_code code, int) {
            if (!code) Stop();
        });
    }
    impl->Accept();
    impl->AcceptHttp();
    // A handler that throws ends only its own connection's work; the server goes on serving.
    while (true) {
        try {
            // Returns normally once Stop has stopped the context. After an exception it can be
            // called again without restart(), and the pending work is kept.
            impl->io.run();
            return;
        } catch (const std::exception& failure) {
            impl->service.LogError(std::string("A connection failed: ") + failure.what());
        }
    }
}

void BackendServer::Stop() {
    // Posted so that the acceptors are closed on the loop's thread, whichever thread calls Stop.
    // Stopping the context then lets Run return even while connections have work pending.
    asio::post(impl->io, [this] {
        error_code ignored;
        impl->acceptor.close(ignored);
        impl->httpAcceptor.close(ignored);
        impl->io.stop();
    });
}
