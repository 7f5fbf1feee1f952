#pragma once
// Date-times and time spans as 100-nanosecond ticks, the unit every stored record uses:
// a date-time counts ticks since 0001-01-01T00:00:00, a time span is a signed tick count.

#include <compare>
#include <cstdint>

namespace engine {

inline constexpr std::int64_t TicksPerMillisecond = 10'000;
inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
inline constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
inline constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
// Ticks of 1970-01-01T00:00:00.
inline constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

struct TimeSpan {
    std::int64_t ticks = 0;

    static constexpr TimeSpan FromSeconds(double seconds) { return {static_cast<std::int64_t>(seconds * TicksPerSecond)}; }
    static constexpr TimeSpan FromMilliseconds(double ms) { return {static_cast<std::int64_t>(ms * TicksPerMillisecond)}; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a) { return {-a.ticks}; }
};

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

struct DateTime {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr DateTime Utc(std::int64_t ticks) { return {ticks, DateTimeKind::Utc}; }
    static constexpr DateTime Local(std::int64_t ticks) { return {ticks, DateTimeKind::Local}; }

    // The same instant in UTC: a UTC value stays as it is, any other is taken as the device's
    // local time and shifted by the device time zone's offset at that time.
    DateTime ToUniversalTime() const;
    // The same instant in the device's local time: a local value stays as it is, any other is
    // taken as UTC and shifted by the device time zone's offset at that instant.
    DateTime ToLocalTime() const;

    // The wall-clock time since the start of this value's day, in its own kind.
    constexpr TimeSpan TimeOfDay() const { return {ticks % TicksPerDay}; }
    // The same wall-clock time `days` days later (earlier when negative), in the same kind; for a
    // local value the offset is looked up afresh when it is converted.
    constexpr DateTime AddDays(int days) const { return {ticks + days * TicksPerDay, kind}; }

    // Instants compare by ticks only; compare values of the same kind.
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
    friend constexpr DateTime operator+(DateTime a, TimeSpan b) { return {a.ticks + b.ticks, a.kind}; }
    friend constexpr DateTime operator-(DateTime a, TimeSpan b) { return {a.ticks - b.ticks, a.kind}; }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks - b.ticks}; }
};

}  // namespace engine
