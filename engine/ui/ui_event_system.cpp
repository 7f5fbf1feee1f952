/*
 * Routes pointer input to UI components over the course of a gesture. The press raycasts and fixes
 * a receiver for each kind of event by searching upwards from the top graphic. Up and drag events
 * then go to those stored handles wherever the pointer has moved, and only a click raycasts again.
 * Deliveries go through Live, which drops the event when the component is gone or disabled.
 */
#include "engine/ui/ui_event_system.h"

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {

namespace {

// The first active, enabled component implementing `Handler` on the object or above it.
template <class Handler>
Component* FindReceiver(Object* from) {
    for (Object* at = from; at != nullptr; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            // The nearest object wins: a label without a click handler passes the search on to the
            // button that holds it.
            if (component->IsActiveAndEnabled() && !component->IsDestroyed() && dynamic_cast<Handler*>(component.get()) != nullptr) {
                return component.get();
            }
        }
    }
    return nullptr;
}

// The receiver, when it still lives and still takes events.
template <class Handler>
Handler* Live(const ComponentHandle<Component>& handle) {
    Component* component = handle.Get();
    if (component == nullptr || !component->IsActiveAndEnabled()) return nullptr;
    // The interface asked for here may differ from the one the handle was found by, so the cast
    // can give null for a living component.
    return dynamic_cast<Handler*>(component);
}

}  // namespace

UiEventSystem::UiEventSystem(Engine& engine) : engine_(engine) {
    Input& input = engine.GetInput();
    // The delegates are bound to `this`, so the object must stay at one address while the
    // subscriptions last.
    subscriptions_.push_back(input.PointerDown.Subscribe(Delegate<void(const PointerEvent&)>::Bind(this, &UiEventSystem::OnPointerDown)));
    subscriptions_.push_back(input.PointerUp.Subscribe(Delegate<void(const PointerEvent&)>::Bind(this, &UiEventSystem::OnPointerUp)));
    subscriptions_.push_back(input.Click.Subscribe(Delegate<void(const PointerEvent&)>::Bind(this, &UiEventSystem::OnClick)));
    subscriptions_.push_back(input.DragBegin.Subscribe(Delegate<void(const PointerEvent&)>::Bind(this, &UiEventSystem::OnDragBegin)));
    subscriptions_.push_back(input.Drag.Subscribe(Delegate<void(const PointerEvent&)>::Bind(this, &UiEventSystem::OnDrag)));
    subscriptions_.push_back(input.DragEnd.Subscribe(Delegate<void(const PointerEvent&)>::Bind(this, &UiEventSystem::OnDragEnd)));
}

void UiEventSystem::OnPointerDown(const PointerEvent& event) {
    Graphic* hit = RaycastTop(engine_.GetWorld(), event.position);
    Object* target = hit != nullptr ? &hit->GetObject() : nullptr;
    // The four searches are independent: one press can give its click to a button and its drag to
    // a list further up. They all finish before the handler below runs, so changes it makes to the
    // tree do not redirect the rest of the gesture.
    downReceiver_ = ComponentHandle<Component>(FindReceiver<PointerDownHandler>(target));
    upReceiver_ = ComponentHandle<Component>(FindReceiver<PointerUpHandler>(target));
    clickReceiver_ = ComponentHandle<Component>(FindReceiver<PointerClickHandler>(target));
    dragReceiver_ = ComponentHandle<Component>(FindReceiver<DragHandler>(target));
    dragging_ = false;
    if (auto* receiver = Live<PointerDownHandler>(downReceiver_)) receiver->OnPointerDown(event);
}

void UiEventSystem::OnPointerUp(const PointerEvent& event) {
    if (auto* receiver = Live<PointerUpHandler>(upReceiver_)) receiver->OnPointerUp(event);
    // The click and drag handles are left alone here, because OnClick and OnDragEnd still use
    // them.
    downReceiver_ = {};
    upReceiver_ = {};
}

void UiEventSystem::OnClick(const PointerEvent& event) {
    // The input raises the click after the release: the receiver must be the one under the
    // pointer now as well as the one it went down on.
    const ComponentHandle<Component> pressed = std::exchange(clickReceiver_, {});
    Graphic* hit = RaycastTop(engine_.GetWorld(), event.position);
    Component* under = FindReceiver<PointerClickHandler>(hit != nullptr ? &hit->GetObject() : nullptr);
    // Receivers are compared, not graphics: pressing a button's icon and releasing over its label
    // still counts as a click.
    if (under == nullptr || under->Id() != pressed.Id()) return;
    if (auto* receiver = Live<PointerClickHandler>(pressed)) receiver->OnPointerClick(event);
}

void UiEventSystem::OnDragBegin(const PointerEvent& event) {
    dragging_ = true;
    // A press that turns into a drag can no longer end as a click.
    clickReceiver_ = {};
    // The receiver was chosen as a DragHandler, so a component that implements only
    // BeginDragHandler is not told.
    if (auto* receiver = Live<BeginDragHandler>(dragReceiver_)) receiver->OnBeginDrag(event);
}

void UiEventSystem::OnDrag(const PointerEvent& event) {
    if (!dragging_) return;
    if (auto* receiver = Live<DragHandler>(dragReceiver_)) receiver->OnDrag(event);
}

void UiEventSystem::OnDragEnd(const PointerEvent& event) {
    if (!dragging_) return;
    dragging_ = false;
    if (auto* receiver = Live<EndDragHandler>(dragReceiver_)) receiver->OnEndDrag(event);
    dragReceiver_ = {};
}

}  // namespace engine
