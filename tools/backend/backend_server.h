#pragma once
// The backend's network side: a WebSocket server on 127.0.0.1 at "/live" (ws://, or wss:// with a
// certificate and key), one thread, one JSON text per message each way. Every received text goes
// to the service; its answer goes back on the same connection, shaped by the fault rules. The same
// thread serves the previous backend's HTTP form posts.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backend_service.h"
#include "fault_rules.h"

struct TlsFiles {
    std::filesystem::path certificate;  // PEM certificate chain
    std::filesystem::path key;          // PEM private key
};

class BackendServer {
public:
    // Listens on 127.0.0.1:`port` (0: a free port). Nothing runs until Run.
    BackendServer(BackendService& service, FaultRules faults, const std::optional<TlsFiles>& tls, std::uint16_t port);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // False, with `Error` saying why, when the port or the TLS files could not be used.
    bool Listening() const;
    const std::string& Error() const;

    // "ws://127.0.0.1:PORT" or "wss://...": the address a client's backend setting takes; the
    // client adds "/live" itself.
    std::string Url() const;
    std::uint16_t Port() const;
    // "http://127.0.0.1:PORT": the previous backend's form posts, on a free port of their own; the
    // client adds "/live" itself.
    std::string PreviousUrl() const;

    // Serves on the calling thread until Stop, or until SIGTERM or SIGINT when `stopOnSignal`.
    void Run(bool stopOnSignal);
    // Ends Run; may be called from any thread.
    void Stop();

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};
