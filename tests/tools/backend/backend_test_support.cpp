/*
 * Runs a backend inside the test process and talks to it over a plain WebSocket on 127.0.0.1.
 * RunningBackend opens the service on a state folder and then gives the server its own thread.
 * LoopbackClient stays on the test's thread and runs its own io_context for limited spells, so an
 * unanswered read ends in an outcome instead of a hang. Call pairs one Send with one Receive, and
 * RegisterAndLogIn chains two such calls to get a token.
 */
#include "backend_test_support.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <stdexcept>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

std::string RequestText(const std::string& type, const std::string& subType, std::int32_t datagramId,
                        const Json& fields, const std::optional<std::string>& authToken) {
    Json request = {{"datagramId", datagramId}, {"type", type}, {"subType", subType.empty() ? Json() : Json(subType)},
                    {"errorText", ""},          {"errorCode", -1}, {"authToken", authToken ? Json(*authToken) : Json()}};
    // Merged last and by key, so a field named like an envelope key replaces it: {"errorCode", 5}
    // sends 5 instead of -1.
    for (const auto& [key, value] : fields.items()) request[key] = value;
    return request.dump();
}

RunningBackend::RunningBackend(const std::filesystem::path& stateDir, const Json& faultRules,
                               BackendService::Options options, const std::optional<TlsFiles>& tls)
    : environment(stateDir) {
    std::string error;
    service = BackendService::Open(stateDir, std::move(options), error);
    if (!service) throw std::runtime_error("backend did not open: " + error);
    FaultRules faults;
    if (!faults.Add(faultRules, error)) throw std::runtime_error("bad fault rules: " + error);
    server = std::make_unique<BackendServer>(*service, std::move(faults), tls, 0);
    if (!server->Listening()) throw std::runtime_error("backend does not listen: " + server->Error());
    // Started last: the checks above throw before a thread exists, and a constructor that throws
    // never gets its destructor run, which is where the join is.
    thread = std::thread([this] { server->Run(/*stopOnSignal=*/false); });
}

RunningBackend::~RunningBackend() {
    // Stop comes first because join waits for Run to return. The join must happen before the
    // members go, since destroying a joinable std::thread terminates the process.
    server->Stop();
    thread.join();
}

LoopbackClient::LoopbackClient(std::uint16_t port, const std::string& path) : ws(io) {
    beast::error_code code;
    beast::get_lowest_layer(ws).socket().connect(
        asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), code);
    if (code) return;
    bool done = false;
    ws.async_handshake("127.0.0.1", path, [&](beast::error_code handshake) {
        done = true;
        code = handshake;
    });
    io.restart();
    io.run_for(std::chrono::seconds(5));
    connected = done && !code;
}

void LoopbackClient::Send(const std::string& text) {
    beast::error_code code;
    ws.text(true);
    ws.write(asio::buffer(text), code);
}

void LoopbackClient::SendBinary(const std::string& bytes) {
    beast::error_code code;
    ws.binary(true);
    ws.write(asio::buffer(bytes), code);
    ws.text(true);
}

LoopbackClient::Received LoopbackClient::Receive(std::chrono::milliseconds limit) {
    Received received;
    bool done = false;
    beast::error_code code;
    buffer.clear();
    ws.async_read(buffer, [&](beast::error_code read, std::size_t) {
        done = true;
        code = read;
    });
    // The previous run leaves the context stopped once its work is done; without restart, run_for
    // would return at once.
    io.restart();
    io.run_for(limit);
    if (!done) {
        // Abandon the read; the connection is of no further use to the test.
        beast::get_lowest_layer(ws).socket().cancel();
        // Runs the cancelled read's handler now, while `done` and `code`, which it holds by
        // reference, still exist. The outcome stays at its default, TimedOut.
        io.restart();
        io.run_for(std::chrono::seconds(1));
        return received;
    }
    if (code == websocket::error::closed) {
        received.outcome = Outcome::Closed;
        received.closeCode = ws.reason().code;
    } else if (code) {
        // The connection ended without a WebSocket close, so there is no close code to report.
        received.outcome = Outcome::Cut;
    } else {
        received.outcome = Outcome::Message;
        received.text = beast::buffers_to_string(buffer.data());
    }
    return received;
}

Json LoopbackClient::Call(const std::string& request) {
    Send(request);
    const Received reply = Receive();
    if (reply.outcome != Outcome::Message) return Json();
    // With exceptions turned off, a reply that is not JSON yields a discarded value instead of a
    // throw.
    return Json::parse(reply.text, nullptr, false);
}

std::string TextField(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return {};
    return object[key].get<std::string>();
}

// Failure shows in the result: a refused registration leaves all three fields empty, a refused
// login just the token, so callers check `token`.
LoggedInPlayer RegisterAndLogIn(LoopbackClient& client) {
    LoggedInPlayer player;
    const Json registered = client.Call(RequestText("auth", "register", 1, {{"thirdPartyId", nullptr}}));
    if (TextField(registered, "subType") != "registerResult") return player;
    player.userId = registered["userId"].get<std::string>();
    player.password = registered["password"].get<std::string>();
    const Json login =
        client.Call(RequestText("auth", "loginPassword", 2, {{"userId", player.userId}, {"password", player.password}}));
    if (TextField(login, "subType") == "tokenUpdate") player.token = login["authToken"].get<std::string>();
    return player;
}
