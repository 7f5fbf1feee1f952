#include "engine/core/frame_loop.h"

#include "engine/system/application.h"

#include <thread>

namespace engine {

FrameLoopTiming FrameLoopTiming::Real() {
    return {&Clock::now, [](Clock::time_point until) { std::this_thread::sleep_until(until); }};
}

FrameLoop::FrameLoop(Engine& engine, PlatformPump pump, FrameLoopTiming timing)
    : engine_(engine), pump_(std::move(pump)), timing_(std::move(timing)) {}

std::int64_t FrameLoop::Run(std::optional<std::int64_t> maxFrames) {
    using Clock = FrameLoopTiming::Clock;
    std::int64_t frames = 0;
    Clock::time_point previous{};
    // The end of the current frame's slot; unset until a target rate is known.
    std::optional<Clock::time_point> slotEnd;
    // The app's quit request (engine/system/application.h) is read at the end of each frame.
    while (!engine_.IsQuitRequested() && !App().QuitRequested() && (!maxFrames || frames < *maxFrames)) {
        const Clock::time_point start = timing_.now();
        if (pump_ && !pump_(engine_)) break;
        const double delta = frames == 0 ? 0.0 : std::chrono::duration<double>(start - previous).count();
        previous = start;
        engine_.RunFrame(delta);
        ++frames;

        const int rate = engine_.TargetFrameRate();
        if (rate <= 0) {
            slotEnd.reset();
            continue;
        }
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // On schedule, this frame began in the slot after the last one; otherwise it was late by a
        // slot or more, and the schedule starts again from it.
        slotEnd = slotEnd && start < *slotEnd + period ? *slotEnd + period : start + period;
        timing_.sleepUntil(*slotEnd);
    }
    return frames;
}

}  // namespace engine
