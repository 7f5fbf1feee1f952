#include "backend/kestrel_v2_socket_service.h"

#include "engine/core/engine.h"
#include "foundation/timer.h"
#include "platform/beast_web_socket.h"

#include <utility>

namespace {

platform::BeastWebSocketOptions& ProcessConnectionOptions() {
    static platform::BeastWebSocketOptions options;
    return options;
}

}  // namespace

KestrelV2SocketService& KestrelV2SocketService::Instance() {
    static KestrelV2SocketService instance(platform::BeastWebSocketFactory(ProcessConnectionOptions()));
    return instance;
}

void KestrelV2SocketService::TrustCertificateAuthoritiesIn(std::filesystem::path caFile) {
    ProcessConnectionOptions().caFile = std::move(caFile);
}

KestrelV2SocketService::KestrelV2SocketService(platform::WebSocketFactory connect)
    : AbstractSocketServiceV2(std::move(connect)) {
    updateCallback = engine::Action::Bind(this, &KestrelV2SocketService::Update);
    Initialize();
}

KestrelV2SocketService::~KestrelV2SocketService() {
    // Only a timer that still exists; none is made for this.
    if (engine::Engine::Current() == nullptr) return;
    if (Timer* timer = Timer::Instance()) {
        timer->RemoveOnEveryFrameCallback(updateCallback);
        timer->RemoveOnEveryFrameCallback(CheckConnectionCallback());
    }
}

void KestrelV2SocketService::Initialize() {
    Timer* timer = Timer::Instance();
    if (timer == nullptr) {
        log.Error("No timer to run the socket service on.");
        return;
    }
    timer->RemoveOnEveryFrameCallback(updateCallback);
    timer->OnEveryFrame(updateCallback);
}

void KestrelV2SocketService::Update() {
    const engine::Engine* engine = engine::Engine::Current();
    update_internall(engine != nullptr ? engine->Time().deltaTime : 0.0);
}

void KestrelV2SocketService::registerUpdateCallback(engine::Action callback) {
    if (Timer* timer = Timer::Instance()) {
        timer->RemoveOnEveryFrameCallback(callback);
        timer->OnEveryFrame(std::move(callback));
    }
}

void KestrelV2SocketService::removeUpdateCallback(const engine::Action& callback) {
    if (Timer* timer = Timer::Instance()) timer->RemoveOnEveryFrameCallback(callback);
}

void KestrelV2SocketService::scheduleCallback(engine::TimeSpan delay, engine::Action callback) {
    if (Timer* timer = Timer::Instance()) timer->ScheduleCallback(delay, std::move(callback));
}
