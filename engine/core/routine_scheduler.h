#pragma once
// The engine's keeper of started routines: starts them, remembers what each one waits for, and
// resumes them in the engine's routine and end-of-frame passes. Routines resume in the order
// they were started. One per engine; main thread only.

#include "engine/core/routine.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class RoutineScheduler;

namespace detail {

enum class RoutineWait { None, NextFrame, Condition, Seconds, EndOfFrame };

// One started routine with its chain of nested routines. Only the innermost routine of the chain
// is ever suspended on an engine wait; `leaf` is that routine.
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    const void* owner = nullptr;  // the component that started it, or null
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    RoutineWait wait = RoutineWait::None;
    std::int64_t waitFrame = 0;  // the frame in which the current wait began
    double dueTime = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

// The routine whose body is running right now, or null.
RoutineTask* CurrentRoutineTask();

}  // namespace detail

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's body at once up to its first wait. `owner` is only compared, never
    // dereferenced: `StopOwnedBy` ends every routine of that owner.
    RoutineHandle Start(Routine routine, const void* owner = nullptr);

    // The engine tells the scheduler which frame is running and its scaled time.
    void BeginFrame(std::int64_t frame, double time);
    // Resumes the routines whose next-frame, condition or time wait has come (waits begun in
    // this frame are not looked at before the next one).
    void RunRoutinePass();
    // Resumes the routines that waited for the end of this frame before this pass began.
    void RunEndOfFramePass();

    void StopOwnedBy(const void* owner);
    void StopAll();
    void Stop(detail::RoutineTask& task);

    std::int64_t Frame() const { return frame_; }
    double Time() const { return time_; }
    std::size_t RunningCount() const;

private:
    void Resume(detail::RoutineTask& task);
    void Finish(detail::RoutineTask& task);
    bool IsDue(const detail::RoutineTask& task) const;
    void DropFinished();

    std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
    std::int64_t frame_ = 0;
    double time_ = 0;
    int passDepth_ = 0;
};

}  // namespace engine
