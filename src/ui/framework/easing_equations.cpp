/*
 * Computes eased values: a curve takes the elapsed time t, the start b, the total change c and the
 * duration d, and returns the value at that time, running from b towards b + c. The mathematics is
 * written once, in the Formulas template; the public float and double sets are thin wrappers that
 * answer b + c when the duration is not positive and otherwise forward to it. Callers name a curve
 * directly or fetch its function by enum value through ForCurve, which reads one of two tables
 * kept in the same order. No state is kept between calls.
 */
#include "ui/framework/easing_equations.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// One implementation for both precisions. The Back and Bounce constants, quotients and products
// included, are formed in single precision, as the single set uses them, and only then widened:
// the double set sees 1 / 2.75 as 0.3636363744735718, not as the double quotient.
template <class T>
struct Formulas {
    static constexpr T pi = std::numbers::pi_v<T>;
    static constexpr T halfPi = pi / 2;
    static constexpr T backOvershoot = static_cast<T>(1.70158f);
    // Each half of BackEaseInOut is scaled by c / 2, so this larger factor still gives a dip of
    // about 0.1 c, as backOvershoot does at full scale.
    static constexpr T backInOutOvershoot = static_cast<T>(1.70158f * 1.525f);
    // This is 2.75 squared, so a parabola of width 1 / 2.75 rises by 1. The thresholds and middles
    // below depend on it; changing one alone makes the bounce jump where its pieces meet.
    static constexpr T bounceFactor = static_cast<T>(7.5625f);
    static constexpr T bounceFirst = static_cast<T>(1.0f / 2.75f);
    static constexpr T bounceSecond = static_cast<T>(2.0f / 2.75f);
    static constexpr T bounceThird = static_cast<T>(2.5f / 2.75f);
    // A middle is the centre between two thresholds, where that rebound is lowest: (1 + 2) / 2 =
    // 1.5, (2 + 2.5) / 2 = 2.25 and (2.5 + 2.75) / 2 = 2.625, each over 2.75.
    static constexpr T bounceSecondMiddle = static_cast<T>(1.5f / 2.75f);
    static constexpr T bounceThirdMiddle = static_cast<T>(2.25f / 2.75f);
    static constexpr T bounceLastMiddle = static_cast<T>(2.625f / 2.75f);

    // t is not clamped: t = 1.5 d gives b + 1.5 c, so a caller that wants to stop at the end
    // limits t itself.
    static T Linear(T t, T b, T c, T d) { return c * (t / d) + b; }

    // The two-part OutIn shape: the Out curve over the first half of the change, then the In curve
    // over the second half.
    template <T (*Out)(T, T, T, T), T (*In)(T, T, T, T)>
    static T OutIn(T t, T b, T c, T d) {
        // Time runs at double speed over half the change, so each part still sees a full duration
        // d. With Quad, b = 0 and c = 1, t = d / 4 becomes Out at d / 2 and gives 0.75 / 2 =
        // 0.375.
        if (t < d / 2) return Out(t * 2, b, c / 2, d);
        // t = d / 2 lands here with time 0 and start b + c / 2, which is where the first part was
        // heading. At t = 3 d / 4 Quad gives 0.5 + 0.25 / 2 = 0.625.
        return In(t * 2 - d, b + c / 2, c / 2, d);
    }

    static T QuadEaseIn(T t, T b, T c, T d) {
        const T u = t / d;
        return c * u * u + b;
    }
    static T QuadEaseOut(T t, T b, T c, T d) {
        const T u = t / d;
        // The product u (u - 2) falls from 0 to -1, hence the minus sign: halfway, -(0.5 × -1.5) =
        // 0.75 of the change is done.
        return -c * u * (u - 2) + b;
    }
    static T QuadEaseInOut(T t, T b, T c, T d) {
        // h runs from 0 to 2, so 1 marks the middle and each half spans one unit. The other InOut
        // curves that use h scale time the same way.
        T h = t / (d / 2);
        if (h < 1) return c / 2 * h * h + b;
        // Restarts the second half at 0. At t = 3 d / 4, h is 1.5 and becomes 0.5, giving -(0.5 ×
        // -1.5 - 1) / 2 = 0.875 of the change.
        h -= 1;
        return -c / 2 * (h * (h - 2) - 1) + b;
    }
    static T QuadEaseOutIn(T t, T b, T c, T d) { return OutIn<QuadEaseOut, QuadEaseIn>(t, b, c, d); }

