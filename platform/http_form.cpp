/*
 * Encodes form fields for a request body and parses the date of an HTTP reply. The parser checks
 * the fixed layout first, then names and numbers, then the calendar, and returns nothing as soon
 * as one check fails.
 */
#include "platform/http_client.h"

#include "engine/system/url_escape.h"

#include <array>
#include <charconv>
#include <chrono>

namespace platform {

namespace {

// The whole text must be used up: "08" gives 8, but "8 " fails.
bool ReadNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // After the first pair `out` is never empty, even for an empty name and value, because "="
        // is always added.
        if (!out.empty()) out += '&';
        out += engine::UrlEscape(name);
        out += '=';
        out += engine::UrlEscape(value);
    }
    return out;
}

std::optional<engine::DateTime> ParseHttpDate(std::string_view text) {
    // Fixed layout: "Www, DD Mon YYYY HH:MM:SS GMT" is 29 characters.
    if (text.size() != 29 || text[3] != ',' || text[4] != ' ' || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT") {
        return std::nullopt;
    }
    static constexpr std::array<std::string_view, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // -1 means not found, since 0 is Sunday; months count from 1, so 0 can play that part below.
    int weekday = -1;
    for (int i = 0; i < 7; ++i) {
        if (text.substr(0, 3) == days[static_cast<std::size_t>(i)]) weekday = i;
    }
    int month = 0;
    for (int i = 0; i < 12; ++i) {
        if (text.substr(8, 3) == months[static_cast<std::size_t>(i)]) month = i + 1;
    }
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (weekday < 0 || month == 0 || !ReadNumber(text.substr(5, 2), day) || !ReadNumber(text.substr(12, 4), year) ||
        !ReadNumber(text.substr(17, 2), hour) || !ReadNumber(text.substr(20, 2), minute) ||
        !ReadNumber(text.substr(23, 2), second)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Second 60 is let through for a leap second and counts as the first second of the next
    // minute. date.ok() refuses days such as 31 Feb before the conversion to a day count.
    if (!date.ok() || year < 1970 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    const std::chrono::sys_days civil(date);
    // The named weekday must match the date: 6 Nov 1994 was a Sunday, so "Mon, 06 Nov 1994 ..." is
    // refused. Both sides count from Sunday as 0.
    if (std::chrono::weekday(civil).c_encoding() != static_cast<unsigned>(weekday)) return std::nullopt;
    // For "Sun, 06 Nov 1994 08:49:37 GMT" this is 9075 days * 86400 + 31777 = 784111777 seconds.
    const std::int64_t seconds = civil.time_since_epoch().count() * 86400LL + hour * 3600 + minute * 60 + second;
    return engine::DateTime::Utc(engine::UnixEpochTicks + seconds * engine::TicksPerSecond);
}

}  // namespace platform
