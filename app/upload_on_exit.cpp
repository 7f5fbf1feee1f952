#include "upload_on_exit.h"

#include "backend/kestrel_v2_game_db_service.h"
#include "backend/kestrel_v2_socket_service.h"
#include "backend/kestrel_v2_user_service.h"
#include "statedb/transaction_db_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

bool Unacknowledged() {
    TransactionDBManager& db = TransactionDBManager::Instance();
    return db.IsReady() && db.LatestAckTransaction() < db.LatestLiveTransaction();
}

bool UploadCanGo() {
    KestrelV2GameDBService& sync = KestrelV2GameDBService::Instance();
    return KestrelV2SocketService::Instance().IsConnected() && KestrelV2UserService::Instance().HasAuthToken() &&
           !sync.HasValidationError() && sync.ErrorTimer() <= 0;
}

// The connection or the login that the upload needs is on its way and has not failed.
bool UploadOnItsWay() {
    KestrelV2SocketService& socket = KestrelV2SocketService::Instance();
    KestrelV2UserService& user = KestrelV2UserService::Instance();
    if (socket.IsConnecting()) return true;
    return socket.IsConnected() && !user.HasAuthToken() && (user.RegisterActive() || user.LoginActive());
}

void RunUploadFrames(engine::Engine& engine, const engine::FrameLoop::PlatformPump& pump, double limitSeconds,
                     const std::function<bool()>& keepGoing) {
    KestrelV2GameDBService::Instance().SetFastSyncMode(true);
    const auto frames = static_cast<std::int64_t>(std::ceil(limitSeconds * std::max(1, engine.TargetFrameRate())));
    engine::FrameLoop loop(engine, [&](engine::Engine& running) { return pump(running) && Unacknowledged() && keepGoing(); });
    loop.KeepRunningWhilePaused();
    loop.Run(frames);
}

}  // namespace

void FinishUploadBeforeExit(engine::Engine& engine, const engine::FrameLoop::PlatformPump& pump, double limitSeconds) {
    if (!Unacknowledged() || !UploadCanGo()) return;
    RunUploadFrames(engine, pump, limitSeconds, UploadCanGo);
}

void FinishScriptUploadBeforeExit(engine::Engine& engine, engine::FrameStepper& stepper,
                                  const engine::FrameLoop::PlatformPump& pump, double limitSeconds) {
    using Steady = std::chrono::steady_clock;
    Steady::time_point last = Steady::now();
    const engine::FrameLoop::PlatformPump followRealTime = [&](engine::Engine& running) {
        // Whole ticks only, the rest stays for the next frame, so the clock keeps pace over a run.
        const std::int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - last).count() / 100;
        last += std::chrono::duration_cast<Steady::duration>(std::chrono::nanoseconds(ticks * 100));
        stepper.AdvanceUtc(engine::TimeSpan{ticks});
        return pump(running);
    };
    // A script's frames are over in a fraction of the real time they stand for, often before the
    // connection and login a closed window would long have had: those are waited for as well.
    const auto canGoSoon = [] { return UploadCanGo() || UploadOnItsWay(); };
    if (!Unacknowledged() || !canGoSoon()) return;
    RunUploadFrames(engine, followRealTime, limitSeconds, canGoSoon);
}
