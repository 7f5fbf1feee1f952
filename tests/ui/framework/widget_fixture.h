#pragma once
// A headless engine with the UI's event system and one screen-sized canvas, for widget tests:
// elements are laid out by their top-left corner, taps and holds are fed as the player's finger,
// and every accepted button click the UI manager hears of is written down.

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/subscription.h"
#include "engine/render/display_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "ui/framework/ui_manager.h"

#include <string>
#include <vector>

class WidgetScene {
public:
    // Frames of 1/16 s: hold delays and easing times in the tests add up exactly.
    static constexpr double FrameSeconds = 0.0625;

    WidgetScene() {
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        canvas = engine.GetWorld().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        reported = UIManager::Instance().ButtonClicked.Subscribe(engine::Delegate<void(const std::string&)>::Lambda(
            [this](const std::string& id) { reportedClicks.push_back(id); }));
    }

    // An element pinned to its parent's top-left corner, placed by its own top-left corner.
    engine::Object* MakeBox(const char* name, engine::Object* parent, engine::Rect box) {
        engine::Object* object = engine.GetWorld().CreateObject(name, parent != nullptr ? parent : canvas);
        engine::RectTransform& rect = engine::RectTransform::Ensure(*object);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({box.w, box.h});
        rect.SetAnchoredPosition({box.x, box.y});
        return object;
    }

    // A box with an image the pointer can hit.
    engine::Object* MakeTappable(const char* name, engine::Rect box, engine::Object* parent = nullptr) {
        engine::Object* object = MakeBox(name, parent, box);
        object->AddComponent<engine::Image>();
        return object;
    }

    void Step(int frames = 1) { stepper.Step(frames); }
    void Tap(engine::Vec2 at) {
        engine.GetInput().FeedPointerDown(at);
        engine.GetInput().FeedPointerUp(at);
        Step();
    }
    void PressDown(engine::Vec2 at) {
        engine.GetInput().FeedPointerDown(at);
        Step();
    }
    void Release(engine::Vec2 at) {
        engine.GetInput().FeedPointerUp(at);
        Step();
    }

    std::vector<std::string> reportedClicks;  // outlives the engine, whose teardown may still click
    engine::Engine engine;
    engine::FrameStepper stepper{engine, FrameSeconds};
    engine::UiEventSystem events{engine};
    engine::Object* canvas = nullptr;
    engine::Subscription reported;
};
