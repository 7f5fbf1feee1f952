#pragma once
// Deterministic frames for tests: each step runs exactly one frame of a chosen delta and moves
// the process-wide UTC clock (a manual clock it installs) on by the same span. No sleeping, no
// real clock. The system clock comes back when the stepper is destroyed.
//
//     engine::Engine world;
//     engine::FrameStepper stepper(world, 0.5);
//     stepper.SetUtcNow(engine::DateTime::Utc(...));
//     auto run = stepper.Start(MyRoutine());
//     stepper.Step(4);                   // two seconds of frames

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/system/clock.h"
#include "engine/system/date_time.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class FrameStepper {
public:
    explicit FrameStepper(Engine& engine, double deltaSeconds = 1.0 / 60.0,
                          DateTime utcStart = DateTime::Utc(UnixEpochTicks + 1'700'000'000LL * TicksPerSecond));
    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;
    ~FrameStepper();

    void SetDelta(double seconds) { delta_ = seconds; }
    double Delta() const { return delta_; }
    void SetUtcNow(DateTime now) { clock_->Set(now); }
    void AdvanceUtc(TimeSpan by) { clock_->Advance(by); }
    DateTime UtcNow() const { return clock_->UtcNow(); }

    // Runs before each frame, ahead of the clock's step: a run whose clock moves with its frames
    // lets work that goes on in real time (a reply over the network) catch up there. None by default.
    void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

    // Runs `frames` frames; stops early once the engine was asked to quit. Returns frames run.
    int Step(int frames = 1);
    // Steps until `done` holds after a frame, at most `maxFrames` frames; true when it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    // Starts a routine that belongs to no component.
    RoutineHandle Start(Routine routine);

private:
    Engine& engine_;
    double delta_;
    std::shared_ptr<ManualClock> clock_;
    std::function<void()> beforeFrame_;
};

}  // namespace engine
