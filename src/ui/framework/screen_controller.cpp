/*
 * Keeps one registered controller for each screen type other than None, in static slots that
 * GetByType reads. Creation claims the slot of the controller's Type, and destruction frees it.
 */
#include "ui/framework/screen_controller.h"

#include "engine/core/world.h"

ScreenController* ScreenController::tutorialInstance = nullptr;
ScreenController* ScreenController::uiFxInstance = nullptr;
ScreenController* ScreenController::menuInstance = nullptr;

ScreenController::~ScreenController() {
    // A controller torn down without its destroy callback (engine teardown) must not stay in its slot.
    Unregister();
}

// Returning the slot's address lets lookup, registration and removal share one mapping. None has
// no slot, so callers must check for null before dereferencing.
ScreenController** ScreenController::SlotOf(ScreenType type) {
    switch (type) {
        case ScreenType::Tutorial: return &tutorialInstance;
        case ScreenType::UI_FX: return &uiFxInstance;
        case ScreenType::Menu: return &menuInstance;
        case ScreenType::None: return nullptr;
    }
    return nullptr;
}

ScreenController* ScreenController::GetByType(ScreenType type) {
    ScreenController** slot = SlotOf(type);
    return slot != nullptr ? *slot : nullptr;
}

void ScreenController::OnCreate() {
    ScreenController** slot = SlotOf(Type);
    if (slot == nullptr) return;
    // The first controller keeps the slot, and a second one of the same type destroys its own
    // object without registering.
    if (*slot != nullptr && *slot != this) {
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    *slot = this;
}

void ScreenController::OnDestroy() { Unregister(); }

void ScreenController::Unregister() {
    ScreenController** slot = SlotOf(Type);
    // Only the holder may empty the slot; otherwise a destroyed duplicate would unregister the
    // live controller. Running twice, from OnDestroy and then the destructor, is harmless. Type
    // must not change while registered, or the wrong slot is checked.
    if (slot != nullptr && *slot == this) *slot = nullptr;
}
