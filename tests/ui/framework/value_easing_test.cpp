/*
 * Pins down what the easing classes report at construction, as time is added or set, and once the
 * duration has passed. Expected numbers follow start plus change times the curve's value at the
 * elapsed fraction. The scalar tweens hold a value from the start, while the vector tween reads
 * zero until it is first advanced.
 */
#include "ui/framework/value_easing.h"
#include "ui/framework/vector3_easing.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueEasingTest, ZeroDurationHoldsTheEndValueAtOnce) {
    ValueEasing single(0.0f, 10.0f, 0.0f, SplineEasing::Linear);
    EXPECT_EQ(single.Current(), 10.0f);
    EXPECT_TRUE(single.EndReached());
    // Later calls must leave the end value alone, although 0.5 would be a valid time on a longer
    // tween.
    single.Increase(1.0f);
    single.SetTime(0.5f);
    EXPECT_EQ(single.Current(), 10.0f);

    DoubleEasing precise(0.0, 10.0, 0.0, SplineEasing::Linear);
    EXPECT_EQ(precise.Current(), 10.0);
    EXPECT_TRUE(precise.EndReached());
}

// A duration below zero differs from zero: the tween counts as ended, yet neither Increase nor
// SetTime moves it off the start value.
TEST(ValueEasingTest, NegativeDurationEndsAtOnceButKeepsTheStartValue) {
    ValueEasing tween(3.0f, 10.0f, -1.0f, SplineEasing::QuadOut);
    EXPECT_TRUE(tween.EndReached());
    tween.Increase(5.0f);
    tween.SetTime(0.5f);
    EXPECT_EQ(tween.Current(), 3.0f);
}

TEST(ValueEasingTest, IncreaseFollowsTheCurveAndClampsAtTheEnd) {
    ValueEasing tween(2.0f, 6.0f, 2.0f, SplineEasing::QuadOut);
    EXPECT_EQ(tween.Current(), 2.0f);
    EXPECT_FALSE(tween.EndReached());

    tween.Increase(1.0f);  // half time on QuadOut: b + 0.75 c
    EXPECT_FLOAT_EQ(tween.Current(), 5.0f);
    EXPECT_FALSE(tween.EndReached());

    tween.Increase(10.0f);
    EXPECT_TRUE(tween.EndReached());
    EXPECT_FLOAT_EQ(tween.Current(), 6.0f);

    tween.Increase(1.0f);
    EXPECT_FLOAT_EQ(tween.Current(), 6.0f);
}

TEST(ValueEasingTest, SetTimeJumpsOnTheCurveAndClampsToTheDuration) {
    DoubleEasing tween(0.0, 100.0, 4.0, SplineEasing::QuadIn);
    // SetTime is absolute and may go backwards: 2 of 4 gives 0.5 squared, so 25, and then 1 of 4
    // gives 0.25 squared, so 6.25.
    tween.SetTime(2.0);
    EXPECT_DOUBLE_EQ(tween.Current(), 25.0);
    tween.SetTime(1.0);
    EXPECT_DOUBLE_EQ(tween.Current(), 6.25);
    EXPECT_FALSE(tween.EndReached());
    tween.SetTime(9.0);
    EXPECT_DOUBLE_EQ(tween.Current(), 100.0);
    EXPECT_TRUE(tween.EndReached());
}

TEST(ValueEasingTest, AGivenEquationIsUsedInPlaceOfACurve) {
    ValueEasing tween(0.0f, 1.0f, 1.0f, &EasingEquations::CubicEaseIn);
    tween.Increase(0.5f);
    EXPECT_FLOAT_EQ(tween.Current(), 0.125f);
}

TEST(ValueEasingTest, AnUnknownStoredCurveRunsLinear) {
    // A quarter of the duration tells the curves apart: linear gives 2, where QuadOut would give
    // 3.5.
    ValueEasing tween(0.0f, 8.0f, 2.0f, static_cast<SplineEasing>(57));
    tween.Increase(0.5f);
    EXPECT_FLOAT_EQ(tween.Current(), 2.0f);
}

// The credits counter counts amounts a float cannot hold to the unit.
TEST(ValueEasingTest, DoubleEasingCountsLargeAmountsToTheUnit) {
    // Floats near 1e12 lie 65536 apart, so a step of 5 would be lost in them.
    const double start = 1e12;
    DoubleEasing tween(start, start + 10, 1.0, SplineEasing::Linear);
    tween.Increase(0.5);
    EXPECT_EQ(tween.Current(), start + 5);
}

TEST(Vector3EasingTest, CurrentIsZeroUntilTheFirstIncrease) {
    Vector3Easing tween({1, 2, 3}, {5, 6, 7}, 2.0f, SplineEasing::Linear);
    EXPECT_EQ(tween.Current(), (Vector3{0, 0, 0}));
    EXPECT_FALSE(tween.EndReached());

    tween.Increase(1.0f);
    EXPECT_EQ(tween.Current(), (Vector3{3, 4, 5}));

    tween.Increase(5.0f);
    EXPECT_TRUE(tween.EndReached());
    EXPECT_EQ(tween.Current(), (Vector3{5, 6, 7}));
}

TEST(Vector3EasingTest, AllComponentsShareTheEquation) {
    Vector3Easing tween({0, 0, 0}, {4, -4, 8}, 1.0f, &EasingEquations::QuadEaseIn);
    // The shared factor is 0.25, and the products 1, -1 and 2 are exact in float, so plain
    // equality works.
    tween.Increase(0.5f);
    EXPECT_EQ(tween.Current(), (Vector3{1, -1, 2}));
}

}  // namespace
