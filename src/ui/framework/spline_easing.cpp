/*
 * Translates easing values to and from their names through one table whose positions are the
 * stored numbers, so its order must match the enumeration: 2 gives "QuadIn" and "QuadIn" gives 2.
 */
#include "ui/framework/spline_easing.h"

#include <array>

namespace {

// Indexed by the stored value.
constexpr std::array<std::string_view, SplineEasingCount> names = {
    "Linear",      "QuadOut",    "QuadIn",       "QuadOutIn",    "QuadInOut",   "ExpoOut",
    "ExpoIn",      "ExpoOutIn",  "ExpoInOut",    "CircOut",      "CircIn",      "CircOutIn",
    "CircInOut",   "BounceIn",   "BounceOut",    "BounceInOut",  "BounceOutIn", "BackIn",
    "BackOut",     "BackInOut",  "BackOutIn",    "SineIn",       "SineOut",     "SineInOut",
    "SineOutIn",   "CubicIn",    "CubicOut",     "CubicInOut",   "CubicOutIn",  "QuartIn",
    "QuartOut",    "QuartInOut", "QuartOutIn",   "QuintIn",      "QuintOut",    "QuintInOut",
    "QuintOutIn",  "ElasticIn",  "ElasticOut",   "ElasticInOut", "ElasticOutIn",
};

}  // namespace

// Guards the table lookup, since a number cast to the enumeration may lie outside it: 0 and 40
// pass, -1 and 41 do not.
bool IsKnownSplineEasing(SplineEasing easing) {
    const auto value = static_cast<std::int32_t>(easing);
    return value >= 0 && value < SplineEasingCount;
}

std::string_view SplineEasingName(SplineEasing easing) {
    if (!IsKnownSplineEasing(easing)) return {};
    return names[static_cast<std::size_t>(easing)];
}

std::optional<SplineEasing> SplineEasingFromName(std::string_view name) {
    // The match is exact and case-sensitive, so "quadout" gives nullopt. An empty name does too,
    // as long as the table has no empty entry.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<SplineEasing>(i);
    }
    return std::nullopt;
}
