/*
 * Keeps one slot per canvas role: a component claims it on creation and clears it on destruction,
 * and lookups by role read it.
 */
#include "ui/framework/canvas_reference.h"

#include <array>
#include <string>

Logger CanvasReference::logger("CanvasReference");

engine::ComponentHandle<CanvasReference>& CanvasReference::Slot(Type type) {
    // Handles, not pointers: a component of an engine that is gone reads as no component.
    static std::array<engine::ComponentHandle<CanvasReference>, TypeCount> lookup;
    return lookup[static_cast<std::size_t>(type)];
}

std::string_view CanvasReference::TypeName(Type type) {
    switch (type) {
        case Type::MainCanvas:
            return "MainCanvas";
        case Type::DebugCanvas:
            return "DebugCanvas";
    }
    return "";
}

CanvasReference* CanvasReference::GetReference(Type type) { return Slot(type).Get(); }

void CanvasReference::OnCreate() {
    // The role picks the slot both here and in OnDestroy, so it must not change in between.
    engine::ComponentHandle<CanvasReference>& slot = Slot(type);
    if (CanvasReference* other = slot.Get(); other != nullptr && other != this) {
        logger.Error("Multiple Instances of Reference Type: " + std::string(TypeName(type)));
    } else {
        slot = engine::ComponentHandle<CanvasReference>(this);
    }
    // Resolved for a rejected duplicate too, since the rectangle belongs to the component and not
    // to the slot.
    rectTransform = engine::ComponentHandle<engine::RectTransform>(GetComponent<engine::RectTransform>());
    if (!rectTransform.Exists()) logger.Error("Object has no RectTransform assigned!");
}

void CanvasReference::OnDestroy() {
    engine::ComponentHandle<CanvasReference>& slot = Slot(type);
    // A rejected duplicate has another id, so destroying it leaves the first one registered.
    if (slot.Id() == Id()) slot = {};
}
