#include "ui/framework/number_format_util.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int suffixCount = 300;

const std::array<std::string, suffixCount>& NumberLookup() {
    static const std::array<std::string, suffixCount> lookup = [] {
        std::array<std::string, suffixCount> table;
        table[1] = "K";
        table[2] = "M";
        table[3] = "B";
        table[4] = "T";
        for (int index = 5; index < suffixCount; ++index) {
            const int letters = index - 5;
            table[index] = {static_cast<char>('a' + letters / 26), static_cast<char>('a' + letters % 26)};
        }
        return table;
    }();
    return lookup;
}

// The mantissa is a quotient of the amount by a power of ten and carries that division's error,
// so a scaled mantissa within a hair of a half or a whole step is taken as exactly on it: 1100 must
// stay 1.10K when rounded up, and 1005 must round like the decimal 1.005 it stands for.
double Scaled(double mantissa, double scale) {
    const double scaled = mantissa * scale;
    const double nearestHalf = std::round(scaled * 2) / 2;
    return std::fabs(scaled - nearestHalf) <= 1e-9 ? nearestHalf : scaled;
}

// A non-negative mantissa with one or two fixed decimals, to the nearest, halves away from zero.
std::string FixedDecimals(double mantissa, int decimals) {
    const double scale = decimals == 1 ? 10.0 : 100.0;
    const auto units = static_cast<std::uint64_t>(std::floor(Scaled(mantissa, scale) + 0.5));
    const auto divisor = static_cast<std::uint64_t>(scale);
    std::string fraction = std::to_string(units % divisor);
    if (static_cast<int>(fraction.size()) < decimals) fraction.insert(0, decimals - fraction.size(), '0');
    return std::to_string(units / divisor) + "." + fraction;
}

// The power of 1000 an amount of at least 1000 belongs to, from its logarithm. Should the
// logarithm of an amount written as a power of ten (1e93) land just below the whole number, the
// amount is moved up to its group. It is never moved down: pow may come out a step above the
// amount it stands for (pow(10, 210) > 1e210), and 1e210 must stay 1.00cn, not 1000.00cm.
int GroupOf(double value) {
    int group = static_cast<int>(std::floor(std::log10(value))) / 3;
    if (value >= std::pow(10.0, 3 * (group + 1))) ++group;
    return group;
}

void AppendTwoDigits(std::string& text, std::int64_t n) {
    if (n <= 9) text += '0';
    text += std::to_string(n);
}

struct SpanParts {
    std::int64_t days;
    std::int64_t hours;
    std::int64_t minutes;
    std::int64_t seconds;
};

SpanParts Split(engine::TimeSpan span) {
    const std::int64_t ticks = span.ticks < 0 ? 0 : span.ticks;
    return {ticks / engine::TicksPerDay, ticks / engine::TicksPerHour % 24, ticks / engine::TicksPerMinute % 60,
            ticks / engine::TicksPerSecond % 60};
}

bool AtLeastOneHour(engine::TimeSpan span) { return span.ticks >= engine::TicksPerHour; }

}  // namespace

std::string_view NumberFormatUtil::NumberSuffix(int group) {
    if (group < 0 || group >= suffixCount) return {};
    return NumberLookup()[static_cast<std::size_t>(group)];
}

std::string NumberFormatUtil::DoubleToFormatedString(double value, bool ceil) {
    return DoubleToFormatedStringWithPrecision(value, 2, ceil);
}

std::string NumberFormatUtil::DoubleToFormatedStringWithPrecision(double value, int precision, bool ceil) {
    if (std::isnan(value) || value < 1) return "0";
    if (std::isinf(value)) return "\u221E";
    if (value < 1000) {
        // nearbyint follows the default rounding mode, round-half-to-even.
        return std::to_string(static_cast<std::int64_t>(std::nearbyint(value)));
    }

    const int group = GroupOf(value);
    double mantissa = value / std::pow(10.0, 3 * group);
    if (ceil) mantissa = std::ceil(Scaled(mantissa, 100)) / 100;
    const std::string text = FixedDecimals(mantissa, precision == 1 ? 1 : 2);
    // A double never reaches 1000^300 (its largest group is 102), so every group has a suffix.
    return text + std::string(NumberSuffix(group));
}

std::string NumberFormatUtil::TimespanToShortFormatedString(engine::TimeSpan span) {
    const SpanParts parts = Split(span);
    std::string text;
    if (parts.days >= 1) text += std::to_string(parts.days) + " ";
    if (AtLeastOneHour(span)) {
        AppendTwoDigits(text, parts.hours);
        text += ':';
    }
    AppendTwoDigits(text, parts.minutes);
    text += ':';
    AppendTwoDigits(text, parts.seconds);
    return text;
}

std::string NumberFormatUtil::TimespanToLongFormatedString(engine::TimeSpan span) {
    const SpanParts parts = Split(span);
    std::string text;
    if (parts.days >= 1) text += std::to_string(parts.days) + "d ";
    if (AtLeastOneHour(span)) {
        AppendTwoDigits(text, parts.hours);
        text += "h ";
    }
    if (span.ticks >= engine::TicksPerMinute) {
        AppendTwoDigits(text, parts.minutes);
        text += "m ";
    }
    AppendTwoDigits(text, parts.seconds);
    text += 's';
    return text;
}

std::string NumberFormatUtil::DoubleToFixedString(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : decimals, value);
    return text;
}
