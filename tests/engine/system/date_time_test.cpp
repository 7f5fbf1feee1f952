#include "engine/system/clock.h"
#include "engine/system/date_time.h"
#include "engine/system/time_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {

constexpr std::int64_t AtUnixSeconds(std::int64_t seconds) { return UnixEpochTicks + seconds * TicksPerSecond; }
constexpr std::int64_t July1st2024 = AtUnixSeconds(1'719'792'000);
constexpr std::int64_t January15th2024 = AtUnixSeconds(1'705'276'800);
constexpr std::int64_t March31st2024 = AtUnixSeconds(1'711'843'200);    // clocks go forward at 01:00 UTC
constexpr std::int64_t October27th2024 = AtUnixSeconds(1'729'987'200);  // clocks go back at 01:00 UTC

// Installs a zone for one test and restores the default afterwards.
class ZoneScope {
public:
    explicit ZoneScope(std::shared_ptr<TimeZone> zone) { SetTimeZone(std::move(zone)); }
    ~ZoneScope() { SetTimeZone(nullptr); }
};

// Sets the C library's zone rule for one test: a POSIX rule, so no zone database is needed.
class TzScope {
public:
    explicit TzScope(const char* rule) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~TzScope() {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST(DateTimeTest, ConvertsBetweenUtcAndLocalThroughTheDeviceZone) {
    ZoneScope zone(std::make_shared<FixedOffsetTimeZone>(TimeSpan{2 * TicksPerHour}));
    const DateTime noonUtc = DateTime::Utc(July1st2024 + 12 * TicksPerHour);

    const DateTime local = noonUtc.ToLocalTime();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    EXPECT_EQ(local.ticks, noonUtc.ticks + 2 * TicksPerHour);
    EXPECT_EQ(local.ToUniversalTime().ticks, noonUtc.ticks);
    EXPECT_EQ(local.ToUniversalTime().kind, DateTimeKind::Utc);

    EXPECT_EQ(noonUtc.ToUniversalTime().ticks, noonUtc.ticks);  // UTC stays as it is
    EXPECT_EQ(local.ToLocalTime().ticks, local.ticks);          // so does local
    // An unmarked value counts as local time when made universal, as UTC when made local.
    EXPECT_EQ(DateTime{local.ticks}.ToUniversalTime().ticks, noonUtc.ticks);
    EXPECT_EQ(DateTime{noonUtc.ticks}.ToLocalTime().ticks, local.ticks);
}

TEST(DateTimeTest, TimeOfDayAndAddDaysWorkOnTheWallClock) {
    const DateTime evening = DateTime::Local(July1st2024 + 23 * TicksPerHour + 30 * TicksPerMinute);
    EXPECT_EQ(evening.TimeOfDay().ticks, 23 * TicksPerHour + 30 * TicksPerMinute);
    EXPECT_EQ(evening.AddDays(2).ticks, evening.ticks + 2 * TicksPerDay);
    EXPECT_EQ(evening.AddDays(-1).kind, DateTimeKind::Local);
    EXPECT_EQ(evening.AddDays(1).TimeOfDay(), evening.TimeOfDay());
}

TEST(SystemTimeZoneTest, FollowsTheCLibraryZoneAcrossSummerTime) {
    TzScope tz("CET-1CEST,M3.5.0,M10.5.0/3");
    ZoneScope zone(std::make_shared<SystemTimeZone>());

    EXPECT_EQ(CurrentTimeZone().OffsetAtUtc(January15th2024).ticks, 1 * TicksPerHour);
    EXPECT_EQ(CurrentTimeZone().OffsetAtUtc(July1st2024).ticks, 2 * TicksPerHour);

    struct Case {
        const char* what;
        std::int64_t local;
        std::int64_t utc;
    };
    const Case cases[] = {
        {"winter", January15th2024 + 9 * TicksPerHour, January15th2024 + 8 * TicksPerHour},
        {"summer", July1st2024 + 9 * TicksPerHour, July1st2024 + 7 * TicksPerHour},
        // 02:30 never happens on the night the clocks go forward: read with the winter offset,
        // it is the instant the clock shows as 03:30.
        {"skipped", March31st2024 + 150 * TicksPerMinute, March31st2024 + 90 * TicksPerMinute},
        // 02:30 happens twice on the night the clocks go back: the later one counts.
        {"repeated", October27th2024 + 150 * TicksPerMinute, October27th2024 + 90 * TicksPerMinute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DateTime::Local(c.local).ToUniversalTime().ticks, c.utc);
    }
    EXPECT_EQ(DateTime::Utc(March31st2024 + 90 * TicksPerMinute).ToLocalTime().ticks,
              March31st2024 + 210 * TicksPerMinute);
}

TEST(ClockTest, UtcNowReadsTheInstalledClock) {
    auto clock = std::make_shared<ManualClock>(DateTime::Utc(July1st2024));
    SetClock(clock);
    EXPECT_EQ(UtcNow().ticks, July1st2024);
    EXPECT_EQ(UtcNow().kind, DateTimeKind::Utc);
    clock->Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(UtcNow().ticks, July1st2024 + 90 * TicksPerSecond);
    clock->Set(DateTime::Local(January15th2024));
    EXPECT_EQ(UtcNow(), DateTime::Utc(January15th2024));
    EXPECT_EQ(UtcNow().kind, DateTimeKind::Utc);

    SetClock(nullptr);
    const std::int64_t now = AtUnixSeconds(static_cast<std::int64_t>(std::time(nullptr)));
    EXPECT_NEAR(static_cast<double>(UtcNow().ticks - now), 0.0, 5.0 * TicksPerSecond);
}

}  // namespace
}  // namespace engine
