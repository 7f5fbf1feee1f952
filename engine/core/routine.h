#pragma once
// Frame-spanning routines: C++20 coroutines run by the engine on the main thread.
//
//     engine::Routine FadeIn(Panel* panel) {
//         while (panel->alpha < 1) {
//             panel->alpha += 0.1f;
//             co_await engine::NextFrame{};
//         }
//         co_await engine::WaitSeconds(0.5);
//         co_await ShowButtons(panel);          // runs the nested routine to its end
//     }
//     component->StartRoutine(FadeIn(panel));  // stops when the component is destroyed
//
// A `Routine` does nothing until it is started (`Component::StartRoutine`, `engine::StartRoutine`)
// or awaited by another routine. Starting one runs its body at once up to its first wait. Where
// each wait resumes within a frame is listed in engine.h; in short:
//   NextFrame     - in the routine pass of the next frame;
//   WaitUntil     - continues at once when the condition already holds, otherwise in the routine
//                   pass of the first later frame in which it holds (checked once per frame);
//   WaitSeconds   - in the routine pass of the first later frame whose scaled time has reached
//                   the time of the wait plus the span (so a span of 0 or less waits one frame);
//   EndOfFrame    - after the routine pass of the current frame, before deferred destruction; a
//                   routine that waits for it during the end of a frame resumes at the next one;
//   an AsyncOperation (async_operation.h) - like WaitUntil on the operation being done.
// An exception that leaves a routine ends it and every routine awaiting it; the engine logs it.
//
// Tests run routines frame by frame with `FrameStepper` (frame_stepper.h):
//     engine::FrameStepper stepper(world);
//     engine::RoutineHandle run = stepper.Start(MyRoutine());
//     stepper.Step(3);
//     EXPECT_FALSE(run.IsRunning());

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineTask;
}

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr failure;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            // Hands control straight back to the awaiting routine, so a nested routine that ends
            // lets its caller go on within the same frame.
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                std::coroutine_handle<> next = self.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for a default-made or moved-from routine.
    explicit operator bool() const { return static_cast<bool>(handle_); }
    // True once the body has run to its end (or failed).
    bool IsDone() const { return handle_ && handle_.done(); }

    // Awaiting a routine runs it nested: it starts at once and the awaiting routine continues
    // when it has ended, however many frames that takes. A failure inside it is rethrown here.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
                child.promise().continuation = parent;
                return child;
            }
            void await_resume() {
                if (child && child.promise().failure) std::rethrow_exception(child.promise().failure);
            }
        };
        return Awaiter{handle_};
    }

    // Gives up ownership of the coroutine frame (for the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}
};

// Waits until `condition` returns true. The condition is kept and called on the main thread.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}

    bool await_ready() const { return !condition_ || condition_(); }
    void await_suspend(std::coroutine_handle<> waiting);
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

// Waits for a span of scaled frame time.
class WaitSeconds {
public:
    explicit WaitSeconds(double seconds) : seconds_(seconds) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}

private:
    double seconds_;
};

// A started routine, seen from outside: whether it still runs, and a way to stop it. Copies refer
// to the same routine; a default-made handle refers to none.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}

    // True until the routine has ended, failed or been stopped.
    bool IsRunning() const;
    // Ends the routine (and the routines it awaits) without running more of it. A routine that
    // stops itself ends at its next wait.
    void Stop();

private:
    std::weak_ptr<detail::RoutineTask> task_;
};

// Starts a routine that belongs to no component on the current engine; it runs until it ends or
// the engine shuts down. Without a current engine nothing runs and the handle is empty.
RoutineHandle StartRoutine(Routine routine);

}  // namespace engine
