#pragma once
// The UTC wall clock the game logic reads: an engine service (see service_slot.h) whose default is
// the system clock; tests install a ManualClock.

#include "engine/system/date_time.h"

#include <memory>
#include <mutex>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;

    // The current instant in UTC, kind Utc.
    virtual DateTime UtcNow() = 0;
};

// The operating system's real-time clock.
class SystemClock final : public Clock {
public:
    DateTime UtcNow() override;
};

// A clock that only moves when told; starts at the given instant. Safe to read from any thread.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime::Utc(UnixEpochTicks));

    DateTime UtcNow() override;
    // Sets the current instant; the value is taken as UTC whatever its kind.
    void Set(DateTime now);
    void Advance(TimeSpan by);

private:
    std::mutex mutex_;
    std::int64_t ticks_;
};

// The process-wide clock; the system clock until one is set.
Clock& CurrentClock();
// Replaces the process-wide clock. Null restores the system clock.
void SetClock(std::shared_ptr<Clock> clock);

// Shorthand for CurrentClock().UtcNow().
DateTime UtcNow();

}  // namespace engine
