#pragma once
// The device's time zone: how far its wall clock is from UTC at a given time. An engine service
// (see service_slot.h) whose default follows the C library's local time (TZ, /etc/localtime);
// tests install a FixedOffsetTimeZone or a zone of their own.

#include "engine/system/date_time.h"

#include <memory>

namespace engine {

class TimeZone {
public:
    virtual ~TimeZone() = default;

    // Local time minus UTC at the UTC instant `utcTicks`.
    virtual TimeSpan OffsetAtUtc(std::int64_t utcTicks) = 0;

    // Local time minus UTC for the local wall-clock time `localTicks`. A wall-clock time that
    // happens twice (the clock was set back) takes the offset of its later occurrence; one that
    // never happens (the clock jumped forward over it) takes the offset in force before the jump.
    // The default asks OffsetAtUtc, which is enough for any zone.
    virtual TimeSpan OffsetAtLocal(std::int64_t localTicks);
};

// A zone whose offset never changes.
class FixedOffsetTimeZone final : public TimeZone {
public:
    explicit FixedOffsetTimeZone(TimeSpan offset) : offset_(offset) {}
    TimeSpan OffsetAtUtc(std::int64_t) override { return offset_; }
    TimeSpan OffsetAtLocal(std::int64_t) override { return offset_; }

private:
    TimeSpan offset_;
};

// The operating system's zone, through localtime_r. An instant the C library cannot convert
// counts as offset 0.
class SystemTimeZone final : public TimeZone {
public:
    TimeSpan OffsetAtUtc(std::int64_t utcTicks) override;
};

// The process-wide zone; the system zone until one is set.
TimeZone& CurrentTimeZone();
// Replaces the process-wide zone. Null restores the system zone.
void SetTimeZone(std::shared_ptr<TimeZone> zone);

}  // namespace engine
