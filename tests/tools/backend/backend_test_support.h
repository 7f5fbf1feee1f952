#pragma once
// What the backend's tests share: the server running in-process on 127.0.0.1, a client that talks
// to it with a time limit on every wait, and datagram texts built by hand.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "backend_server.h"
#include "backend_service.h"
#include "backend_tool.h"

using Json = nlohmann::ordered_json;

// A request of the pair with the envelope filled in and `fields` after it.
std::string RequestText(const std::string& type, const std::string& subType, std::int32_t datagramId,
                        const Json& fields = Json::object(), const std::optional<std::string>& authToken = std::nullopt);

// The server on its own thread, on a state folder, until destroyed.
class RunningBackend {
public:
    RunningBackend(const std::filesystem::path& stateDir, const Json& faultRules = Json::array(),
                   BackendService::Options options = {}, const std::optional<TlsFiles>& tls = std::nullopt);
    ~RunningBackend();

    std::uint16_t Port() const { return server->Port(); }
    std::string Url() const { return server->Url(); }
    std::string PreviousUrl() const { return server->PreviousUrl(); }

private:
    StateFolderEnvironment environment;
    std::unique_ptr<BackendService> service;
    std::unique_ptr<BackendServer> server;
    std::thread thread;
};

// One WebSocket connection to the server; every wait ends after `limit` at the latest.
class LoopbackClient {
public:
    enum class Outcome { Message, TimedOut, Closed, Cut };

    struct Received {
        Outcome outcome = Outcome::TimedOut;
        std::string text;
        int closeCode = 0;
    };

    explicit LoopbackClient(std::uint16_t port, const std::string& path = "/live");

    bool Connected() const { return connected; }
    void Send(const std::string& text);
    void SendBinary(const std::string& bytes);
    Received Receive(std::chrono::milliseconds limit = std::chrono::seconds(5));
    // The reply's JSON, or null JSON when something else came.
    Json Call(const std::string& request);

private:
    boost::asio::io_context io;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
    boost::beast::flat_buffer buffer;
    bool connected = false;
};

// The text under `key`, empty when it is missing or no text.
std::string TextField(const Json& object, const char* key);

// A player registered and logged in on the running server.
struct LoggedInPlayer {
    std::string userId;
    std::string password;
    std::string token;
};
LoggedInPlayer RegisterAndLogIn(LoopbackClient& client);
