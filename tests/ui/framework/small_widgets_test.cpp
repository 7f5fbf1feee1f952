/*
 * Checks a handful of small interface components, most of them by placing boxes in a widget scene,
 * stepping it and reading back a position, an angle or a scroll value. A scene frame lasts 0.0625
 * seconds, which is where the expected numbers for turning and scrolling come from. The canvas
 * references and the station source are looked up through static functions, so what one test
 * registers there has to be gone before the next one relies on it.
 */
#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "support/recording_log.h"
#include "ui/framework/arrow_scroll.h"
#include "ui/framework/canvas_reference.h"
#include "ui/framework/parallax_reference.h"
#include "ui/framework/rotating_ui.h"
#include "ui/framework/screen_alligned_ui.h"
#include "widget_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Adds the component while the object is inactive, so that its type is set before activation
// registers it. On an active object it could register under its default type first.
CanvasReference* AddReference(engine::Object& object, CanvasReference::Type type) {
    object.SetActive(false);
    auto* reference = object.AddComponent<CanvasReference>();
    reference->type = type;
    object.SetActive(true);
    return reference;
}

TEST(CanvasReferenceTest, TheFirstReferenceOfARoleServesUntilItIsDestroyedAndASecondOneIsRefused) {
    WidgetScene scene;
    RecordingLog log;
    CanvasReference* main = AddReference(*scene.canvas, CanvasReference::Type::MainCanvas);
    engine::Object* other = scene.MakeBox("OtherCanvas", nullptr, {0, 0, 10, 10});
    CanvasReference* second = AddReference(*other, CanvasReference::Type::MainCanvas);
    EXPECT_EQ(CanvasReference::GetReference(CanvasReference::Type::MainCanvas), main);
    EXPECT_EQ(main->RectTransform(), scene.canvas->GetComponent<engine::RectTransform>());
    EXPECT_EQ(CanvasReference::GetReference(CanvasReference::Type::DebugCanvas), nullptr);

    engine::Object* bare = scene.engine.GetWorld().CreateObject("NoRect");
    CanvasReference* debug = AddReference(*bare, CanvasReference::Type::DebugCanvas);
    EXPECT_EQ(debug->RectTransform(), nullptr);
    // The first line comes from the second MainCanvas reference and the second from the object
    // without a rectangle. A missing rectangle is logged, but the reference is still handed out,
    // with a null RectTransform.
    EXPECT_EQ(log.Texts(), (Strings{"[ERR] [CanvasReference] Multiple Instances of Reference Type: MainCanvas",
                                    "[ERR] [CanvasReference] Object has no RectTransform assigned!"}));

    // The refused reference must check that it is the registered one before clearing the entry, or
    // its destruction would take the main canvas away from everyone else.
    scene.engine.GetWorld().Destroy(other);
    EXPECT_EQ(CanvasReference::GetReference(CanvasReference::Type::MainCanvas), main) << "the refused one removes nothing";
    scene.engine.GetWorld().Destroy(scene.canvas);
    EXPECT_EQ(CanvasReference::GetReference(CanvasReference::Type::MainCanvas), nullptr);
    EXPECT_NE(second, nullptr);
}

TEST(ScreenAllignedUITest, AnEdgeSnapsToTheMainCanvasOnTheSecondUpdateAfterTheLastRequest) {
    const struct {
        ScreenAllignedUI::Type type;
        // A left edge of 340 puts the right edge of the 200 wide panel at 540, the right side of
        // the canvas.
        float left;
    } cases[] = {{ScreenAllignedUI::Type::Right, 340}, {ScreenAllignedUI::Type::Left, 0}};
    for (const auto& c : cases) {
        WidgetScene scene;
        AddReference(*scene.canvas, CanvasReference::Type::MainCanvas);
        engine::Object* panel = scene.MakeBox("Panel", nullptr, {100, 50, 200, 80});
        auto* aligned = panel->AddComponent<ScreenAllignedUI>();
        aligned->type = c.type;

        // The first request has used one of its two updates when the second one starts the count
        // again. Without that restart the panel would already have moved at the "not yet" check.
        aligned->Allign();
        scene.Step();
        aligned->Allign();  // restarts the count
        scene.Step();
        EXPECT_FLOAT_EQ(panel->GetComponent<engine::RectTransform>()->WorldRect().x, 100) << "not yet";
        scene.Step();
        EXPECT_FLOAT_EQ(panel->GetComponent<engine::RectTransform>()->WorldRect().x, c.left);
        EXPECT_FLOAT_EQ(panel->GetComponent<engine::RectTransform>()->WorldRect().y, 50);
        EXPECT_EQ(aligned->DirtyCounter(), 0);
    }
}

TEST(ScreenAllignedUITest, WithoutAMainCanvasTheRequestIsDropped) {
    WidgetScene scene;
    engine::Object* panel = scene.MakeBox("Panel", nullptr, {100, 50, 200, 80});
    auto* aligned = panel->AddComponent<ScreenAllignedUI>();
    aligned->Allign();
    scene.Step(3);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::RectTransform>()->WorldRect().x, 100);
    // A zero counter means that the request was given up and is not still waiting for a canvas to
    // appear.
    EXPECT_EQ(aligned->DirtyCounter(), 0);
}

