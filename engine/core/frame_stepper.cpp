/*
 * Steps an engine frame by frame on a manual UTC clock that is installed process-wide at
 * construction and removed on destruction. The clock moves before the frame runs, so code inside
 * the frame already reads the new time.
 */
#include "engine/core/frame_stepper.h"

namespace engine {

FrameStepper::FrameStepper(Engine& engine, double deltaSeconds, DateTime utcStart)
    : engine_(engine), delta_(deltaSeconds), clock_(std::make_shared<ManualClock>(utcStart)) {
    SetClock(clock_);
}

FrameStepper::~FrameStepper() { SetClock(nullptr); }

int FrameStepper::Step(int frames) {
    int run = 0;
    while (run < frames && !engine_.IsQuitRequested()) {
        if (beforeFrame_) beforeFrame_();
        clock_->Advance(TimeSpan::FromSeconds(delta_));
        engine_.RunFrame(delta_);
        ++run;
    }
    return run;
}

bool FrameStepper::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // No frame ran because a quit was requested, so the condition gets one last check.
        if (Step(1) == 0) return done();
        if (done()) return true;
    }
    return false;
}

RoutineHandle FrameStepper::Start(Routine routine) { return engine_.Routines().Start(std::move(routine)); }

}  // namespace engine
