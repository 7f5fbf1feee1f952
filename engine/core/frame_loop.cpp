#include "engine/core/frame_loop.h"

#include "engine/system/application.h"

#include <thread>

namespace engine {

namespace {

// How often a paused app without a target rate still looks at the platform (for the resume).
constexpr std::chrono::milliseconds PausedPumpInterval{50};

}  // namespace

FrameLoopTiming FrameLoopTiming::Real() {
    return {&Clock::now, [](Clock::time_point until) { std::this_thread::sleep_until(until); }};
}

FrameLoop::FrameLoop(Engine& engine, PlatformPump pump, FrameLoopTiming timing)
    : engine_(engine), pump_(std::move(pump)), timing_(std::move(timing)) {}

std::int64_t FrameLoop::Run(std::optional<std::int64_t> maxFrames) {
    using Clock = FrameLoopTiming::Clock;
    auto periodOf = [](int rate) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    };
    std::int64_t frames = 0;
    Clock::time_point previous{};
    // The end of the current frame's slot, while the loop keeps a schedule (a target rate is known
    // and the app is not paused).
    Clock::time_point slotEnd{};
    bool onSchedule = false;
    // The next frame is the first, or the first after a resume: it starts with a delta of 0.
    bool restart = true;
    // The app's quit request (engine/system/application.h) is read at the end of each frame.
    while (!engine_.IsQuitRequested() && !App().QuitRequested() && (!maxFrames || frames < *maxFrames)) {
        const Clock::time_point start = timing_.now();
        if (pump_ && !pump_(engine_)) break;
        if (engine_.IsAppPaused() && !runWhilePaused_ && !engine_.HasActivityInFront()) {
            const int rate = engine_.TargetFrameRate();
            restart = true;
            onSchedule = false;
            timing_.sleepUntil(start + (rate > 0 ? periodOf(rate) : Clock::duration(PausedPumpInterval)));
            continue;
        }
        const double delta = restart ? 0.0 : std::chrono::duration<double>(start - previous).count();
        restart = false;
        previous = start;
        engine_.RunFrame(delta);
        ++frames;

        const int rate = engine_.TargetFrameRate();
        if (rate <= 0) {
            onSchedule = false;
            continue;
        }
        const Clock::duration period = periodOf(rate);
        // On schedule, this frame began in the slot after the last one; otherwise it was late by a
        // slot or more, and the schedule starts again from it.
        slotEnd = onSchedule && start < slotEnd + period ? slotEnd + period : start + period;
        onSchedule = true;
        timing_.sleepUntil(slotEnd);
    }
    return frames;
}

}  // namespace engine
