#include "ui/framework/easing_equations.h"
#include "ui/framework/spline_easing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

struct CurveReference {
    SplineEasing curve;
    std::array<double, 5> at;  // value at u = 0, 1/4, 1/2, 3/4, 1 for b = 0, c = 1, d = 1
};

// Computed with a separate Python script from the closed forms in u = t / d: the polynomials as
// u^n and 1 - (1 - u)^n, InOut as 2^(n-1) u^n below one half and 1 - (2 - 2u)^n / 2 above; Expo as
// 2^(10u - 10) and 1 - 2^(-10u); Circ as 1 - sqrt(1 - u^2) and sqrt(1 - (u - 1)^2); Sine as
// 1 - cos(u pi/2), sin(u pi/2), and the InOut that slows down first (sin(u pi) / 2, then
// 1 - cos((2u - 1) pi/2) / 2); Back as (s + 1) u^3 - s u^2 with s = 1.70158 rounded to single
// precision, and the InOut s = 1.70158 * 1.525 multiplied in single precision, as the game uses
// them; Bounce as the four parabolas
// 7.5625 u^2 + {0, 0.75, 0.9375, 0.984375} with the breakpoints and offsets (1/2.75, 1.5/2.75...)
// divided in single precision and widened, which puts the curve up to 1.2e-8 off the exact
// parabolas (BounceOut ends at 1.000000011175873); Elastic with period 0.3 (0.45 for InOut) and phase a
// quarter period; every OutIn as Out(2u) / 2 below one half and 1/2 + In(2u - 1) / 2 above.
const CurveReference references[] = {
    {SplineEasing::Linear, {0, 0.25, 0.5, 0.75, 1}},
    {SplineEasing::QuadOut, {0, 0.4375, 0.75, 0.9375, 1}},
    {SplineEasing::QuadIn, {0, 0.0625, 0.25, 0.5625, 1}},
    {SplineEasing::QuadOutIn, {0, 0.375, 0.5, 0.625, 1}},
    {SplineEasing::QuadInOut, {0, 0.125, 0.5, 0.875, 1}},
    {SplineEasing::ExpoOut, {0, 0.823223304703, 0.96875, 0.994475728272, 1}},
    {SplineEasing::ExpoIn, {0, 0.00552427172802, 0.03125, 0.176776695297, 1}},
    {SplineEasing::ExpoOutIn, {0, 0.484375, 0.5, 0.515625, 1}},
    {SplineEasing::ExpoInOut, {0, 0.015625, 0.5, 0.984375, 1}},
    {SplineEasing::CircOut, {0, 0.661437827766, 0.866025403784, 0.968245836552, 1}},
    {SplineEasing::CircIn, {0, 0.0317541634481, 0.133974596216, 0.338562172234, 1}},
    {SplineEasing::CircOutIn, {0, 0.433012701892, 0.5, 0.566987298108, 1}},
    {SplineEasing::CircInOut, {0, 0.0669872981078, 0.5, 0.933012701892, 1}},
    {SplineEasing::BounceIn, {-1.1175872893787187e-08, 0.027343755587935226, 0.2343749888241271, 0.52734375, 1}},
    {SplineEasing::BounceOut, {0, 0.47265625, 0.7656250111758729, 0.9726562444120648, 1.000000011175873}},
    {SplineEasing::BounceInOut, {-5.587936446893593e-09, 0.11718749441206355, 0.5, 0.8828125055879364, 1.0000000055879363}},
    {SplineEasing::BounceOutIn, {0, 0.38281250558793645, 0.49999999441206355, 0.6171874944120636, 1}},
    {SplineEasing::BackIn, {0, -0.0641365647316, -0.0876975059509, 0.182590305805, 1}},
    {SplineEasing::BackOut, {0, 0.817409694195, 1.08769750595, 1.06413656473, 1}},
    {SplineEasing::BackInOut, {-0, -0.09968183934688568, 0.5, 1.0996818393468857, 1}},
    {SplineEasing::BackOutIn, {0, 0.543848752975, 0.5, 0.456151247025, 1}},
    {SplineEasing::SineIn, {0, 0.0761204674887, 0.292893218813, 0.617316567635, 1}},
    {SplineEasing::SineOut, {0, 0.382683432365, 0.707106781187, 0.923879532511, 1}},
    {SplineEasing::SineInOut, {0, 0.353553390593, 0.5, 0.646446609407, 1}},
    {SplineEasing::SineOutIn, {0, 0.353553390593, 0.5, 0.646446609407, 1}},
    {SplineEasing::CubicIn, {0, 0.015625, 0.125, 0.421875, 1}},
    {SplineEasing::CubicOut, {0, 0.578125, 0.875, 0.984375, 1}},
    {SplineEasing::CubicInOut, {0, 0.0625, 0.5, 0.9375, 1}},
    {SplineEasing::CubicOutIn, {0, 0.4375, 0.5, 0.5625, 1}},
    {SplineEasing::QuartIn, {0, 0.00390625, 0.0625, 0.31640625, 1}},
    {SplineEasing::QuartOut, {0, 0.68359375, 0.9375, 0.99609375, 1}},
    {SplineEasing::QuartInOut, {0, 0.03125, 0.5, 0.96875, 1}},
    {SplineEasing::QuartOutIn, {0, 0.46875, 0.5, 0.53125, 1}},
    {SplineEasing::QuintIn, {0, 0.0009765625, 0.03125, 0.2373046875, 1}},
    {SplineEasing::QuintOut, {0, 0.7626953125, 0.96875, 0.9990234375, 1}},
    {SplineEasing::QuintInOut, {0, 0.015625, 0.5, 0.984375, 1}},
    {SplineEasing::QuintOutIn, {0, 0.484375, 0.5, 0.515625, 1}},
    {SplineEasing::ElasticIn, {-0.00048828125, -0.00552427172802, -0.015625, 0.0883883476483, 1}},
    {SplineEasing::ElasticOut, {0, 0.911611652352, 1.015625, 1.00552427173, 1}},
    {SplineEasing::ElasticInOut, {8.47891492514e-05, 0.0119694444237, 0.5, 0.988030555576, 1}},
    {SplineEasing::ElasticOutIn, {0, 0.5078125, 0.499755859375, 0.4921875, 1}},
};

