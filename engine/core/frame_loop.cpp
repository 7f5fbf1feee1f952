#include "engine/core/frame_loop.h"

#include "engine/system/application.h"

#include <chrono>
#include <thread>

namespace engine {

FrameLoop::FrameLoop(Engine& engine, PlatformPump pump) : engine_(engine), pump_(std::move(pump)) {}

std::int64_t FrameLoop::Run(std::optional<std::int64_t> maxFrames) {
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    Clock::time_point previous = Clock::now();
    // The app's quit request (engine/system/application.h) is read at the end of each frame.
    while (!engine_.IsQuitRequested() && !App().QuitRequested() && (!maxFrames || frames < *maxFrames)) {
        if (pump_ && !pump_(engine_)) break;
        const Clock::time_point start = Clock::now();
        const double delta = frames == 0 ? 0.0 : std::chrono::duration<double>(start - previous).count();
        previous = start;
        engine_.RunFrame(delta);
        ++frames;

        const int rate = engine_.TargetFrameRate();
        if (rate > 0) std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate)));
    }
    return frames;
}

}  // namespace engine
