#include "platform/utc_text.h"

#include <chrono>
#include <cstdio>

namespace platform {

namespace {

using Days = std::chrono::sys_days;

}  // namespace

std::string UtcText(engine::DateTime utc) {
    const std::int64_t seconds = (utc.ticks - engine::UnixEpochTicks) / engine::TicksPerSecond;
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

std::optional<engine::DateTime> ParseUtcText(std::string_view text) {
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char zone = 0;
    int consumed = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u%c%n", &year, &month, &day, &hour, &minute, &second, &zone,
                    &consumed) != 7 ||
        zone != 'Z' || consumed != static_cast<int>(copy.size()) || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    if (!date.ok()) return std::nullopt;
    const std::int64_t days = Days{date}.time_since_epoch().count();
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return engine::DateTime::Utc(engine::UnixEpochTicks + seconds * engine::TicksPerSecond);
}

}  // namespace platform
