/*
 * Steps progress bars through a widget scene and compares the width of their mask rectangles with
 * the fraction they should show. The first three cases share a fixture with a 200 wide bar that
 * eases over 8 frames; the last runs a table of bounds, increments and values over two masks of a
 * 100 wide bar. Widths are read right after the call where the bar must jump, and after scene
 * steps where it must ease.
 */
#include <gtest/gtest.h>

#include "ui/framework/detailed_progress_bar.h"
#include "ui/framework/simple_progress_bar.h"
#include "widget_fixture.h"

namespace {

class SimpleProgressBarTest : public ::testing::Test {
protected:
    // The mask starts empty, at width 0 and height 20, and the bar reaches it through the handle,
    // so the handle and the width must be set before the first SetProgress. Eight frames in 0.5
    // seconds make a frame 0.0625 seconds long.
    SimpleProgressBarTest() {
        mask = scene.MakeBox("Mask", nullptr, {0, 0, 0, 20})->GetComponent<engine::RectTransform>();
        bar = scene.MakeBox("Bar", nullptr, {0, 0, 200, 20})->AddComponent<SimpleProgressBar>();
        bar->maskTransform = engine::ComponentHandle<engine::RectTransform>(mask);
        bar->width = 200;
        bar->easingTime = 0.5f;  // 8 frames
    }

    float MaskWidth() const { return mask->Size().x; }

    WidgetScene scene;
    engine::RectTransform* mask = nullptr;
    SimpleProgressBar* bar = nullptr;
};

TEST_F(SimpleProgressBarTest, ANewTargetMidwayEasesOnFromWhereTheBarStandsAndProgressReportsTheLastFractionReached) {
    bar->SetProgress(0.5f);
    scene.Step(4);
    EXPECT_FLOAT_EQ(MaskWidth(), 50) << "half way to 0.5";
    EXPECT_FLOAT_EQ(bar->Progress(), 0);

    bar->SetProgress(0.8f);
    EXPECT_FLOAT_EQ(bar->Progress(), 0) << "still the fraction reached before";
    scene.Step();
    // The second easing covers the 0.55 between 0.25 and 0.8 in a full 8 frames of its own. Its
    // first frame reaches 0.25 + 0.06875 = 0.31875, which is 63.75 wide.
    EXPECT_FLOAT_EQ(MaskWidth(), 200 * (0.25f + 0.55f / 8));
    scene.Step(7);
    EXPECT_FLOAT_EQ(MaskWidth(), 160);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.8f);
    EXPECT_FLOAT_EQ(mask->Size().y, 20) << "only the width moves";
}

TEST_F(SimpleProgressBarTest, AProgressSetWithoutAnimationStopsTheEasingAndShowsAtOnce) {
    bar->SetProgress(1.0f);
    scene.Step(2);
    bar->SetProgress(0.3f, false);
    EXPECT_FLOAT_EQ(MaskWidth(), 60);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.3f);
    scene.Step(10);
    EXPECT_FLOAT_EQ(MaskWidth(), 60) << "the dropped easing does not come back";

    bar->SetProgress(1.5f, false);
    EXPECT_FLOAT_EQ(MaskWidth(), 300) << "fractions are not clamped";
}

TEST_F(SimpleProgressBarTest, TheBarFollowsItsEasingCurveAndJumpsWithoutAnEasingTime) {
    bar->easingType = SplineEasing::QuadIn;
    bar->SetProgress(1.0f);
    scene.Step(4);
    EXPECT_FLOAT_EQ(MaskWidth(), 50) << "a quadratic start is at a quarter half way";

    // Zero and negative times both skip the easing, so the width is checked without a step. The
    // reset to 0 at the end of a round gives the next one a real change to show.
    for (const float easingTime : {0.0f, -1.0f}) {
        bar->easingTime = easingTime;
        bar->SetProgress(0.4f);
        EXPECT_FLOAT_EQ(MaskWidth(), 80) << "easing time " << easingTime;
        EXPECT_FLOAT_EQ(bar->Progress(), 0.4f) << "easing time " << easingTime;
        bar->SetProgress(0.0f, false);
    }
}

TEST(DetailedProgressBarTest, TheMasksShowTheValueAndTheValueAfterTheIncrementWithinTheBounds) {
    WidgetScene scene;
    auto* mask = scene.MakeBox("Value", nullptr, {0, 0, 0, 10})->GetComponent<engine::RectTransform>();
    auto* incMask = scene.MakeBox("Gain", nullptr, {0, 0, 0, 10})->GetComponent<engine::RectTransform>();
    auto* bar = scene.MakeBox("Bar", nullptr, {0, 0, 100, 10})->AddComponent<DetailedProgressBar>();
    bar->maskTransform = engine::ComponentHandle<engine::RectTransform>(mask);
    bar->incMaskTransform = engine::ComponentHandle<engine::RectTransform>(incMask);
    bar->width = 100;

    // In the first row (18 - 10) / 10 gives 80 of 100, and 18 + 5 = 23 is held at the upper bound
    // and gives 100. In the fifth, 7 lies below the single bound 10 and shows nothing, while 7 + 5
    // = 12 is past it and fills the second mask.
    const struct {
        float min, max, increment, value;
        float shown, afterIncrement;
    } cases[] = {
        {10, 20, 5, 18, 80, 100},
        {10, 20, 2, 12, 20, 40},
        {10, 20, 0, 4, 0, 0},
        // No span between the bounds (the last level of a floor): full from the bound on.
        {10, 10, 0, 10, 100, 100},
        {10, 10, 5, 7, 0, 100},
        {0, 0, 0, 0, 100, 100},
    };
    for (const auto& c : cases) {
        bar->SetBounds(c.min, c.max, c.increment);
        bar->SetProgress(c.value);
        EXPECT_FLOAT_EQ(mask->Size().x, c.shown) << c.min << ".." << c.max << " at " << c.value;
        EXPECT_FLOAT_EQ(incMask->Size().x, c.afterIncrement) << c.min << ".." << c.max << " at " << c.value;
    }
}

}  // namespace
