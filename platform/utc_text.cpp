/*
 * Formats an instant as UTC text by splitting it into a day number since 1970 and a second within
 * that day.
 */
#include "platform/utc_text.h"

#include <chrono>
#include <cstdio>

namespace platform {

namespace {

using Days = std::chrono::sys_days;

}  // namespace

std::string UtcText(engine::DateTime utc) {
    const std::int64_t seconds = (utc.ticks - engine::UnixEpochTicks) / engine::TicksPerSecond;
    // Rounds down, not towards zero, so that secondOfDay stays in 0..86399 before 1970: -1 gives
    // day -1 and second 86399, 1969-12-31T23:59:59Z.
    const std::int64_t dayNumber = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const std::int64_t secondOfDay = seconds - dayNumber * 86400;
    const std::chrono::year_month_day date{Days{std::chrono::days{dayNumber}}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60));
    return text;
}

}  // namespace platform
