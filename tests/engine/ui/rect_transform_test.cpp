/*
 * Checks how anchors, pivot, size and anchored position turn into a rectangle on the screen, and
 * how changes made on the object itself flow back into those values. Coordinates grow rightwards
 * and downwards, with anchors and pivots running from 0 at the top-left to 1 at the bottom-right.
 * Most tests lay a child inside a box with known screen corners and compare the child's world
 * corners or bounds. Placement is read straight after each change, with no frame step in between.
 */
#include "engine/ui/rect_transform.h"

#include "ui_fixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using uitest::ExpectNear;

class RectTransformTest : public uitest::UiFixture {};

// One layout: five inputs, then the two opposite corners they should give. The other two corners
// follow from these, as nothing is rotated.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    Vec2 topLeft;  // expected world corners
    Vec2 bottomRight;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheCornersInsideTheParent) {
    // The parent covers x 100..300 and y 200..300 of the screen.
    engine::Object* panel = MakeBox("Panel", canvas, {100, 200, 200, 100});
    // Size is the span between the anchors plus the size delta, and the pivot lands on the anchor
    // point plus the anchored position. For "stretched with margins" that is 200 - 20 = 180 by 100
    // - 10 = 90 around the centre {200, 250}, so x 110..290 and y 205..295. For "pinned
    // bottom-right" the pivot lands on {300 - 5, 300 - 5} = {295, 295}, and the size 40 by 20
    // reaches back to {255, 275}.
    const LayoutCase cases[] = {
        {"pinned top-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 220}, {140, 260}},
        {"pinned centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {175, 240}, {225, 260}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 205}, {290, 295}},
        {"pinned bottom-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 20}, {255, 275}, {295, 295}},
        {"stretched across the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {100, 210}, {300, 240}},
        {"pivot at its top-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {40, 20}, {160, 250}, {200, 270}},
    };
    for (const LayoutCase& c : cases) {
        engine::Object* child = World().CreateObject(c.name, panel);
        RectTransform& rect = RectTransform::Ensure(*child);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        const engine::WorldCorners corners = rect.GetWorldCorners();
        ExpectNear(corners.topLeft, c.topLeft, c.name);
        ExpectNear(corners.bottomRight, c.bottomRight, c.name);
        ExpectNear(corners.topRight, {c.bottomRight.x, c.topLeft.y}, c.name);
        ExpectNear(corners.bottomLeft, {c.topLeft.x, c.bottomRight.y}, c.name);
        // The engine's own world position agrees with the layout's pivot.
        ExpectNear(child->Position(), rect.LocalToScreen({0, 0}), c.name);
    }
}

TEST_F(RectTransformTest, TheRootCanvasCoversTheScreen) {
    const RectTransform& rect = *canvas->GetComponent<RectTransform>();
    // Nothing set this size: it comes from the display size the fixture put in place.
    EXPECT_EQ(rect.WorldRect(), (Rect{0, 0, 540, 960}));
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSizeAndOffsets) {
    engine::Object* panel = MakeBox("Panel", canvas, {0, 0, 400, 800});
    RectTransform& view = RectTransform::Ensure(*World().CreateObject("View", panel));
    view.FillParent();
    view.SetOffsetMax({0, -310});  // the bottom edge 310 above the parent's bottom
    // 800 - 310 = 490 high. The offset is a fixed distance from the parent's edge, so a parent
    // 1000 high gives 690 further down while the offsets read back unchanged.
    EXPECT_EQ(view.WorldRect(), (Rect{0, 0, 400, 490}));

    panel->GetComponent<RectTransform>()->SetSize({500, 1000});
    EXPECT_EQ(view.WorldRect(), (Rect{0, 0, 500, 690}));
    ExpectNear(view.OffsetMax(), {0, -310});
    ExpectNear(view.OffsetMin(), {0, 0});
}

TEST_F(RectTransformTest, ScreenToLocalUndoesRotationAndScale) {
    engine::Object* object = World().CreateObject("Turned", canvas);
    RectTransform& rect = RectTransform::Ensure(*object);
    rect.SetSizeDelta({100, 50});  // centred on the screen's centre (270, 480)
    object->SetLocalRotation(90);   // clockwise on screen: local right points down
    object->SetLocalScale({2, 2});

    // Scale first, then rotation: 50 to the right becomes 100, and the quarter turn points it
    // down, 480 + 100 = 580.
    ExpectNear(rect.LocalToScreen({50, 0}), {270, 580});
    ExpectNear(*rect.ScreenToLocal({270, 580}), {50, 0});
    EXPECT_TRUE(rect.ContainsScreenPoint({270, 570}));   // inside the right half, turned downwards
    EXPECT_FALSE(rect.ContainsScreenPoint({350, 480}));  // where the unturned rectangle would reach
    // The world rectangle is the upright box around the turned one: 100 x 50 doubles to 200 x 100
    // and turns into 100 wide by 200 high around {270, 480}.
    EXPECT_EQ(rect.WorldRect(), (Rect{220, 380, 100, 200}));

    // With one axis scaled to zero the transform has no inverse, so there is no local point to
    // return and no screen point counts as inside, not even the centre.
    object->SetLocalScale({0, 1});
    EXPECT_FALSE(rect.ScreenToLocal({270, 480}).has_value());
    EXPECT_FALSE(rect.ContainsScreenPoint({270, 480}));
}

TEST_F(RectTransformTest, AParentsScaleScalesItsChildrensPlacement) {
    engine::Object* panel = MakeBox("Panel", canvas, {100, 100, 200, 200});
    // The panel's pivot is its top-left corner, so that corner stays at {100, 100} while the panel
    // shrinks.
    panel->SetLocalScale({0.5f, 0.5f});
    engine::Object* child = MakeBox("Child", panel, {40, 20, 100, 100});
    const engine::WorldCorners corners = child->GetComponent<RectTransform>()->GetWorldCorners();
    // The child's offset is halved to {20, 10} and its size to 50 x 50, giving {120, 110} to {170,
    // 160}.
    ExpectNear(corners.topLeft, {120, 110});
    ExpectNear(corners.bottomRight, {170, 160});
}

TEST_F(RectTransformTest, MovingTheObjectDirectlyMovesTheAnchoredPosition) {
    engine::Object* panel = MakeBox("Panel", canvas, {100, 100, 200, 200});
    engine::Object* item = MakeBox("Item", panel, {10, 10, 20, 20});
    RectTransform& rect = *item->GetComponent<RectTransform>();

    // Writes the world position only; the anchored position must be worked back from it, 10 + 5 =
    // 15.
    item->SetPosition(item->Position() + Vec2{5, 0});
    ExpectNear(rect.AnchoredPosition(), {15, 10});

    // Re-parented with its world placement kept, it stays where it is on the screen.
    engine::Object* other = MakeBox("Other", canvas, {300, 400, 100, 100});
    item->SetParent(other, true);
    ExpectNear(rect.GetWorldCorners().topLeft, {115, 110});
    // The same screen corner measured from the new parent's corner: 115 - 300 = -185 and 110 - 400
    // = -290.
    ExpectNear(rect.AnchoredPosition(), {-185, -290});
}

TEST_F(RectTransformTest, SiblingIndexMovesWithinTheParentAndClamps) {
    engine::Object* a = World().CreateObject("A", canvas);
    engine::Object* b = World().CreateObject("B", canvas);
    engine::Object* c = World().CreateObject("C", canvas);
    // Indices past either end are clamped: 99 means last and -3 means first.
    a->SetSiblingIndex(99);
    EXPECT_EQ(canvas->Children(), (std::vector<engine::Object*>{b, c, a}));
    a->SetSiblingIndex(-3);
    EXPECT_EQ(canvas->Children(), (std::vector<engine::Object*>{a, b, c}));
    // The index is the place the object has after the move, with the others closing up around it.
    c->SetSiblingIndex(1);
    EXPECT_EQ(c->SiblingIndex(), 1);
    EXPECT_EQ(canvas->Children(), (std::vector<engine::Object*>{a, c, b}));
}

}  // namespace