constexpr std::array<double, 5> sampleTimes = {0, 0.25, 0.5, 0.75, 1};

std::string NameOf(SplineEasing curve) { return std::string(SplineEasingName(curve)); }

TEST(EasingEquationsTest, EveryStoredCurveMatchesItsReferenceInDoublePrecision) {
    ASSERT_EQ(std::size(references), static_cast<std::size_t>(SplineEasingCount));
    for (std::size_t i = 0; i < std::size(references); ++i) {
        const auto& reference = references[i];
        ASSERT_EQ(static_cast<std::size_t>(reference.curve), i) << "references are in stored order";
        const auto equation = EasingDoubleEquations::ForCurve(reference.curve);
        for (std::size_t k = 0; k < sampleTimes.size(); ++k) {
            EXPECT_NEAR(equation(sampleTimes[k], 0, 1, 1), reference.at[k], 1e-9)
                << NameOf(reference.curve) << " at u = " << sampleTimes[k];
        }
    }
}

TEST(EasingEquationsTest, EveryStoredCurveMatchesItsReferenceInSinglePrecision) {
    for (const auto& reference : references) {
        const auto equation = EasingEquations::ForCurve(reference.curve);
        for (std::size_t k = 0; k < sampleTimes.size(); ++k) {
            EXPECT_NEAR(equation(static_cast<float>(sampleTimes[k]), 0.0f, 1.0f, 1.0f), reference.at[k], 1e-5)
                << NameOf(reference.curve) << " at u = " << sampleTimes[k];
        }
    }
}

// The normalised curve scaled onto another start, change and duration must give the same shape:
// this catches a formula that mixes up t and u, or ties a period or breakpoint to d = 1.
TEST(EasingEquationsTest, CurvesScaleWithBeginChangeAndDuration) {
    const double b = 10;
    const double c = -4;
    const double d = 2.5;
    for (int value = 0; value < SplineEasingCount; ++value) {
        const auto curve = static_cast<SplineEasing>(value);
        const auto equation = EasingDoubleEquations::ForCurve(curve);
        const auto singleEquation = EasingEquations::ForCurve(curve);
        for (double u : {0.1, 0.3, 0.45, 0.55, 0.8, 0.95}) {
            const double expected = b + c * equation(u, 0, 1, 1);
            EXPECT_NEAR(equation(u * d, b, c, d), expected, 1e-9) << NameOf(curve) << " at u = " << u;
            EXPECT_NEAR(singleEquation(static_cast<float>(u * d), 10.0f, -4.0f, 2.5f), expected, 1e-4)
                << NameOf(curve) << " at u = " << u;
        }
    }
}

TEST(EasingEquationsTest, ExpoEndpointsAreExact) {
    EXPECT_EQ(EasingEquations::ExpoEaseIn(0.0f, 3.0f, 7.0f, 2.0f), 3.0f);
    EXPECT_EQ(EasingEquations::ExpoEaseOut(2.0f, 3.0f, 7.0f, 2.0f), 10.0f);
    EXPECT_EQ(EasingDoubleEquations::ExpoEaseIn(0.0, 3.0, 7.0, 2.0), 3.0);
    EXPECT_EQ(EasingDoubleEquations::ExpoEaseOut(2.0, 3.0, 7.0, 2.0), 10.0);
    EXPECT_EQ(EasingDoubleEquations::ExpoEaseInOut(0.0, 3.0, 7.0, 2.0), 3.0);
    EXPECT_EQ(EasingDoubleEquations::ExpoEaseInOut(2.0, 3.0, 7.0, 2.0), 10.0);
}