    static T ExpoEaseIn(T t, T b, T c, T d) {
        // The power is 2^-10 at t = 0, not 0, so without this line the curve would start at b + c
        // / 1024. Just after 0 the result does step up by about that much.
        if (t == 0) return b;
        return c * std::pow(T(2), 10 * (t / d - 1)) + b;
    }
    static T ExpoEaseOut(T t, T b, T c, T d) {
        // The mirror case: the formula reaches 1 - 2^-10 of the change at t = d, so the exact end
        // has to be returned separately.
        if (t == d) return b + c;
        return c * (1 - std::pow(T(2), -10 * t / d)) + b;
    }
    static T ExpoEaseInOut(T t, T b, T c, T d) {
        // Both ends need their own answer here, since the formula misses each by c / 2048. The
        // halves meet without help: at h = 1 both expressions give c / 2.
        if (t == 0) return b;
        if (t == d) return b + c;
        const T h = t / (d / 2);
        if (h < 1) return c / 2 * std::pow(T(2), 10 * (h - 1)) + b;
        return c / 2 * (2 - std::pow(T(2), -10 * (h - 1))) + b;
    }
    static T ExpoEaseOutIn(T t, T b, T c, T d) { return OutIn<ExpoEaseOut, ExpoEaseIn>(t, b, c, d); }

    static T CircEaseIn(T t, T b, T c, T d) {
        const T u = t / d;
        // At t = 0.6 d the root is 0.8 and 0.2 of the change is done. Past d its argument turns
        // negative and the result is NaN, so a frame step that overshoots must be limited before
        // the call.
        return -c * (std::sqrt(1 - u * u) - 1) + b;
    }
    static T CircEaseOut(T t, T b, T c, T d) {
        // Measured back from the end, so u runs from -1 to 0. At t = 0.4 d, u is -0.6 and the
        // result is 0.8 of the change; here it is a negative t that gives NaN.
        const T u = t / d - 1;
        return c * std::sqrt(1 - u * u) + b;
    }
    static T CircEaseInOut(T t, T b, T c, T d) {
        T h = t / (d / 2);
        if (h < 1) return -c / 2 * (std::sqrt(1 - h * h) - 1) + b;
        // The second half is a quarter circle around the end, so h now runs from -1 to 0. At t =
        // 0.7 d, 1.4 becomes -0.6 and (0.8 + 1) / 2 = 0.9 of the change is done.
        h -= 2;
        return c / 2 * (std::sqrt(1 - h * h) + 1) + b;
    }
    static T CircEaseOutIn(T t, T b, T c, T d) { return OutIn<CircEaseOut, CircEaseIn>(t, b, c, d); }

    // The angle covers a quarter turn. At t = 2 d / 3 it is 60 degrees, the cosine is 0.5, and
    // half of the change is done.
    static T SineEaseIn(T t, T b, T c, T d) { return -c * std::cos(t / d * halfPi) + c + b; }
    // Rises fastest at the start: a third of the time, 30 degrees, already brings half of the
    // change.
    static T SineEaseOut(T t, T b, T c, T d) { return c * std::sin(t / d * halfPi) + b; }
    // Decelerates in its first half and accelerates in its second: the curve the game's editor
    // data was tuned against, the same shape as SineOutIn.
    static T SineEaseInOut(T t, T b, T c, T d) {
        const T h = t / (d / 2);
        if (h < 1) return c / 2 * std::sin(h * halfPi) + b;
        // At h = 1 the cosine is 1 and this gives c / 2, meeting the sine branch. Replacing it
        // with a usual slow-fast-slow curve would alter the motion of data that selects this
        // easing.
        return -c / 2 * (std::cos((h - 1) * halfPi) - 2) + b;
    }
    static T SineEaseOutIn(T t, T b, T c, T d) { return OutIn<SineEaseOut, SineEaseIn>(t, b, c, d); }

