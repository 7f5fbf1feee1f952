/*
 * Turns separately stored days, hours, minutes and seconds into one tick count. The parts are
 * simply added, so they may exceed their usual range or be negative: 1 day and -1 hours give 23
 * hours.
 */
#include "foundation/zv_time_span.h"

#include <limits>

#include "engine/assets/asset_reader.h"

engine::TimeSpan ZVTimeSpan::Timespan() const {
    // int32 days in ticks already overflow int64, so the sum is taken wider and then clamped.
    const __int128 ticks = static_cast<__int128>(days) * engine::TicksPerDay +
                           static_cast<__int128>(hours) * engine::TicksPerHour +
                           static_cast<__int128>(minutes) * engine::TicksPerMinute +
                           static_cast<__int128>(seconds) * engine::TicksPerSecond;
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    // Sums out of range stop at the limit on their own side, so the sign is kept.
    if (ticks > max) return {max};
    if (ticks < min) return {min};
    return {static_cast<std::int64_t>(ticks)};
}

void ZVTimeSpan::Read(engine::AssetReader& reader) {
    reader.Field("days", days);
    reader.Field("hours", hours);
    reader.Field("minutes", minutes);
    reader.Field("seconds", seconds);
}
