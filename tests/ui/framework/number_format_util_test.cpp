/*
 * Pins down the exact text that NumberFormatUtil gives for amounts, suffix groups, time spans and
 * fixed decimals, mostly through tables of value and expected string. An amount from 1000 up is
 * split into a power-of-1000 group, which picks the suffix, and a mantissa, which is then rounded;
 * smaller amounts are written whole. Time spans have a clock form and a form with unit letters,
 * checked side by side on the same spans.
 */
#include "ui/framework/number_format_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::TimeSpan;

struct AmountCase {
    double value;
    const char* text;
};

TEST(NumberFormatUtilTest, AmountsAreWrittenWithTheirSuffix) {
    // For example, 4.2e17 falls in group 5, which starts at 1e15, so its mantissa is 420 and its
    // suffix aa. The largest double, about 1.7977e308, falls in group 102 and gives 179.77dt.
    // Amounts below 1, negative ones included, are written as 0 and not rounded, so 0.99 does not
    // become 1.
    const AmountCase cases[] = {
        {0, "0"},
        {0.99, "0"},
        {-5, "0"},
        {1, "1"},
        {2.5, "2"},  // ties go to the even neighbour
        {3.5, "4"},
        {999.4, "999"},
        {999.5, "1000"},  // still below 1000, so no suffix
        {1000, "1.00K"},
        {1005, "1.01K"},  // the mantissa stands for the decimal 1.005; halves round away
        {1125, "1.13K"},
        {1234, "1.23K"},
        {1500000, "1.50M"},
        {999999999, "1000.00M"},  // the group is chosen before the mantissa is rounded
        {1e6, "1.00M"},
        {2.5e9, "2.50B"},
        {1e12, "1.00T"},
        {1e15, "1.00aa"},
        {2.5e15, "2.50aa"},
        {4.2e17, "420.00aa"},
        {1e90, "1.00az"},
        {1e93, "1.00ba"},
        {1e210, "1.00cn"},  // as a double a hair below 10^210; the group is the one its logarithm gives
        {std::numeric_limits<double>::max(), "179.77dt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormatUtil::DoubleToFormatedString(c.value, false), c.text) << c.value;
    }
}

TEST(NumberFormatUtilTest, OneDecimalWhenAskedForPrecisionOne) {
    EXPECT_EQ(NumberFormatUtil::DoubleToFormatedStringWithPrecision(1234, 1, false), "1.2K");
    EXPECT_EQ(NumberFormatUtil::DoubleToFormatedStringWithPrecision(1250, 1, false), "1.3K");
    EXPECT_EQ(NumberFormatUtil::DoubleToFormatedStringWithPrecision(999999, 1, false), "1000.0K");
    // Any other precision means two decimals.
    EXPECT_EQ(NumberFormatUtil::DoubleToFormatedStringWithPrecision(1234, 0, false), "1.23K");
    EXPECT_EQ(NumberFormatUtil::DoubleToFormatedStringWithPrecision(1234, 3, false), "1.23K");
    // Below 1000 the precision plays no part: the amount is still written whole.
    EXPECT_EQ(NumberFormatUtil::DoubleToFormatedStringWithPrecision(12.6, 1, false), "13");
}

TEST(NumberFormatUtilTest, CeilRaisesTheMantissaToTheNextHundredth) {
    const AmountCase cases[] = {
        {1234, "1.24K"},
        {1230, "1.23K"},
        {1100, "1.10K"},  // 1100 / 1000 is a hair above 1.1 in binary; it is still 1.10
        {1000, "1.00K"},
        {1000.1, "1.01K"},
        {999999999, "1000.00M"},
        {12.5, "12"},  // below 1000 the flag plays no part
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormatUtil::DoubleToFormatedString(c.value, true), c.text) << c.value;
    }
    // Even with one decimal the mantissa is raised to the next hundredth, not the next tenth:
    // 1.201 becomes 1.21 and is written as 1.2, while 1.251 becomes 1.26 and is written as 1.3.
    EXPECT_EQ(NumberFormatUtil::DoubleToFormatedStringWithPrecision(1201, 1, true), "1.2K");
    EXPECT_EQ(NumberFormatUtil::DoubleToFormatedStringWithPrecision(1251, 1, true), "1.3K");
}

TEST(NumberFormatUtilTest, NonFiniteAmountsHaveAFixedText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Both flags are tried, since raising the mantissa must not change these fixed texts.
    for (bool ceil : {false, true}) {
        EXPECT_EQ(NumberFormatUtil::DoubleToFormatedString(nan, ceil), "0");
        EXPECT_EQ(NumberFormatUtil::DoubleToFormatedString(-infinity, ceil), "0");
        EXPECT_EQ(NumberFormatUtil::DoubleToFormatedString(infinity, ceil), "\u221E");
    }
}