    static T CubicEaseIn(T t, T b, T c, T d) {
        const T u = t / d;
        return c * u * u * u + b;
    }
    static T CubicEaseOut(T t, T b, T c, T d) {
        const T u = t / d - 1;
        // u is negative until the end and an odd power keeps its sign, so 1 is added: halfway,
        // -0.125 + 1 = 0.875.
        return c * (u * u * u + 1) + b;
    }
    static T CubicEaseInOut(T t, T b, T c, T d) {
        T h = t / (d / 2);
        if (h < 1) return c / 2 * h * h * h + b;
        // Subtracting 2 rather than 1 measures from the end, making h run from -1 to 0. At t = 3 d
        // / 4 it is -0.5, and (2 - 0.125) / 2 = 0.9375 of the change is done.
        h -= 2;
        return c / 2 * (h * h * h + 2) + b;
    }
    static T CubicEaseOutIn(T t, T b, T c, T d) { return OutIn<CubicEaseOut, CubicEaseIn>(t, b, c, d); }

    static T QuartEaseIn(T t, T b, T c, T d) {
        const T u = t / d;
        return c * u * u * u * u + b;
    }
    static T QuartEaseOut(T t, T b, T c, T d) {
        const T u = t / d - 1;
        // An even power loses the sign of u, so the formula is negated instead of following the
        // cubic pattern: halfway, -(0.0625 - 1) = 0.9375.
        return -c * (u * u * u * u - 1) + b;
    }
    static T QuartEaseInOut(T t, T b, T c, T d) {
        T h = t / (d / 2);
        if (h < 1) return c / 2 * h * h * h * h + b;
        h -= 2;
        // The same sign change applies in the second half. At h = -1 the bracket is 1 - 2, giving
        // c / 2 as the first branch does when it reaches the middle.
        return -c / 2 * (h * h * h * h - 2) + b;
    }
    static T QuartEaseOutIn(T t, T b, T c, T d) { return OutIn<QuartEaseOut, QuartEaseIn>(t, b, c, d); }

    static T QuintEaseIn(T t, T b, T c, T d) {
        const T u = t / d;
        return c * u * u * u * u * u + b;
    }
    static T QuintEaseOut(T t, T b, T c, T d) {
        const T u = t / d - 1;
        // Odd power again, so the cubic form returns: halfway, -0.03125 + 1 = 0.96875 of the
        // change.
        return c * (u * u * u * u * u + 1) + b;
    }
    static T QuintEaseInOut(T t, T b, T c, T d) {
        T h = t / (d / 2);
        if (h < 1) return c / 2 * h * h * h * h * h + b;
        h -= 2;
        // At t = 3 d / 4, h is -0.5 and the result is (2 - 0.03125) / 2 = 0.984375 of the change.
        return c / 2 * (h * h * h * h * h + 2) + b;
    }
    static T QuintEaseOutIn(T t, T b, T c, T d) { return OutIn<QuintEaseOut, QuintEaseIn>(t, b, c, d); }

    // Elastic: amplitude c, period 0.3 d (0.45 d for InOut), phase a quarter period.
    static T ElasticEaseIn(T t, T b, T c, T d) {
        const T u = t / d;
        // Returns the end without the rounding of the sine and power. The start has no such case:
        // at t = 0 the formula gives b - c / 2048, the faint tail of the oscillation.
        if (u == 1) return b + c;
        // T(0.3) takes each precision's own nearest value, unlike the Back and Bounce constants,
        // which are rounded to single precision for both sets.
        const T p = d * T(0.3);
        const T s = p / 4;
        return -(c * std::pow(T(2), 10 * (u - 1)) * std::sin(((u - 1) * d - s) * (2 * pi) / p)) + b;
    }
    static T ElasticEaseOut(T t, T b, T c, T d) {
        const T u = t / d;
        // Needed for an exact finish, since the decaying wave still stands c / 2048 above the
        // target at t = d.
        if (u == 1) return b + c;
        const T p = d * T(0.3);
        const T s = p / 4;
        // The quarter-period shift makes the sine -1 at t = 0, which cancels the added c and
        // starts the curve at b. At t = 0.15 d the sine is 1 and the value is about b + 1.35 c,
        // well past the target.
        return c * std::pow(T(2), -10 * u) * std::sin((u * d - s) * (2 * pi) / p) + c + b;
    }
    static T ElasticEaseInOut(T t, T b, T c, T d) {
        const T h = t / (d / 2);
        if (h == 2) return b + c;
        const T p = d * T(0.45);
        const T s = p / 4;
        // Shared by both halves and centred on h = 1, where it is -1. The two branches then both
        // give c / 2, so the growing and the fading oscillation join in the middle.
        const T wave = std::sin(((h - 1) * d - s) * (2 * pi) / p);
        if (h < 1) return T(-0.5) * c * std::pow(T(2), 10 * (h - 1)) * wave + b;
        return T(0.5) * c * std::pow(T(2), -10 * (h - 1)) * wave + c + b;
    }
    // Both parts swing around the middle value b + c / 2: the first settles on it, the second
    // starts to oscillate away from it.
    static T ElasticEaseOutIn(T t, T b, T c, T d) { return OutIn<ElasticEaseOut, ElasticEaseIn>(t, b, c, d); }

