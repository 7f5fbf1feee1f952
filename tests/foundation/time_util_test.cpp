/*
 * Checks the conversion between DateTime ticks and 32-bit Unix seconds in both directions, at the
 * limits and around the epoch. Going to seconds loses the fraction and clamps to the 32-bit range,
 * while coming back is exact. Inputs are written as offsets from UnixEpochTicks, so the expected
 * seconds can be read straight from the table.
 */
#include "foundation/time_util.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/system/time_zone.h"

namespace {

using engine::DateTime;
using engine::TicksPerMillisecond;
using engine::TicksPerSecond;
using engine::UnixEpochTicks;

TEST(TimeUtilTest, ToUnixtimeTruncatesTowardZeroAndSaturates) {
    struct Case {
        std::int64_t ticksFromEpoch;
        std::int32_t seconds;
    };
    // Widened to 64 bits so that maxSeconds + 1 and minSeconds - 10 can be computed at all; in 32
    // bits they would overflow.
    const std::int64_t maxSeconds = std::numeric_limits<std::int32_t>::max();
    const std::int64_t minSeconds = std::numeric_limits<std::int32_t>::min();
    // -1500 ms must give -1, where rounding down would give -2. The last tick of the highest
    // second still fits by truncation, and one tick later the result is held at the limit. The
    // last entry makes the tick count 0.
    const std::vector<Case> cases = {
        {0, 0},
        {1999 * TicksPerMillisecond, 1},
        {-500 * TicksPerMillisecond, 0},  // half a second before the epoch rounds up to 0
        {-1500 * TicksPerMillisecond, -1},
        {-2 * TicksPerSecond, -2},
        {maxSeconds * TicksPerSecond + TicksPerSecond - 1, std::numeric_limits<std::int32_t>::max()},
        {(maxSeconds + 1) * TicksPerSecond, std::numeric_limits<std::int32_t>::max()},
        {minSeconds * TicksPerSecond, std::numeric_limits<std::int32_t>::min()},
        {(minSeconds - 10) * TicksPerSecond, std::numeric_limits<std::int32_t>::min()},
        {-UnixEpochTicks, std::numeric_limits<std::int32_t>::min()},  // year 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtil::ToUnixtime(DateTime::Utc(UnixEpochTicks + c.ticksFromEpoch)), c.seconds)
            << "ticks from epoch " << c.ticksFromEpoch;
    }
}

TEST(TimeUtilTest, ToUnixtimeTakesOtherKindsAsLocalTime) {
    // Midnight on a clock three hours behind UTC is 03:00 UTC, hence 3 * 3600 seconds. Reading the
    // local time as UTC would give 0.
    engine::SetTimeZone(std::make_shared<engine::FixedOffsetTimeZone>(engine::TimeSpan{-3 * engine::TicksPerHour}));
    const std::int32_t seconds = TimeUtil::ToUnixtime(DateTime::Local(UnixEpochTicks));
    // Put back before the check, as the zone is set outside the fixture and would otherwise stay
    // in force for later cases.
    engine::SetTimeZone(nullptr);
    EXPECT_EQ(seconds, 3 * 3600);
}

TEST(TimeUtilTest, FromUnixtimeIsExactAndRoundTripsWholeSeconds) {
    for (std::int32_t seconds : {0, 1, -1, 1'700'000'000, std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()}) {
        const DateTime time = TimeUtil::FromUnixtime(seconds);
        EXPECT_EQ(time.kind, engine::DateTimeKind::Utc);
        // The seconds are widened before multiplying, because the product in ticks does not fit in
        // 32 bits for most of these values.
        EXPECT_EQ(time.ticks, UnixEpochTicks + std::int64_t{seconds} * TicksPerSecond);
        EXPECT_EQ(TimeUtil::ToUnixtime(time), seconds);
    }
    // A sub-second part is dropped toward the epoch on the way there and back.
    const DateTime withFraction = DateTime::Utc(UnixEpochTicks + 42 * TicksPerSecond + 7 * TicksPerMillisecond);
    // 42 s and 7 ms become 42 whole seconds, so only the 7 ms are lost.
    EXPECT_EQ(TimeUtil::FromUnixtime(TimeUtil::ToUnixtime(withFraction)).ticks, UnixEpochTicks + 42 * TicksPerSecond);
}

}  // namespace
