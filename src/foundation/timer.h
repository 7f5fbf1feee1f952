#pragma once
// The process-wide timer: a component that survives scene loads and, once per frame, runs the
// next-frame callbacks, the every-frame callbacks and the callbacks scheduled for a UTC time
// (read from the engine's clock). Main thread only.
//
// Each frame, in this order: the next-frame list (each callback once), the every-frame list, then
// the scheduled entries that are due, earliest first. An entry scheduled from inside a scheduled
// callback runs in a later frame at the earliest. Scheduled entries cannot be cancelled.

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/system/date_time.h"
#include "foundation/callback_list.h"

#include <vector>

class Timer : public engine::Component {
public:
    struct TimerEntry {
        engine::DateTime timestamp;  // UTC, when due
        engine::Action callback;
    };

    // The timer; when none exists, makes a surviving object "Timer" carrying one. Null only
    // without an engine.
    static Timer* Instance();

    void OnNextFrame(engine::Action callback);
    void OnEveryFrame(engine::Action callback);
    void RemoveOnEveryFrameCallback(const engine::Action& callback);
    // Due at the clock's current UTC time plus `span`; a span of 0 or less runs in the next
    // frame's update.
    void ScheduleCallback(engine::TimeSpan span, engine::Action callback);

    std::size_t ScheduledCount() const { return timers.size(); }

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void RunDueTimers();

    static Timer* instance;

    CallbackList onNextFrameCallbacks;
    CallbackList onEveryFrameCallback{true};
    std::vector<TimerEntry> timers;
    bool timersDirty = false;
};