    static T BounceEaseOut(T t, T b, T c, T d) {
        T u = t / d;
        // The first fall, from 0 up to the full change at u = 1 / 2.75. The thresholds must be
        // tested in rising order, as each branch relies on the earlier ones having failed.
        if (u < bounceFirst) return c * (bounceFactor * u * u) + b;
        if (u < bounceSecond) {
            u -= bounceSecondMiddle;
            // The rebound dips to 0.75 at its middle and is back at 1 at both edges, as 7.5625 ×
            // (0.5 / 2.75)² = 0.25. Halfway through the duration, u is 0.5 and the result is
            // 0.765625 of the change.
            return c * (bounceFactor * u * u + static_cast<T>(0.75f)) + b;
        }
        if (u < bounceThird) {
            u -= bounceThirdMiddle;
            // Same pattern with half the width, so a quarter of the depth: 0.0625 is regained at
            // the edges and 0.9375 + 0.0625 = 1.
            return c * (bounceFactor * u * u + static_cast<T>(0.9375f)) + b;
        }
        u -= bounceLastMiddle;
        // The last dip is 0.015625 deep and ends at u = 1 with the full change, apart from
        // rounding.
        return c * (bounceFactor * u * u + static_cast<T>(0.984375f)) + b;
    }
    // Plays BounceEaseOut backwards in time and upside down. The inner call starts at 0 so that b
    // is added once, at the end: halfway, 1 - 0.765625 = 0.234375 of the change.
    static T BounceEaseIn(T t, T b, T c, T d) { return c - BounceEaseOut(d - t, 0, c, d) + b; }
    static T BounceEaseInOut(T t, T b, T c, T d) {
        // The first half is BounceEaseIn at double speed and half height, written out: at t = d /
        // 4 it gives (1 - 0.765625) / 2, about 0.117 of the change. The second half mirrors it,
        // about 0.883 at 3 d / 4.
        if (t < d / 2) return (c - BounceEaseOut(d - t * 2, 0, c, d)) * T(0.5) + b;
        return BounceEaseOut(t * 2 - d, 0, c, d) * T(0.5) + c * T(0.5) + b;
    }
    static T BounceEaseOutIn(T t, T b, T c, T d) { return OutIn<BounceEaseOut, BounceEaseIn>(t, b, c, d); }

    static T BackEaseIn(T t, T b, T c, T d) {
        const T s = backOvershoot;
        const T u = t / d;
        // The bracket is negative while u is below s / (s + 1), about 0.63, so the value first
        // moves away from the target: halfway it stands at about b - 0.088 c.
        return c * u * u * ((s + 1) * u - s) + b;
    }
    static T BackEaseOut(T t, T b, T c, T d) {
        const T s = backOvershoot;
        const T u = t / d - 1;
        // u runs from -1 to 0, which turns the early dip into an overshoot before the end: halfway
        // the value is already about b + 1.088 c.
        return c * (u * u * ((s + 1) * u + s) + 1) + b;
    }
    static T BackEaseInOut(T t, T b, T c, T d) {
        const T s = backInOutOvershoot;
        T h = t / (d / 2);
        if (h < 1) return c / 2 * (h * h * ((s + 1) * h - s)) + b;
        h -= 2;
        // At h = -1 the overshoot terms cancel to -1, and (-1 + 2) / 2 meets the first half at c /
        // 2 for whatever s is used.
        return c / 2 * (h * h * ((s + 1) * h + s) + 2) + b;
    }
    // Passes the middle value by about 0.05 c, returns to it, then dips about as far below it
    // before the final rise.
    static T BackEaseOutIn(T t, T b, T c, T d) { return OutIn<BackEaseOut, BackEaseIn>(t, b, c, d); }
};

