#include "engine/system/time_zone.h"

#include "engine/system/service_slot.h"

#include <ctime>

namespace engine {

TimeSpan TimeZone::OffsetAtLocal(std::int64_t localTicks) {
    const TimeSpan first = OffsetAtUtc(localTicks);
    const TimeSpan second = OffsetAtUtc(localTicks - first.ticks);
    if (second == first) return first;
    const TimeSpan third = OffsetAtUtc(localTicks - second.ticks);
    if (third == second) return second;
    // The two offsets point at each other: the wall-clock time lies in a forward jump. The
    // earlier of the two candidate instants lies before the jump.
    const std::int64_t larger = first > second ? first.ticks : second.ticks;
    return OffsetAtUtc(localTicks - larger);
}

TimeSpan SystemTimeZone::OffsetAtUtc(std::int64_t utcTicks) {
    std::int64_t sinceEpoch = utcTicks - UnixEpochTicks;
    std::int64_t seconds = sinceEpoch / TicksPerSecond;
    if (sinceEpoch % TicksPerSecond < 0) --seconds;
    const std::time_t instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&instant, &local)) return {};
    return {static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond};
}

namespace {
ServiceSlot<TimeZone>& ZoneSlot() {
    static ServiceSlot<TimeZone> slot([] { return std::make_shared<SystemTimeZone>(); });
    return slot;
}
}  // namespace

TimeZone& CurrentTimeZone() { return ZoneSlot().Get(); }
void SetTimeZone(std::shared_ptr<TimeZone> zone) { ZoneSlot().Set(std::move(zone)); }

}  // namespace engine
