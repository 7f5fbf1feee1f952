#include "upload_on_exit.h"

#include "backend/kestrel_v2_game_db_service.h"
#include "backend/kestrel_v2_socket_service.h"
#include "backend/kestrel_v2_user_service.h"
#include "statedb/transaction_db_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

void FinishUploadBeforeExit(engine::Engine& engine, const engine::FrameLoop::PlatformPump& pump, double limitSeconds) {
    TransactionDBManager& db = TransactionDBManager::Instance();
    const auto unacknowledged = [&db] { return db.IsReady() && db.LatestAckTransaction() < db.LatestLiveTransaction(); };
    if (!unacknowledged()) return;
    KestrelV2GameDBService& sync = KestrelV2GameDBService::Instance();
    const auto canGo = [&sync] {
        return KestrelV2SocketService::Instance().IsConnected() && KestrelV2UserService::Instance().HasAuthToken() &&
               !sync.HasValidationError() && sync.ErrorTimer() <= 0;
    };
    if (!canGo()) return;
    sync.SetFastSyncMode(true);
    const auto frames = static_cast<std::int64_t>(std::ceil(limitSeconds * std::max(1, engine.TargetFrameRate())));
    engine::FrameLoop loop(engine, [&](engine::Engine& running) { return pump(running) && unacknowledged() && canGo(); });
    loop.KeepRunningWhilePaused();
    loop.Run(frames);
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
    FinishUploadBeforeExit(engine, followRealTime, limitSeconds);
}
