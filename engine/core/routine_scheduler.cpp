#include "engine/core/routine_scheduler.h"

#include "engine/system/engine_log.h"

#include <string>
#include <utility>

namespace engine {

namespace detail {
namespace {
RoutineTask* currentTask = nullptr;
}

RoutineTask* CurrentRoutineTask() { return currentTask; }
}  // namespace detail

namespace {

void LogFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        WriteLog(LogChannel::Error, std::string("Routine failed: ") + e.what());
    } catch (...) {
        WriteLog(LogChannel::Error, "Routine failed.");
    }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    if (!routine) return {};
    auto task = std::make_shared<detail::RoutineTask>();
    task->scheduler = this;
    task->owner = owner;
    task->root = routine.Release();
    task->leaf = task->root;
    tasks_.push_back(task);
    ++passDepth_;
    Resume(*task);
    --passDepth_;
    DropFinished();
    return RoutineHandle(task);
}

void RoutineScheduler::BeginFrame(std::int64_t frame, double time) {
    frame_ = frame;
    time_ = time;
}

bool RoutineScheduler::IsDue(const detail::RoutineTask& task) const {
    if (task.finished || task.running || task.stopRequested || task.waitFrame >= frame_) return false;
    switch (task.wait) {
        case detail::RoutineWait::NextFrame: return true;
        case detail::RoutineWait::Condition: return !task.condition || task.condition();
        case detail::RoutineWait::Seconds: return time_ >= task.dueTime;
        case detail::RoutineWait::None:
        case detail::RoutineWait::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::RunRoutinePass() {
    ++passDepth_;
    // Index loop: routines started during the pass are appended and may reallocate the list.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const std::shared_ptr<detail::RoutineTask> task = tasks_[i];
        bool due = false;
        try {
            due = IsDue(*task);
        } catch (...) {
            LogFailure(std::current_exception());
            Finish(*task);
            continue;
        }
        if (due) Resume(*task);
    }
    --passDepth_;
    DropFinished();
}

void RoutineScheduler::RunEndOfFramePass() {
    ++passDepth_;
    std::vector<std::shared_ptr<detail::RoutineTask>> waiting;
    for (const auto& task : tasks_) {
        if (!task->finished && !task->stopRequested && task->wait == detail::RoutineWait::EndOfFrame &&
            task->waitFrame <= frame_) {
            waiting.push_back(task);
        }
    }
    // A routine resumed here that waits for the end of a frame again has a new wait (not in the
    // list taken above) and so resumes at the next frame's end.
    for (const auto& task : waiting) {
        if (!task->finished && !task->stopRequested && task->wait == detail::RoutineWait::EndOfFrame) Resume(*task);
    }
    --passDepth_;
    DropFinished();
}

void RoutineScheduler::Resume(detail::RoutineTask& task) {
    std::coroutine_handle<> leaf = std::exchange(task.leaf, {});
    task.wait = detail::RoutineWait::None;
    task.condition = nullptr;

    detail::RoutineTask* previous = std::exchange(detail::currentTask, &task);
    task.running = true;
    leaf.resume();  // never throws: a failure is caught by the routine's promise
    task.running = false;
    detail::currentTask = previous;

    if (task.root.done()) {
        if (task.root.promise().failure) LogFailure(task.root.promise().failure);
        Finish(task);
    } else if (task.stopRequested) {
        Finish(task);
    } else if (task.wait == detail::RoutineWait::None) {
        WriteLog(LogChannel::Error, "Routine stopped: it awaited something the engine does not resume.");
        Finish(task);
    }
}

void RoutineScheduler::Stop(detail::RoutineTask& task) { Finish(task); }

void RoutineScheduler::Finish(detail::RoutineTask& task) {
    if (task.finished) return;
    if (task.running) {
        // Destroying a coroutine frame from inside its own body is undefined; it goes once the
        // body has reached its next wait.
        task.stopRequested = true;
        return;
    }
    task.finished = true;
    task.wait = detail::RoutineWait::None;
    task.condition = nullptr;
    task.leaf = {};
    // Destroying the outermost frame destroys the nested routines it is awaiting with it.
    if (Routine::Handle root = std::exchange(task.root, {})) root.destroy();
}

void RoutineScheduler::StopOwnedBy(const void* owner) {
    if (owner == nullptr) return;
    ++passDepth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const std::shared_ptr<detail::RoutineTask> task = tasks_[i];
        if (task->owner == owner) Finish(*task);
    }
    --passDepth_;
    DropFinished();
}

void RoutineScheduler::StopAll() {
    ++passDepth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const std::shared_ptr<detail::RoutineTask> task = tasks_[i];
        Finish(*task);
    }
    --passDepth_;
    DropFinished();
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t count = 0;
    for (const auto& task : tasks_) count += (!task->finished && !task->stopRequested) ? 1 : 0;
    return count;
}

// The list is only compacted when no loop over it is running further up the stack.
void RoutineScheduler::DropFinished() {
    if (passDepth_ > 0) return;
    std::erase_if(tasks_, [](const std::shared_ptr<detail::RoutineTask>& task) { return task->finished; });
}

}  // namespace engine
