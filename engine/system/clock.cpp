/*
 * Reads the time as UTC ticks, from the system or from a manually moved clock whose mutex guards
 * its tick count. Callers reach the installed clock through a service slot, which makes a
 * SystemClock by default.
 */
#include "engine/system/clock.h"

#include "engine/system/service_slot.h"

#include <ctime>

namespace engine {

DateTime SystemClock::UtcNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // A tick is 100 ns, hence the division: 1.5 s after the Unix epoch adds 15,000,000 ticks.
    const std::int64_t ticks = UnixEpochTicks + static_cast<std::int64_t>(now.tv_sec) * TicksPerSecond +
                               static_cast<std::int64_t>(now.tv_nsec) / 100;
    return DateTime::Utc(ticks);
}

ManualClock::ManualClock(DateTime start) : ticks_(start.ticks) {}

DateTime ManualClock::UtcNow() {
    std::lock_guard lock(mutex_);
    return DateTime::Utc(ticks_);
}

void ManualClock::Set(DateTime now) {
    std::lock_guard lock(mutex_);
    ticks_ = now.ticks;
}

void ManualClock::Advance(TimeSpan by) {
    std::lock_guard lock(mutex_);
    // A negative span moves the clock back.
    ticks_ += by.ticks;
}

namespace {
ServiceSlot<Clock>& ClockSlot() {
    static ServiceSlot<Clock> slot([] { return std::make_shared<SystemClock>(); });
    return slot;
}
}  // namespace

Clock& CurrentClock() { return ClockSlot().Get(); }
void SetClock(std::shared_ptr<Clock> clock) { ClockSlot().Set(std::move(clock)); }
DateTime UtcNow() { return CurrentClock().UtcNow(); }

}  // namespace engine
