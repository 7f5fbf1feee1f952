#pragma once
// Hands the engine's pointer input to the UI: it listens to the input's pointer events (raised
// at the start of each frame, with the drag threshold of the input) and delivers them to the
// components under the pointer as described in pointer_handlers.h. One per engine, made by
// whatever runs the frames (the app, a test):
//
//   engine::Engine engine;
//   engine::UiEventSystem events(engine);
//
// Receivers are held by id, so one destroyed between the press and the release simply misses
// the rest of the gesture.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/input/input.h"

#include <vector>

namespace engine {

class Engine;

class UiEventSystem {
public:
    explicit UiEventSystem(Engine& engine);
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

private:
    void OnPointerDown(const PointerEvent& event);
    void OnPointerUp(const PointerEvent& event);
    void OnClick(const PointerEvent& event);
    void OnDragBegin(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnDragEnd(const PointerEvent& event);

    Engine& engine_;
    ComponentHandle<Component> downReceiver_;
    ComponentHandle<Component> upReceiver_;
    ComponentHandle<Component> clickReceiver_;
    ComponentHandle<Component> dragReceiver_;
    bool dragging_ = false;
    std::vector<Subscription> subscriptions_;
};

}  // namespace engine
