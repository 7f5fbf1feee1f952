#pragma once
// Date-times as int32 whole seconds since 1970-01-01T00:00:00 UTC, the form records use wherever a
// time is stored in four bytes.

#include <cstdint>

#include "engine/system/date_time.h"

class TimeUtil {
public:
    // The seconds from the epoch to the value's UTC instant, truncated toward zero (so half a
    // second before the epoch is 0), saturated at the int32 limits.
    static std::int32_t ToUnixtime(engine::DateTime time);
    // The UTC instant that many seconds after the epoch; exact for every int32.
    static engine::DateTime FromUnixtime(std::int32_t seconds);
};
