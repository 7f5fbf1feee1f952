/*
 * Turns the text of an input script into a list of commands and checks the whole script before a
 * caller gets any of it. Each line loses its comment, is split into words, and is matched by its
 * first word to a branch that checks the arguments and fills one ScriptCommand. ParseSpan and
 * ParseUtc read the arguments of `clock`; they return nothing on bad text, and ParseInputScript
 * adds the file, line and reason. Whether the script is paused carries over from line to line.
 */
#include "input_script.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

// Splits at any whitespace, so repeated blanks, tabs and the carriage return of a Windows line
// ending disappear, and a blank line gives no words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Succeeds only if the whole text is one number in range: from_chars skips no leading blanks and
// takes no plus sign, and the test on `stop` refuses a tail as in "12x".
template <class T>
bool Number(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, code] = std::from_chars(text.data(), end, value);
    return code == std::errc() && stop == end;
}

bool Point(const std::string& x, const std::string& y, engine::Vec2& point) {
    return Number(x, point.x) && Number(y, point.y);
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so January and February belong to the year before and a leap day is
    // the last day of its year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down to the
    // start of their 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 61 for May. The unsigned sum with -3 wraps round to the right small number.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 the era is 4 and the day within it 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

// Reads number and unit pairs with the units in the order d, h, m, s, each at most once. `unit`
// only moves forward, so "30m2h" finds no h after the m and is refused, while "1d2h30m" gives
// 86400 + 7200 + 1800 = 95400 seconds.
std::optional<engine::TimeSpan> ParseSpan(const std::string& text) {
    static constexpr char Units[] = {'d', 'h', 'm', 's'};
    static constexpr std::int64_t Seconds[] = {86400, 3600, 60, 1};
    std::int64_t total = 0;
    std::size_t unit = 0;
    std::size_t at = 0;
    bool any = false;
    while (at < text.size()) {
        const std::size_t start = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        // Refuses a unit without a number, a number without a unit, and more than nine digits. The
        // digit limit keeps the sum far from overflow and small enough to convert to double
        // exactly.
        if (at == start || at == text.size() || at - start > 9) return std::nullopt;
        std::int64_t amount = 0;
        if (!Number(text.substr(start, at - start), amount)) return std::nullopt;
        while (unit < 4 && Units[unit] != text[at]) ++unit;
        if (unit == 4) return std::nullopt;
        total += amount * Seconds[unit];
        ++unit;
        ++at;
        any = true;
    }
    // Empty text never enters the loop; a script's bare "+" arrives here that way.
    if (!any) return std::nullopt;
    return engine::TimeSpan::FromSeconds(static_cast<double>(total));
}

std::optional<engine::DateTime> ParseUtc(const std::string& text) {
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char zone = 0;
    int used = 0;
    // The widths in the format are upper limits, so "2027-1-4T08:00:00Z" would scan; the fixed
    // length of 20 refuses it. %n does not count towards the 7 conversions, and comparing `used`
    // with the size rules out trailing text.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u%c%n", &year, &month, &day, &hour, &minute, &second, &zone, &used) != 7 ||
        zone != 'Z' || static_cast<std::size_t>(used) != text.size() || text.size() != 20) {
        return std::nullopt;
    }
    // February is listed with 29 days, and the leap test below takes the 29th away in other years:
    // 2100 divides by 100 but not by 400, so 2100-02-29 is refused.
    static constexpr unsigned MonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > MonthDays[month - 1] || (month == 2 && day == 29 && !leap) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const std::int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return engine::DateTime::Utc(engine::UnixEpochTicks + seconds * engine::TicksPerSecond);
}

