#pragma once
// The easing curve a designer picks for a tween. The values are stored in editor data, so their
// order is fixed: the Quad, Expo and Circ groups list Out before In, every other group In before Out.

#include <cstdint>
#include <optional>
#include <string_view>

enum class SplineEasing : std::int32_t {
    Linear = 0,
    QuadOut = 1,
    QuadIn = 2,
    QuadOutIn = 3,
    QuadInOut = 4,
    ExpoOut = 5,
    ExpoIn = 6,
    ExpoOutIn = 7,
    ExpoInOut = 8,
    CircOut = 9,
    CircIn = 10,
    CircOutIn = 11,
    CircInOut = 12,
    BounceIn = 13,
    BounceOut = 14,
    BounceInOut = 15,
    BounceOutIn = 16,
    BackIn = 17,
    BackOut = 18,
    BackInOut = 19,
    BackOutIn = 20,
    SineIn = 21,
    SineOut = 22,
    SineInOut = 23,
    SineOutIn = 24,
    CubicIn = 25,
    CubicOut = 26,
    CubicInOut = 27,
    CubicOutIn = 28,
    QuartIn = 29,
    QuartOut = 30,
    QuartInOut = 31,
    QuartOutIn = 32,
    QuintIn = 33,
    QuintOut = 34,
    QuintInOut = 35,
    QuintOutIn = 36,
    ElasticIn = 37,
    ElasticOut = 38,
    ElasticInOut = 39,
    ElasticOutIn = 40,
};

inline constexpr int SplineEasingCount = 41;

// The enumerator's name ("QuadOut"); empty for a value outside the enumeration.
std::string_view SplineEasingName(SplineEasing easing);
// The curve of that name as written in editor data, or nullopt for an unknown name.
std::optional<SplineEasing> SplineEasingFromName(std::string_view name);
// True for the 41 stored values.
bool IsKnownSplineEasing(SplineEasing easing);
