/*
 * Scrolls a tall list inside a short viewport by drag, by normalized position and by arrow keys,
 * and checks that it never leaves its range. The viewport starts at the top of the screen, so the
 * content's world y is 0 when scrolled to the top and -700 at the bottom. Normalized position runs
 * the other way, from 1 at the top to 0 at the bottom. Drags and keys take effect in a frame step,
 * while setting the position places the content at once.
 */
#include "engine/ui/scroll_view.h"

#include "ui_fixture.h"

namespace {

using engine::Key;
using engine::Vec2;

// A 200 x 300 viewport at the screen's top-left showing a 1000 units tall list: 700 units of
// scrolling.
class ScrollViewTest : public uitest::UiFixture {
protected:
    ScrollViewTest() {
        view = MakeBox("View", canvas, {0, 0, 200, 300})->AddComponent<engine::ScrollView>();
        engine::Object* list = World().CreateObject("List", &view->GetObject());
        content = &engine::RectTransform::Ensure(*list);
        // As wide as the viewport and hanging from its top edge. With the pivot on the top as
        // well, a change of height moves the bottom edge alone.
        content->SetAnchors({0, 0}, {1, 0});
        content->SetPivot({0.5f, 0});
        content->SetSizeDelta({0, 1000});
        list->AddComponent<engine::Image>();
        view->SetContent(content);
    }

    float ContentTop() { return content->WorldRect().y; }

    // Both y values must lie within 0..300, or the press misses the viewport. The content follows
    // by the full distance, with nothing taken off for the drag threshold.
    void DragVertically(float fromY, float toY) {
        Input().FeedPointerDown({100, fromY});
        Input().FeedPointerMove({100, toY});
        Input().FeedPointerUp({100, toY});
        stepper.Step();
    }

    engine::ScrollView* view = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentWithinItsRange) {
    EXPECT_FLOAT_EQ(view->ScrollRange(), 700);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1);

    DragVertically(250, 150);
    EXPECT_FLOAT_EQ(ContentTop(), -100);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1 - 100.0f / 700, 1e-5);

    // Three drags of 280 make 840, more than the 600 left, so the last one runs into the limit.
    DragVertically(290, 10);
    DragVertically(290, 10);
    DragVertically(290, 10);
    EXPECT_FLOAT_EQ(ContentTop(), -700) << "the list's bottom stops at the viewport's bottom";
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0);

    DragVertically(10, 290);
    DragVertically(10, 290);
    DragVertically(10, 290);
    EXPECT_FLOAT_EQ(ContentTop(), 0) << "the list's top stops at the viewport's top";
}

TEST_F(ScrollViewTest, NormalizedPositionIsClampedAndPlacesTheContent) {
    struct Case {
        float set;
        float reads;
        float contentTop;
    };
    // The top sits at -(1 - position) * 700: 0.25 gives -525. Values outside 0..1 are clamped
    // before they are used, so 1.5 reads back as 1.
    const Case cases[] = {{0.5f, 0.5f, -350}, {1.5f, 1, 0}, {-1, 0, -700}, {0.25f, 0.25f, -525}};
    for (const Case& c : cases) {
        view->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), c.reads) << c.set;
        EXPECT_FLOAT_EQ(ContentTop(), c.contentTop) << c.set;
    }
}

TEST_F(ScrollViewTest, ContentThatShrinksIsPulledBackIntoRange) {
    view->SetVerticalNormalizedPosition(0);
    // The range drops to 500 - 300 = 200 while the content still sits at -700; the next frame
    // pulls it to -200.
    content->SetSizeDelta({0, 500});
    stepper.Step();
    EXPECT_FLOAT_EQ(ContentTop(), -200);

    content->SetSizeDelta({0, 100});  // shorter than the viewport: pinned to its top
    stepper.Step();
    EXPECT_FLOAT_EQ(ContentTop(), 0);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1);
    // There is no range to scroll, so a drag must leave the content pinned.
    DragVertically(250, 150);
    EXPECT_FLOAT_EQ(ContentTop(), 0);
}

TEST_F(ScrollViewTest, HeldArrowKeysScrollAtTheirSpeed) {
    view->arrowKeySpeed = 0.5f;  // normalized units per second; frames are 0.25 s
    Input().FeedKeyDown(Key::Down);
    // Two frames of 0.25 s at 0.5 per second scroll 0.25, from 1 to 0.75. Ten more would take off
    // 1.25 and are clamped at 0.
    stepper.Step(2);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0.75f);
    stepper.Step(10);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0) << "clamped at the bottom";

    // Released before the other key goes down, so that just one direction is held.
    Input().FeedKeyUp(Key::Down);
    Input().FeedKeyDown(Key::Up);
    stepper.Step(1);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0.125f);

    // Up is still held here; a speed of 0 alone stops the scrolling.
    view->arrowKeySpeed = 0;
    stepper.Step(2);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0.125f);
}

TEST_F(ScrollViewTest, ADisabledViewIgnoresDragsAndKeys) {
    view->arrowKeySpeed = 1;
    view->SetEnabled(false);
    DragVertically(250, 150);
    Input().FeedKeyDown(Key::Down);
    stepper.Step(2);
    EXPECT_FLOAT_EQ(ContentTop(), 0);
    view->SetEnabled(true);
    DragVertically(250, 150);
    // Down is still held from above and may add to the drag, so the check asks for the direction
    // and not for a distance.
    EXPECT_LT(ContentTop(), 0);
}

}  // namespace
