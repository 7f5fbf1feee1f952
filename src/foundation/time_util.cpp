#include "foundation/time_util.h"

#include <algorithm>
#include <limits>

std::int32_t TimeUtil::ToUnixtime(engine::DateTime time) {
    // Whole ticks divided in integers: exact, and C++ division truncates toward zero.
    const std::int64_t ticks = time.ToUniversalTime().ticks;
    // Ticks read from stored data can be anything; those this far before the epoch lie below the
    // int32 range, and the subtraction would overflow.
    if (ticks < std::numeric_limits<std::int64_t>::min() + engine::UnixEpochTicks) {
        return std::numeric_limits<std::int32_t>::min();
    }
    const std::int64_t seconds = (ticks - engine::UnixEpochTicks) / engine::TicksPerSecond;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

engine::DateTime TimeUtil::FromUnixtime(std::int32_t seconds) {
    return engine::DateTime::Utc(engine::UnixEpochTicks + static_cast<std::int64_t>(seconds) * engine::TicksPerSecond);
}
