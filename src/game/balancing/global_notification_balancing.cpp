#include "game/balancing/global_notification_balancing.h"

#include "engine/system/clock.h"

engine::TimeSpan NotificationEntry::Time() const { return Time(engine::UtcNow()); }

engine::TimeSpan NotificationEntry::Time(engine::DateTime now) const {
    const engine::DateTime localNow = now.ToLocalTime();
    // Midnight of today on the local wall clock, then the days and the time of day on that clock.
    const engine::DateTime localTarget = localNow - localNow.TimeOfDay() + time.Timespan();
    return localTarget.ToUniversalTime() - now;
}
