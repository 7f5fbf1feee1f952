#include "foundation/zv_time_span.h"

#include <limits>

engine::TimeSpan ZVTimeSpan::Timespan() const {
    // int32 days in ticks already overflow int64, so the sum is taken wider and then clamped.
    const __int128 ticks = static_cast<__int128>(days) * engine::TicksPerDay +
                           static_cast<__int128>(hours) * engine::TicksPerHour +
                           static_cast<__int128>(minutes) * engine::TicksPerMinute +
                           static_cast<__int128>(seconds) * engine::TicksPerSecond;
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    if (ticks > max) return {max};
    if (ticks < min) return {min};
    return {static_cast<std::int64_t>(ticks)};
}