// From group 5 on, the suffix is a pair of letters counted in base 26 from group - 5. Group 102
// gives 97 = 3 * 26 + 19, which is d and t; group 31 gives 26, which is ba. Groups past 299 and
// below 0 have no suffix.
TEST(NumberFormatUtilTest, SuffixTableRunsFromKToLi) {
    const struct {
        int group;
        const char* suffix;
    } cases[] = {{0, ""},    {1, "K"},   {2, "M"},    {3, "B"},  {4, "T"},  {5, "aa"}, {6, "ab"},
                 {30, "az"}, {31, "ba"}, {102, "dt"}, {298, "lh"}, {299, "li"}, {300, ""}, {-1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormatUtil::NumberSuffix(c.group), c.suffix) << c.group;
    }
}

// Parts may be negative, and seconds may have a fraction, which is why they go through FromSeconds
// and not a whole number of ticks.
TimeSpan Span(std::int64_t days, std::int64_t hours, std::int64_t minutes, double seconds) {
    return TimeSpan{days * engine::TicksPerDay + hours * engine::TicksPerHour + minutes * engine::TicksPerMinute} +
           TimeSpan::FromSeconds(seconds);
}

TEST(NumberFormatUtilTest, TimeSpansInClockAndUnitForm) {
    // The clock form shows at least minutes and seconds, while the unit form starts at the largest
    // unit that is not zero. Once a larger unit appears, the smaller ones are written even when
    // zero, as in 01h 00m 05s. Days are not padded; the other units take two digits.
    const struct {
        TimeSpan span;
        const char* shortText;
        const char* longText;
    } cases[] = {
        {Span(0, 0, 0, 0), "00:00", "00s"},
        {Span(0, 0, 0, 7), "00:07", "07s"},
        {Span(0, 0, 0, 59), "00:59", "59s"},
        {Span(0, 0, 0, 59.999), "00:59", "59s"},  // fractions of a second are dropped
        {Span(0, 0, 1, 0), "01:00", "01m 00s"},
        {Span(0, 0, 59, 59), "59:59", "59m 59s"},
        {Span(0, 1, 0, 5), "01:00:05", "01h 00m 05s"},
        {Span(0, 23, 59, 59), "23:59:59", "23h 59m 59s"},
        {Span(1, 0, 0, 0), "1 00:00:00", "1d 00h 00m 00s"},
        {Span(1, 2, 3, 4), "1 02:03:04", "1d 02h 03m 04s"},
        {Span(12, 10, 0, 0), "12 10:00:00", "12d 10h 00m 00s"},
        {Span(400, 0, 0, 0), "400 00:00:00", "400d 00h 00m 00s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormatUtil::TimespanToShortFormatedString(c.span), c.shortText) << c.span.ticks;
        EXPECT_EQ(NumberFormatUtil::TimespanToLongFormatedString(c.span), c.longText) << c.span.ticks;
    }
}

TEST(NumberFormatUtilTest, NegativeSpansAreWrittenAsZero) {
    // The cases include a single tick below zero and the smallest 64-bit value, which has no
    // positive counterpart, so formatting must not depend on negating the span.
    for (TimeSpan span : {TimeSpan{-1}, Span(0, 0, 0, -30), Span(-2, -3, 0, 0),
                          TimeSpan{std::numeric_limits<std::int64_t>::min()}}) {
        EXPECT_EQ(NumberFormatUtil::TimespanToShortFormatedString(span), "00:00") << span.ticks;
        EXPECT_EQ(NumberFormatUtil::TimespanToLongFormatedString(span), "00s") << span.ticks;
    }
}

}  // namespace

// Unlike amounts, these values get no suffix and keep their decimals below 1000: 7.5 stays 7.5.
// Rounding may carry into a new digit, as 9.96 does to 10.0, and with no decimals the tie 2.5 goes
// to the even 2.
TEST(NumberFormatUtilTest, FixedDecimalsRoundToTheNearestAndKeepTrailingZeros) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {12.345, 1, "12.3"}, {7.5, 1, "7.5"}, {60, 1, "60.0"}, {0.04, 1, "0.0"}, {9.96, 1, "10.0"}, {2.5, 0, "2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormatUtil::DoubleToFixedString(c.value, c.decimals), c.expected) << c.value;
    }
}
