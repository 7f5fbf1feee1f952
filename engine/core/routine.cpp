/*
 * Connects the co_await points of routines to the scheduler. Suspending on an engine wait resumes
 * nothing itself: it records on the current task which coroutine waits and for what. Handles
 * observe that task weakly and pass stop requests to its scheduler.
 */
#include "engine/core/routine.h"

#include "engine/core/routine_scheduler.h"

#include <cassert>

namespace engine {

namespace {

detail::RoutineTask& WaitingTask() {
    detail::RoutineTask* task = detail::CurrentRoutineTask();
    // Engine waits only make sense inside a routine the engine runs; anything else would never
    // be resumed.
    assert(task != nullptr && "an engine wait was awaited outside a started routine");
    return *task;
}

void BeginWait(std::coroutine_handle<> waiting, detail::RoutineWait kind) {
    detail::RoutineTask& task = WaitingTask();
    // The suspended coroutine may be a nested routine rather than the one that was started; when
    // it ends, its final awaiter continues the caller.
    task.leaf = waiting;
    task.wait = kind;
    task.waitFrame = task.scheduler->Frame();
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this check, self-assignment would destroy the frame and keep a dangling handle to
    // it.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void NextFrame::await_suspend(std::coroutine_handle<> waiting) const {
    BeginWait(waiting, detail::RoutineWait::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<> waiting) const {
    BeginWait(waiting, detail::RoutineWait::EndOfFrame);
}

void WaitUntil::await_suspend(std::coroutine_handle<> waiting) {
    BeginWait(waiting, detail::RoutineWait::Condition);
    WaitingTask().condition = std::move(condition_);
}

void WaitSeconds::await_suspend(std::coroutine_handle<> waiting) const {
    BeginWait(waiting, detail::RoutineWait::Seconds);
    detail::RoutineTask& task = WaitingTask();
    // Measured on the scheduler's time: a wait of 0.5 begun at 10 is due at 10.5.
    task.dueTime = task.scheduler->Time() + seconds_;
}

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<detail::RoutineTask> task = task_.lock();
    // An expired task reads as not running, and so does one whose stop is still pending.
    return task && !task->finished && !task->stopRequested;
}

void RoutineHandle::Stop() {
    if (const std::shared_ptr<detail::RoutineTask> task = task_.lock()) {
        if (!task->finished) task->scheduler->Stop(*task);
    }
}

}  // namespace engine
