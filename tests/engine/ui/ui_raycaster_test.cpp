/*
 * Asks which graphics lie under a screen point and in what order, front to back, the reverse of
 * the drawing order. Canvas sort order decides first, then the place in the tree, where children
 * lie above their parent and later siblings above earlier ones. Flags, groups and masks then take
 * graphics out of the result or mark them as not interactable. The last test sends real taps
 * through the event system to show what the top hit means for a click.
 */
#include "engine/ui/ui_raycaster.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/click_catcher.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

#include <string>
#include <vector>

namespace {

using engine::Vec2;

class UiRaycasterTest : public uitest::UiFixture {
protected:
    // Names in hit order, topmost first. Whether a hit is interactable is lost here, so a test
    // that cares reads the hits themselves.
    std::vector<std::string> HitNames(Vec2 point) {
        std::vector<std::string> names;
        for (const engine::UiRaycastHit& hit : engine::RaycastAll(World(), point)) names.push_back(hit.graphic->GetObject().Name());
        return names;
    }
};

TEST_F(UiRaycasterTest, LaterSiblingsChildrenAndHigherCanvasesComeFirst) {
    engine::Object* front = MakeCanvas("Front", 5);  // made before "Back" but sorted above it
    engine::Object* back = MakeCanvas("Back", -1);
    MakeImage("BackPanel", back, {0, 0, 540, 960});
    engine::Image* panel = MakeImage("Panel", canvas, {0, 0, 300, 300});
    MakeImage("PanelChild", &panel->GetObject(), {10, 10, 50, 50});
    MakeImage("LaterSibling", canvas, {0, 0, 100, 100});
    MakeImage("Overlay", front, {0, 0, 40, 40});

    EXPECT_EQ(HitNames({20, 20}), (std::vector<std::string>{"Overlay", "LaterSibling", "PanelChild", "Panel", "BackPanel"}));
    // Outside the three smaller images, but within the panel's 300 x 300.
    EXPECT_EQ(HitNames({200, 200}), (std::vector<std::string>{"Panel", "BackPanel"}));
    EXPECT_EQ(engine::RaycastTop(World(), {20, 20})->GetObject().Name(), "Overlay");

    // Moving the panel last among its siblings puts it and its child above the later sibling.
    panel->GetObject().SetSiblingIndex(99);
    EXPECT_EQ(HitNames({20, 20}), (std::vector<std::string>{"Overlay", "PanelChild", "Panel", "LaterSibling", "BackPanel"}));
}

TEST_F(UiRaycasterTest, GraphicsThatCannotBeHitLetThePointerThrough) {
    MakeImage("Bottom", canvas, {0, 0, 100, 100});
    MakeImage("NotATarget", canvas, {0, 0, 100, 100})->raycastTarget = false;
    MakeImage("Disabled", canvas, {0, 0, 100, 100})->SetEnabled(false);
    MakeImage("Inactive", canvas, {0, 0, 100, 100})->GetObject().SetActive(false);
    engine::Image* culled = MakeImage("Culled", canvas, {0, 0, 100, 100});
    // The culled flag concerns drawing alone, which is why the name still comes first below.
    culled->culled = true;  // not drawn, still hit
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Culled", "Bottom"}));
}

TEST_F(UiRaycasterTest, CanvasGroupsBlockOrDisarmTheirSubtree) {
    MakeImage("Below", canvas, {0, 0, 100, 100});
    engine::Object* dialog = MakeBox("Dialog", canvas, {0, 0, 100, 100});
    MakeImage("Button", dialog, {0, 0, 100, 100});
    engine::CanvasGroup* group = dialog->AddComponent<engine::CanvasGroup>();

    // A group that is not interactable still blocks: the button stays in the list and covers what
    // is behind it, marked as unable to react.
    group->interactable = false;
    std::vector<engine::UiRaycastHit> hits = engine::RaycastAll(World(), {50, 50});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic->GetObject().Name(), "Button");
    EXPECT_FALSE(hits[0].interactable);
    EXPECT_TRUE(hits[1].interactable);

    // Without blocking, the subtree leaves the list altogether and the pointer reaches what lies
    // behind.
    group->blocksRaycasts = false;
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Below"}));

    group->SetEnabled(false);  // a disabled group rules nothing
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Button", "Below"}));
}

TEST_F(UiRaycasterTest, AMaskHidesTheOutsideOfItsChildrenFromThePointer) {
    engine::Image* viewport = MakeImage("Viewport", canvas, {0, 0, 100, 100});
    viewport->GetObject().AddComponent<engine::RectMask>();
    // Covers y 50..250, but the mask ends at 100. The point at y 80 is in both; y 150 is inside
    // the row's own rectangle and still hits nothing.
    MakeImage("Row", &viewport->GetObject(), {0, 50, 100, 200});
    EXPECT_EQ(HitNames({50, 80}), (std::vector<std::string>{"Row", "Viewport"}));
    EXPECT_TRUE(HitNames({50, 150}).empty());
}

TEST_F(UiRaycasterTest, AClickCatcherTakesTapsAnywhereOnItsCanvas) {
    MakeImage("Hud", canvas, {0, 0, 540, 100});
    engine::Object* screen = MakeBox("Screen", canvas, {100, 300, 300, 200});
    // The catcher is the screen's background; the panel is drawn above it.
    engine::ClickCatcher* catcher = MakeBox("Background", screen, {0, 0, 10, 10})->AddComponent<engine::ClickCatcher>();
    MakeImage("Panel", screen, {0, 0, 300, 200});
    int caught = 0;
    catcher->Clicked.Add(engine::Action::Lambda([&] { ++caught; }));

    // The screen comes after the HUD among its siblings, so its catcher lies above the HUD even
    // out here.
    EXPECT_EQ(HitNames({10, 10}), (std::vector<std::string>{"Background", "Hud"}));
    EXPECT_EQ(HitNames({150, 350}), (std::vector<std::string>{"Panel", "Background"}));
    Tap({10, 10});  // far outside the catcher's own rectangle
    Tap({150, 350});  // on the panel drawn above the catcher
    // The second tap stops at the panel. An unhandled event climbs to parents, and the catcher is
    // the panel's sibling, so it never gets there.
    EXPECT_EQ(caught, 1);

    // The group sits on the catcher's parent and disarms it, so the tap that counted before now
    // does nothing.
    screen->AddComponent<engine::CanvasGroup>()->interactable = false;
    Tap({10, 10});
    EXPECT_EQ(caught, 1);
}

}  // namespace
