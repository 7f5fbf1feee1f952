#pragma once
// Runs frames in real time: measures each frame's length on a steady clock, lets the platform
// feed its input and present the previous picture before each frame, and sleeps to the engine's
// target frame rate. Ends when the engine or the app (engine/system/application.h) is asked to
// quit, or after a given number of frames.
//
// A frame at target rate R lasts 1/R from the start of its platform pump to the start of the
// next one, so drawing and presenting count towards it. Frames follow a fixed schedule, so the
// sleeps' wake-up lateness does not add up over a run; a frame that starts a whole slot late or
// more starts a new schedule instead of hurrying the frames after it to catch up.
//
// While the app is paused (minimised) the loop keeps pumping the platform but runs no frame, as
// a phone runs none for an app in the background: the game pays the time away through its
// offline earnings on resume, so a frame that also moved ships on by that time would pay it
// twice. The first frame after a resume therefore starts with a delta of 0. A device activity in
// front of the app (Engine::SetActivityInFront) keeps the frames running while it is up.

#include "engine/core/engine.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// Where the loop reads the time and how it waits; the defaults are the steady clock and a real
// sleep, a test gives a clock it moves itself.
struct FrameLoopTiming {
    using Clock = std::chrono::steady_clock;

    std::function<Clock::time_point()> now;
    std::function<void(Clock::time_point)> sleepUntil;

    static FrameLoopTiming Real();
};

class FrameLoop {
public:
    // Called before each frame; feeds input and app pause changes and presents what was drawn.
    // False ends the loop (the window was closed).
    using PlatformPump = std::function<bool(Engine&)>;

    explicit FrameLoop(Engine& engine, PlatformPump pump = {}, FrameLoopTiming timing = FrameLoopTiming::Real());

    // Runs frames while the app is paused too, as a phone lets a paused app finish a short task
    // (the last upload before it ends) on its background time.
    void KeepRunningWhilePaused() { runWhilePaused_ = true; }

    // Returns the number of frames run.
    std::int64_t Run(std::optional<std::int64_t> maxFrames = std::nullopt);

private:
    Engine& engine_;
    PlatformPump pump_;
    FrameLoopTiming timing_;
    bool runWhilePaused_ = false;
};

}  // namespace engine
