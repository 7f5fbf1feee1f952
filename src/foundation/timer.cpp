#include "foundation/timer.h"

#include "engine/core/engine.h"
#include "engine/system/clock.h"

#include <algorithm>

Timer* Timer::instance = nullptr;

Timer* Timer::Instance() {
    if (instance != nullptr) return instance;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    Timer* timer = engine->GetWorld().CreateObject("Timer")->AddComponent<Timer>();
    // Made while a scene is being built, the component is created only after the build; it is
    // the instance from now on all the same.
    if (instance == nullptr) instance = timer;
    return instance;
}

void Timer::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetEngine().GetWorld().KeepAcrossSceneLoads(&GetObject());
}

void Timer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Timer::OnNextFrame(engine::Action callback) { onNextFrameCallbacks.AddCallback(std::move(callback)); }

void Timer::OnEveryFrame(engine::Action callback) { onEveryFrameCallback.AddCallback(std::move(callback)); }

void Timer::RemoveOnEveryFrameCallback(const engine::Action& callback) { onEveryFrameCallback.RemoveCallback(callback); }

void Timer::ScheduleCallback(engine::TimeSpan span, engine::Action callback) {
    const engine::DateTime now = engine::UtcNow();
    timers.push_back({engine::DateTime::Utc(now.ticks + span.ticks), std::move(callback)});
    timersDirty = true;
}

void Timer::OnUpdate(double) {
    onNextFrameCallbacks.CallCallbacks();
    onEveryFrameCallback.CallCallbacks();
    if (timersDirty) {
        std::stable_sort(timers.begin(), timers.end(),
                         [](const TimerEntry& a, const TimerEntry& b) { return a.timestamp.ticks < b.timestamp.ticks; });
        timersDirty = false;
    }
    RunDueTimers();
}

void Timer::RunDueTimers() {
    const engine::DateTime now = engine::UtcNow();
    // Entries appended by the callbacks below are not sorted yet; they wait for the next frame.
    const std::size_t sorted = timers.size();
    std::size_t walked = 0;
    while (walked < sorted && timers[walked].timestamp.ticks <= now.ticks) {
        // Cleared before the call: should the callback throw, the entry stays at the front with
        // nothing to run and is dropped by the next frame's walk.
        const engine::Action callback = std::exchange(timers[walked].callback, {});
        ++walked;
        if (callback) callback();
    }
    timers.erase(timers.begin(), timers.begin() + static_cast<std::ptrdiff_t>(walked));
}