TEST(EasingEquationsTest, BackDipsBelowTheStartAndElasticOvershootsTheEnd) {
    EXPECT_LT(EasingEquations::BackEaseIn(0.2f, 5.0f, 10.0f, 1.0f), 5.0f);
    EXPECT_GT(EasingEquations::ElasticEaseOut(0.5f, 5.0f, 10.0f, 1.0f), 15.0f);
    EXPECT_EQ(EasingEquations::ElasticEaseOut(1.0f, 5.0f, 10.0f, 1.0f), 15.0f);
}

TEST(EasingEquationsTest, SineInOutAtAQuarterIsAboveTheLinearValue) {
    const double value = EasingDoubleEquations::SineEaseInOut(1.0, 2.0, 8.0, 4.0);
    EXPECT_NEAR(value, 2.0 + 4.0 * std::sin(M_PI / 4), 1e-12);
    EXPECT_GT(value, EasingDoubleEquations::Linear(1.0, 2.0, 8.0, 4.0));
}

// The double set uses the single-precision overshoot widened to double, not the decimal 1.70158.
TEST(EasingEquationsTest, DoubleBackUsesTheWidenedSinglePrecisionOvershoot) {
    const double s = static_cast<double>(1.70158f);
    ASSERT_EQ(s, 1.7015800476074219);
    const double u = 0.5;
    EXPECT_DOUBLE_EQ(EasingDoubleEquations::BackEaseIn(u, 0, 1, 1), u * u * ((s + 1) * u - s));
    EXPECT_NE(EasingDoubleEquations::BackEaseIn(u, 0, 1, 1), u * u * ((1.70158 + 1) * u - 1.70158));
}

// The Bounce breakpoints and offsets and the InOut overshoot are single-precision quotients and
// products widened to double; the expected values are those of the single set's float arithmetic
// widened (1.5f / 2.75f is 0.54545456171035767, 1.70158f * 1.525f is 2.5949094295501709).
TEST(EasingEquationsTest, DoubleBounceAndBackInOutUseTheWidenedSinglePrecisionConstants) {
    EXPECT_EQ(EasingDoubleEquations::BounceEaseOut(0.5, 0, 1, 1), 0.7656250111758729);
    const double middle = 0.8 - static_cast<double>(2.25f / 2.75f);
    EXPECT_EQ(EasingDoubleEquations::BounceEaseOut(0.8, 0, 1, 1), 7.5625 * middle * middle + 0.9375);
    EXPECT_EQ(EasingDoubleEquations::BounceEaseIn(0.5, 0, 1, 1), 1 - 0.7656250111758729);

    const double s = 2.5949094295501709;
    const double h = 0.3 / 0.5;
    EXPECT_EQ(EasingDoubleEquations::BackEaseInOut(0.3, 0, 1, 1), 1.0 / 2 * (h * h * ((s + 1) * h - s)));
    EXPECT_NE(EasingDoubleEquations::BackEaseInOut(0.3, 0, 1, 1),
              1.0 / 2 * (h * h * ((1.7015800476074219 * 1.525 + 1) * h - 1.7015800476074219 * 1.525)));
}

TEST(EasingEquationsTest, ANonPositiveDurationAnswersTheEndValue) {
    for (int value = 0; value < SplineEasingCount; ++value) {
        const auto curve = static_cast<SplineEasing>(value);
        EXPECT_EQ(EasingDoubleEquations::ForCurve(curve)(0.0, 2.0, 3.0, 0.0), 5.0) << NameOf(curve);
        EXPECT_EQ(EasingEquations::ForCurve(curve)(1.0f, 2.0f, 3.0f, -1.0f), 5.0f) << NameOf(curve);
    }
}

TEST(SplineEasingTest, StoredValuesKeepTheirNames) {
    const struct {
        int value;
        const char* name;
    } stored[] = {{0, "Linear"},    {1, "QuadOut"},    {2, "QuadIn"},      {5, "ExpoOut"},
                  {12, "CircInOut"}, {13, "BounceIn"}, {20, "BackOutIn"},  {23, "SineInOut"},
                  {25, "CubicIn"},   {32, "QuartOutIn"}, {36, "QuintOutIn"}, {40, "ElasticOutIn"}};
    for (const auto& entry : stored) {
        EXPECT_EQ(SplineEasingName(static_cast<SplineEasing>(entry.value)), entry.name);
        EXPECT_EQ(SplineEasingFromName(entry.name), static_cast<SplineEasing>(entry.value));
    }
    for (int value = 0; value < SplineEasingCount; ++value) {
        const auto curve = static_cast<SplineEasing>(value);
        EXPECT_EQ(SplineEasingFromName(SplineEasingName(curve)), curve);
    }
}

TEST(SplineEasingTest, UnknownValuesAndNamesAreRejected) {
    EXPECT_EQ(SplineEasingName(static_cast<SplineEasing>(41)), "");
    EXPECT_EQ(SplineEasingName(static_cast<SplineEasing>(-1)), "");
    EXPECT_EQ(SplineEasingFromName("QuadEaseOut"), std::nullopt);
    EXPECT_EQ(SplineEasingFromName(""), std::nullopt);
    EXPECT_EQ(EasingDoubleEquations::ForCurve(static_cast<SplineEasing>(99)), &EasingDoubleEquations::Linear);
}

}  // namespace