// Indexed by the numeric value of SplineEasing, so an entry's position is its meaning: 1 selects
// QuadEaseOut, 13 BounceEaseIn. Quad, Expo and Circ are listed as Out, In, OutIn, InOut, the later
// families as In, Out, InOut, OutIn; making the order uniform would silently give stored easings
// other curves.
constexpr std::array<EasingEquationDelegate, SplineEasingCount> easingEquationsLookup = {
    &EasingEquations::Linear,
    &EasingEquations::QuadEaseOut,
    &EasingEquations::QuadEaseIn,
    &EasingEquations::QuadEaseOutIn,
    &EasingEquations::QuadEaseInOut,
    &EasingEquations::ExpoEaseOut,
    &EasingEquations::ExpoEaseIn,
    &EasingEquations::ExpoEaseOutIn,
    &EasingEquations::ExpoEaseInOut,
    &EasingEquations::CircEaseOut,
    &EasingEquations::CircEaseIn,
    &EasingEquations::CircEaseOutIn,
    &EasingEquations::CircEaseInOut,
    &EasingEquations::BounceEaseIn,
    &EasingEquations::BounceEaseOut,
    &EasingEquations::BounceEaseInOut,
    &EasingEquations::BounceEaseOutIn,
    &EasingEquations::BackEaseIn,
    &EasingEquations::BackEaseOut,
    &EasingEquations::BackEaseInOut,
    &EasingEquations::BackEaseOutIn,
    &EasingEquations::SineEaseIn,
    &EasingEquations::SineEaseOut,
    &EasingEquations::SineEaseInOut,
    &EasingEquations::SineEaseOutIn,
    &EasingEquations::CubicEaseIn,
    &EasingEquations::CubicEaseOut,
    &EasingEquations::CubicEaseInOut,
    &EasingEquations::CubicEaseOutIn,
    &EasingEquations::QuartEaseIn,
    &EasingEquations::QuartEaseOut,
    &EasingEquations::QuartEaseInOut,
    &EasingEquations::QuartEaseOutIn,
    &EasingEquations::QuintEaseIn,
    &EasingEquations::QuintEaseOut,
    &EasingEquations::QuintEaseInOut,
    &EasingEquations::QuintEaseOutIn,
    &EasingEquations::ElasticEaseIn,
    &EasingEquations::ElasticEaseOut,
    &EasingEquations::ElasticEaseInOut,
    &EasingEquations::ElasticEaseOutIn,
};

// Must keep the order of the float table entry for entry, so that one easing value selects the
// same curve in both precisions.
constexpr std::array<EasingDoubleEquationDelegate, SplineEasingCount> easingDoubleEquationsLookup = {
    &EasingDoubleEquations::Linear,
    &EasingDoubleEquations::QuadEaseOut,
    &EasingDoubleEquations::QuadEaseIn,
    &EasingDoubleEquations::QuadEaseOutIn,
    &EasingDoubleEquations::QuadEaseInOut,
    &EasingDoubleEquations::ExpoEaseOut,
    &EasingDoubleEquations::ExpoEaseIn,
    &EasingDoubleEquations::ExpoEaseOutIn,
    &EasingDoubleEquations::ExpoEaseInOut,
    &EasingDoubleEquations::CircEaseOut,
    &EasingDoubleEquations::CircEaseIn,
    &EasingDoubleEquations::CircEaseOutIn,
    &EasingDoubleEquations::CircEaseInOut,
    &EasingDoubleEquations::BounceEaseIn,
    &EasingDoubleEquations::BounceEaseOut,
    &EasingDoubleEquations::BounceEaseInOut,
    &EasingDoubleEquations::BounceEaseOutIn,
    &EasingDoubleEquations::BackEaseIn,
    &EasingDoubleEquations::BackEaseOut,
    &EasingDoubleEquations::BackEaseInOut,
    &EasingDoubleEquations::BackEaseOutIn,
    &EasingDoubleEquations::SineEaseIn,
    &EasingDoubleEquations::SineEaseOut,
    &EasingDoubleEquations::SineEaseInOut,
    &EasingDoubleEquations::SineEaseOutIn,
    &EasingDoubleEquations::CubicEaseIn,
    &EasingDoubleEquations::CubicEaseOut,
    &EasingDoubleEquations::CubicEaseInOut,
    &EasingDoubleEquations::CubicEaseOutIn,
    &EasingDoubleEquations::QuartEaseIn,
    &EasingDoubleEquations::QuartEaseOut,
    &EasingDoubleEquations::QuartEaseInOut,
    &EasingDoubleEquations::QuartEaseOutIn,
    &EasingDoubleEquations::QuintEaseIn,
    &EasingDoubleEquations::QuintEaseOut,
    &EasingDoubleEquations::QuintEaseInOut,
    &EasingDoubleEquations::QuintEaseOutIn,
    &EasingDoubleEquations::ElasticEaseIn,
    &EasingDoubleEquations::ElasticEaseOut,
    &EasingDoubleEquations::ElasticEaseInOut,
    &EasingDoubleEquations::ElasticEaseOutIn,
};


}  // namespace

