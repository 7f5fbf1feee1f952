#pragma once
// How amounts and time spans are written on labels. Idle credit amounts grow far beyond what fits,
// so amounts from 1000 on are written as a short mantissa and the suffix of their power of 1000:
// "K", "M", "B", "T", then two letters "aa", "ab", ... "az", "ba", ... The results are plain texts
// that screens put into the placeholders of their localized texts.
//
//   NumberFormatUtil::DoubleToFormatedString(1'500'000, false)                      -> "1.50M"
//   NumberFormatUtil::TimespanToShortFormatedString(engine::TimeSpan::FromSeconds(65)) -> "01:05"

#include "engine/system/date_time.h"

#include <string>
#include <string_view>

struct NumberFormatUtil {
    // Two decimals; the form every screen uses (with `ceil` off).
    static std::string DoubleToFormatedString(double value, bool ceil);

    // Below 1 (every negative value and NaN too): "0". Below 1000: the nearest whole number, ties
    // to the even neighbour ("2" for 2.5, "1000" for 999.5). From 1000 on: the mantissa of the
    // value's power of 1000 with one decimal when `precision` is 1 and two otherwise, then the
    // suffix ("1000.00M" for 999 999 999: the power is chosen before the mantissa is rounded).
    // With `ceil` the mantissa first goes up to the next hundredth ("1.24K" for 1234).
    // Positive infinity is written "∞".
    static std::string DoubleToFormatedStringWithPrecision(double value, int precision, bool ceil);

    // A fixed number of decimals with a point, rounded to the nearest ("12.3" for 12.345 with one).
    static std::string DoubleToFixedString(double value, int decimals);

    // Clock form: whole days and a blank when the span is at least a day, two-digit hours and ":"
    // when it is at least an hour, then two-digit minutes ":" seconds ("1 02:03:04", "00:59").
    static std::string TimespanToShortFormatedString(engine::TimeSpan span);

    // Unit form: days "d ", hours "h ", minutes "m " from the largest unit present, then seconds
    // "s"; every unit below the largest is written, also when zero ("01h 00m 05s", "59s").
    //
    // Both time forms drop fractions of a second and write a negative span as zero ("00:00",
    // "00s"): a countdown that ran past its end shows that it is over.
    static std::string TimespanToLongFormatedString(engine::TimeSpan span);

    // The suffix for 1000^group: "" for 0, "K", "M", "B", "T", then "aa" (5) to "li" (299); empty
    // outside 0..299.
    static std::string_view NumberSuffix(int group);
};