std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                           std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    bool paused = false;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // The cut comes before the split into words, so an interface id or file name cannot
        // contain '#'.
        if (const std::size_t comment = line.find('#'); comment != std::string::npos) line.erase(comment);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        // Fills `error` and returns nullopt, which converts to the function's own result, so a
        // branch can report and leave in one statement. `number` also counts blank and comment
        // lines and so matches the line in an editor.
        auto fail = [&](const std::string& reason) {
            error = fileName + ":" + std::to_string(number) + ": " + reason;
            return std::nullopt;
        };
        ScriptCommand command;
        command.line = number;
        command.source = words[0];
        for (std::size_t i = 1; i < words.size(); ++i) command.source += " " + words[i];
        const std::string& verb = words[0];
        const std::size_t args = words.size() - 1;
        using Kind = ScriptCommand::Kind;
        if (verb == "wait") {
            if (args != 1 || !Number(words[1], command.frames) || command.frames < 0) return fail("wait needs a number of frames");
            command.kind = Kind::Wait;
        } else if (verb == "tap") {
            // The number of arguments decides the kind: "tap 270" is a tap on the id "270", and
            // only two numbers make a point.
            if (args == 1) {
                command.kind = Kind::TapId;
                command.text = words[1];
            } else if (args == 2 && Point(words[1], words[2], command.from)) {
                command.kind = Kind::TapPoint;
            } else {
                return fail("tap needs an interface id or a point X Y");
            }
        } else if (verb == "drag") {
            if (args != 4 || !Point(words[1], words[2], command.from) || !Point(words[3], words[4], command.to)) {
                return fail("drag needs X1 Y1 X2 Y2");
            }
            command.kind = Kind::Drag;
        } else if (verb == "back") {
            if (args != 0) return fail("back takes nothing");
            command.kind = Kind::Back;
        } else if (verb == "pause") {
            if (args != 0) return fail("pause takes nothing");
            if (paused) return fail("already paused");
            command.kind = Kind::Pause;
        } else if (verb == "resume") {
            if (args != 0) return fail("resume takes nothing");
            if (!paused) return fail("resume without a pause");
            command.kind = Kind::Resume;
        } else if (verb == "clock") {
            if (args != 1) return fail("clock needs +SPAN or a UTC time");
            // The plus sign marks a relative step and is cut off, because ParseSpan expects a
            // digit first. Anything else has to be an absolute UTC time.
            if (words[1].starts_with('+')) {
                const std::optional<engine::TimeSpan> span = ParseSpan(words[1].substr(1));
                if (!span) return fail("not a span: " + words[1] + " (like +90s, +8h or +1d2h30m)");
                command.kind = Kind::ClockBy;
                command.span = *span;
            } else {
                const std::optional<engine::DateTime> at = ParseUtc(words[1]);
                if (!at) return fail("not a UTC time: " + words[1] + " (like 2027-01-04T08:00:00Z)");
                command.kind = Kind::ClockAt;
                command.at = *at;
            }
        } else if (verb == "shot") {
            // The length test refuses a bare ".png", which has the right ending but no name.
            if (args != 1 || !words[1].ends_with(".png") || words[1].size() <= 4) return fail("shot needs a FILE.png");
            command.kind = Kind::Shot;
            command.text = words[1];
        } else if (verb == "highlighted") {
            // The default applies when no count is given. It has to be set before the test below,
            // which writes a given count into the same field.
            command.frames = 600;
            if (args < 1 || args > 2 || (args == 2 && (!Number(words[2], command.frames) || command.frames < 0))) {
                return fail("highlighted needs an interface id and may take a number of frames");
            }
            command.kind = Kind::Highlighted;
            command.text = words[1];
        } else {
            return fail("unknown command: " + verb);
        }
        // Tested once the branch has set the kind, so one list covers all verbs. A second pause
        // does not get this far; its branch has already refused it.
        const bool allowedWhilePaused = command.kind == Kind::ClockBy || command.kind == Kind::ClockAt || command.kind == Kind::Shot ||
                                        command.kind == Kind::Resume;
        if (paused && !allowedWhilePaused) return fail(verb + " while paused (only clock, shot and resume are)");
        // The state changes only after the check above, so a pause is judged as a command of the
        // running game and a resume as one of the paused game.
        if (command.kind == Kind::Pause) paused = true;
        if (command.kind == Kind::Resume) paused = false;
        commands.push_back(std::move(command));
    }
    return commands;
}