TEST(RotatingUITest, ADecorationTurnsByItsSpeedTimesTheFrameTime) {
    WidgetScene scene;
    engine::Object* glow = scene.MakeBox("Glow", nullptr, {0, 0, 10, 10});
    glow->AddComponent<RotatingUI>()->Rotation = {0, 0, 90};
    scene.Step(4);
    // Four frames of 0.0625 seconds make a quarter of a second, and 90 * 0.25 = 22.5 degrees.
    EXPECT_FLOAT_EQ(glow->LocalRotation(), 22.5f);
    // One frame of 4 seconds turns by 360 degrees, so the angle must wrap around to where it was.
    scene.stepper.SetDelta(4.0);
    scene.Step();
    EXPECT_FLOAT_EQ(glow->LocalRotation(), 22.5f) << "a full turn later";
}

struct RecordingSanityLog : ISanityCheckLogger {
    // The message is copied because a string_view does not own its text. The context is kept as a
    // bare address, to be compared with the owner passed in.
    void Log(std::string_view message, const void* context) override { lines.push_back({std::string(message), context}); }
    std::vector<std::pair<std::string, const void*>> lines;
};

TEST(ParallaxReferenceTest, ATransformReferenceGivesItsRectangleAndAStationReferenceTheRunningTowersFloorLayer) {
    WidgetScene scene;
    auto* floors = scene.MakeBox("Floors", nullptr, {0, 0, 10, 10})->GetComponent<engine::RectTransform>();
    ParallaxReference fixed;
    fixed.reference = engine::ComponentHandle<engine::RectTransform>(floors);
    EXPECT_EQ(fixed.Reference(), floors);

    ParallaxReference station;
    station.type = ParallaxReference::ReferenceType::StationContext;
    EXPECT_EQ(station.Reference(), nullptr) << "no tower scene";
    ParallaxReference::SetStationReferenceSource([floors] { return floors; });
    EXPECT_EQ(station.Reference(), floors);
    // The source is static and its lambda holds a pointer into this scene, so it must be taken out
    // before the scene ends.
    ParallaxReference::SetStationReferenceSource(nullptr);
    EXPECT_EQ(station.Reference(), nullptr);

    RecordingSanityLog log;
    const int owner = 0;
    EXPECT_TRUE(fixed.DoSanityCheck(&owner, log));
    // A station reference passes even with no source set, while a transform reference without a
    // rectangle fails and logs one line.
    EXPECT_TRUE(station.DoSanityCheck(&owner, log));
    EXPECT_FALSE(ParallaxReference{}.DoSanityCheck(&owner, log));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, "ParralaxReference of Type Transform is null!");
    EXPECT_EQ(log.lines[0].second, &owner);
}

TEST(ArrowScrollTest, HeldArrowKeysMoveTheViewByTheSpeedAndTheViewsOwnKeyScrollingStaysOff) {
    WidgetScene scene;
    auto* view = scene.MakeBox("View", nullptr, {0, 0, 200, 300})->AddComponent<engine::ScrollView>();
    engine::Object* list = scene.engine.GetWorld().CreateObject("List", &view->GetObject());
    engine::RectTransform& content = engine::RectTransform::Ensure(*list);
    // Anchors spread over the full width with a size delta of 0 make the list as wide as the view.
    // Its height of 1000 in a view of 300 leaves 700 to scroll.
    content.SetAnchors({0, 0}, {1, 0});
    content.SetPivot({0.5f, 0});
    content.SetSizeDelta({0, 1000});
    view->SetContent(&content);
    view->arrowKeySpeed = 4;
    view->SetVerticalNormalizedPosition(0.5f);
    auto* arrows = scene.MakeBox("Keys", nullptr, {0, 0, 1, 1})->AddComponent<ArrowScroll>();
    arrows->scrollRect = engine::ComponentHandle<engine::ScrollView>(view);
    arrows->speed = 0.5f;
    // Gives the component a frame before any key is pressed. By the end of the test it has set the
    // view's own key speed from 4 to 0, so the two never add up.
    scene.Step();

    engine::Input& input = scene.engine.GetInput();
    input.FeedKeyDown(engine::Key::Down);
    scene.Step(2);
    // The speed is a share of the scroll range per second: 0.5 * 0.0625 * 2 frames = 0.0625 on top
    // of 0.5.
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0.5625f) << "down adds, at the component's speed only";
    input.FeedKeyDown(engine::Key::Up);
    scene.Step(2);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0.625f) << "down wins over up";
    // Up has been held since before, so it takes over as soon as Down is released. Four frames
    // take off 0.125 and bring the view back to 0.5.
    input.FeedKeyUp(engine::Key::Down);
    scene.Step(4);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0.5f);
    input.FeedKeyUp(engine::Key::Up);
    scene.Step(2);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0.5f);
    EXPECT_EQ(view->arrowKeySpeed, 0);
}

}  // namespace
