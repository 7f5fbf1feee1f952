#pragma once
// The game's one backend connection: the transport pumped by the process-wide Timer once per
// frame, its connection waits and delays on the same timer.

#include "backend/abstract_socket_service_v2.h"
#include "engine/core/delegate.h"

#include <filesystem>
#include <vector>

class KestrelV2SocketService : public AbstractSocketServiceV2 {
public:
    // The process-wide service over the Beast client, made on first use; it lives for the run.
    static KestrelV2SocketService& Instance();
    // Where the process-wide service's wss:// connections find the certificate authorities they
    // trust in place of the system store; takes effect only when called before the first Instance.
    static void TrustCertificateAuthoritiesIn(std::filesystem::path caFile);

    // A service of its own, for tests and tools; it hooks into the Timer at once.
    explicit KestrelV2SocketService(platform::WebSocketFactory connect);
    ~KestrelV2SocketService() override;

    void Update();

protected:
    void registerUpdateCallback(engine::Action callback) override;
    void removeUpdateCallback(const engine::Action& callback) override;
    void scheduleCallback(engine::TimeSpan delay, engine::Action callback) override;

private:
    void Initialize();

    engine::Action updateCallback;
};
