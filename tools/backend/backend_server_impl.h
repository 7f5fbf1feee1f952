#pragma once
// The server's shared parts, seen by the listening side (backend_server.cpp) and by the two
// connection kinds, each compiled on its own (backend_session_plain.cpp, backend_session_tls.cpp):
// a WebSocket session over Beast is heavy to compile, and the plain and TLS ones share nothing
// but this.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/http/status.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_server.h"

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
    std::pair<boost::beast::http::status, std::string> Control(const std::string& body);

    std::vector<std::weak_ptr<PushTarget>> liveConnections;

    BackendService& service;
    FaultRules faults;
    // Before the io_context, so that it outlives the TLS connections the io_context still holds
    // when it goes.
    std::optional<boost::asio::ssl::context> tls;
    boost::asio::io_context io{1};
    boost::asio::ip::tcp::acceptor acceptor{io};
    // The previous backend's HTTP side (previous_http_server.cpp), plain and on a port of its own.
    boost::asio::ip::tcp::acceptor httpAcceptor{io};
    std::uint16_t httpPort = 0;
    std::string error;
    std::uint16_t port = 0;

    void Accept();
    void AcceptHttp();
};

// Serves one accepted connection until it ends; the session keeps itself alive.
void StartPlainSession(BackendServer::Impl& server, boost::asio::ip::tcp::socket socket);
void StartTlsSession(BackendServer::Impl& server, boost::asio::ip::tcp::socket socket);