// A duration that is not positive, NaN included, counts as finished and yields b + c. The test
// comes before the division by d, where 0 / 0 would give NaN. The curve wrappers below, float and
// double, repeat this guard.
float EasingEquations::Linear(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::Linear(t, b, c, d) : b + c;
}
float EasingEquations::QuadEaseIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuadEaseIn(t, b, c, d) : b + c;
}
float EasingEquations::QuadEaseOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuadEaseOut(t, b, c, d) : b + c;
}
float EasingEquations::QuadEaseInOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuadEaseInOut(t, b, c, d) : b + c;
}
float EasingEquations::QuadEaseOutIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuadEaseOutIn(t, b, c, d) : b + c;
}
// With t = 0 and d = 0 the guard wins over the formula's own t == 0 case, so the result is the end
// value and not b.
float EasingEquations::ExpoEaseIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::ExpoEaseIn(t, b, c, d) : b + c;
}
float EasingEquations::ExpoEaseOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::ExpoEaseOut(t, b, c, d) : b + c;
}
float EasingEquations::ExpoEaseInOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::ExpoEaseInOut(t, b, c, d) : b + c;
}
float EasingEquations::ExpoEaseOutIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::ExpoEaseOutIn(t, b, c, d) : b + c;
}
float EasingEquations::CircEaseIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::CircEaseIn(t, b, c, d) : b + c;
}
float EasingEquations::CircEaseOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::CircEaseOut(t, b, c, d) : b + c;
}
float EasingEquations::CircEaseInOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::CircEaseInOut(t, b, c, d) : b + c;
}
float EasingEquations::CircEaseOutIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::CircEaseOutIn(t, b, c, d) : b + c;
}
float EasingEquations::SineEaseIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::SineEaseIn(t, b, c, d) : b + c;
}
float EasingEquations::SineEaseOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::SineEaseOut(t, b, c, d) : b + c;
}
float EasingEquations::SineEaseInOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::SineEaseInOut(t, b, c, d) : b + c;
}
float EasingEquations::SineEaseOutIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::SineEaseOutIn(t, b, c, d) : b + c;
}
float EasingEquations::CubicEaseIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::CubicEaseIn(t, b, c, d) : b + c;
}
float EasingEquations::CubicEaseOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::CubicEaseOut(t, b, c, d) : b + c;
}
float EasingEquations::CubicEaseInOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::CubicEaseInOut(t, b, c, d) : b + c;
}
float EasingEquations::CubicEaseOutIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::CubicEaseOutIn(t, b, c, d) : b + c;
}
float EasingEquations::QuartEaseIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuartEaseIn(t, b, c, d) : b + c;
}
float EasingEquations::QuartEaseOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuartEaseOut(t, b, c, d) : b + c;
}
float EasingEquations::QuartEaseInOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuartEaseInOut(t, b, c, d) : b + c;
}
float EasingEquations::QuartEaseOutIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuartEaseOutIn(t, b, c, d) : b + c;
}
float EasingEquations::QuintEaseIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuintEaseIn(t, b, c, d) : b + c;
}
float EasingEquations::QuintEaseOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuintEaseOut(t, b, c, d) : b + c;
}
float EasingEquations::QuintEaseInOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuintEaseInOut(t, b, c, d) : b + c;
}
float EasingEquations::QuintEaseOutIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::QuintEaseOutIn(t, b, c, d) : b + c;
}
// Leaves the range between b and b + c in both directions; a caller feeding a quantity with hard
// limits has to clamp the result.
float EasingEquations::ElasticEaseIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::ElasticEaseIn(t, b, c, d) : b + c;
}
float EasingEquations::ElasticEaseOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::ElasticEaseOut(t, b, c, d) : b + c;
}
float EasingEquations::ElasticEaseInOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::ElasticEaseInOut(t, b, c, d) : b + c;
}
float EasingEquations::ElasticEaseOutIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::ElasticEaseOutIn(t, b, c, d) : b + c;
}
// The Bounce curves stay between b and b + c for t within 0..d, rounding aside, unlike Elastic and
// Back.
float EasingEquations::BounceEaseIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::BounceEaseIn(t, b, c, d) : b + c;
}
float EasingEquations::BounceEaseOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::BounceEaseOut(t, b, c, d) : b + c;
}
float EasingEquations::BounceEaseInOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::BounceEaseInOut(t, b, c, d) : b + c;
}
float EasingEquations::BounceEaseOutIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::BounceEaseOutIn(t, b, c, d) : b + c;
}
// With b = 0 and c = 100, t = d / 2 gives about -8.8, so the target must accept values before the
// start.
float EasingEquations::BackEaseIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::BackEaseIn(t, b, c, d) : b + c;
}
float EasingEquations::BackEaseOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::BackEaseOut(t, b, c, d) : b + c;
}
float EasingEquations::BackEaseInOut(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::BackEaseInOut(t, b, c, d) : b + c;
}
float EasingEquations::BackEaseOutIn(float t, float b, float c, float d) {
    return d > 0 ? Formulas<float>::BackEaseOutIn(t, b, c, d) : b + c;
}

