/*
 * Gives the UI tests an engine they step by hand in frames of 0.25 s. A test builds its elements
 * under the canvas, feeds input, steps, and then inspects the result. Fed input has no effect
 * until a step runs, which the tap helper does itself. The display size is shared state outside
 * the fixture, so it is set afresh for each test.
 */
#pragma once
// A headless engine with the UI's event system and one screen-sized canvas, plus small helpers
// to lay out elements by their top-left corner.

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/render/display_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"

#include <gtest/gtest.h>

namespace uitest {

// Compares each axis on its own with a tolerance of 0.001, since scaled and turned placements pick
// up rounding errors.
inline void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class UiFixture : public ::testing::Test {
protected:
    UiFixture() : stepper(engine, 0.25), events(engine) {
        // Set before a test reads any layout, because the root canvas takes its size from here.
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        canvas = MakeCanvas("Canvas", 0);
    }

    engine::World& World() { return engine.GetWorld(); }
    engine::Input& Input() { return engine.GetInput(); }

    engine::Object* MakeCanvas(const char* name, int sortOrder) {
        engine::Object* object = World().CreateObject(name);
        object->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
        return object;
    }

    // An element pinned to its parent's top-left corner, placed by its own top-left corner.
    engine::Object* MakeBox(const char* name, engine::Object* parent, engine::Rect box) {
        engine::Object* object = World().CreateObject(name, parent);
        engine::RectTransform& rect = engine::RectTransform::Ensure(*object);
        // With both anchors on one point the size delta is the size itself, and with the pivot on
        // the top-left corner the anchored position is the box's offset from its parent's corner.
        // The box's x and y are thus relative to the parent, not to the screen.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({box.w, box.h});
        rect.SetAnchoredPosition({box.x, box.y});
        return object;
    }

    engine::Image* MakeImage(const char* name, engine::Object* parent, engine::Rect box,
                             engine::Color color = engine::colors::White) {
        engine::Image* image = MakeBox(name, parent, box)->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }

    // Press and release are queued together and handled in one frame, so the pressed look cannot
    // be seen between them.
    void Tap(engine::Vec2 at) {
        Input().FeedPointerDown(at);
        Input().FeedPointerUp(at);
        stepper.Step();
    }

    // Must stay ahead of the stepper and the event system: members are constructed in this order,
    // both take the engine, and destruction runs in reverse.
    engine::Engine engine;
    engine::FrameStepper stepper;
    engine::UiEventSystem events;
    engine::Object* canvas = nullptr;
};

}  // namespace uitest