// Arguments stay in double throughout, which matters for large values: 16777217 is exact here,
// while float would round it to 16777216.
double EasingDoubleEquations::Linear(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::Linear(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuadEaseIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuadEaseIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuadEaseOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuadEaseOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuadEaseInOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuadEaseInOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuadEaseOutIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuadEaseOutIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::ExpoEaseIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::ExpoEaseIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::ExpoEaseOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::ExpoEaseOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::ExpoEaseInOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::ExpoEaseInOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::ExpoEaseOutIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::ExpoEaseOutIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::CircEaseIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::CircEaseIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::CircEaseOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::CircEaseOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::CircEaseInOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::CircEaseInOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::CircEaseOutIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::CircEaseOutIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::SineEaseIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::SineEaseIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::SineEaseOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::SineEaseOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::SineEaseInOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::SineEaseInOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::SineEaseOutIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::SineEaseOutIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::CubicEaseIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::CubicEaseIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::CubicEaseOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::CubicEaseOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::CubicEaseInOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::CubicEaseInOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::CubicEaseOutIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::CubicEaseOutIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuartEaseIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuartEaseIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuartEaseOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuartEaseOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuartEaseInOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuartEaseInOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuartEaseOutIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuartEaseOutIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuintEaseIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuintEaseIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuintEaseOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuintEaseOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuintEaseInOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuintEaseInOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::QuintEaseOutIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::QuintEaseOutIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::ElasticEaseIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::ElasticEaseIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::ElasticEaseOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::ElasticEaseOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::ElasticEaseInOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::ElasticEaseInOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::ElasticEaseOutIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::ElasticEaseOutIn(t, b, c, d) : b + c;
}
// The thresholds are widened single-precision values, so where two pieces meet, and at the ends,
// results agree to about single precision and not to the last digit of a double.
double EasingDoubleEquations::BounceEaseIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::BounceEaseIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::BounceEaseOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::BounceEaseOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::BounceEaseInOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::BounceEaseInOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::BounceEaseOutIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::BounceEaseOutIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::BackEaseIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::BackEaseIn(t, b, c, d) : b + c;
}
double EasingDoubleEquations::BackEaseOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::BackEaseOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::BackEaseInOut(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::BackEaseInOut(t, b, c, d) : b + c;
}
double EasingDoubleEquations::BackEaseOutIn(double t, double b, double c, double d) {
    return d > 0 ? Formulas<double>::BackEaseOutIn(t, b, c, d) : b + c;
}

// Hands out the public wrappers, not the raw formulas, so a curve picked by value keeps the guard
// against a zero duration.
EasingEquationDelegate EasingEquations::ForCurve(SplineEasing easing) {
    // Checked before indexing, because an enum filled from data can hold a number outside the
    // table; such a value falls back to Linear.
    if (!IsKnownSplineEasing(easing)) return &EasingEquations::Linear;
    return easingEquationsLookup[static_cast<std::size_t>(easing)];
}

// Follows the float lookup step for step, including the fallback, so a bad value behaves alike in
// both sets.
EasingDoubleEquationDelegate EasingDoubleEquations::ForCurve(SplineEasing easing) {
    if (!IsKnownSplineEasing(easing)) return &EasingDoubleEquations::Linear;
    return easingDoubleEquationsLookup[static_cast<std::size_t>(easing)];
}
