/*
 * Turns pointer events and the interactable switches into a sprite override on the target image.
 * The pointer handlers record whether a press is held, and ApplyState derives the look afresh from
 * the current state. Clicks take a separate path and raise Clicked if the button is interactable
 * at that moment.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Button::OnCreate() {
    RectTransform::Ensure(GetObject());
    if (!targetGraphic_.Exists()) targetGraphic_ = ComponentHandle<Image>(GetComponent<Image>());
    ApplyState();
}

void Button::SetTargetGraphic(Image* image) {
    // ApplyState touches only the current target, so the old image would otherwise keep its
    // pressed or disabled sprite.
    if (Image* old = targetGraphic_.Get(); old != nullptr && old != image) old->overrideSprite = nullptr;
    targetGraphic_ = ComponentHandle<Image>(image);
    ApplyState();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyState();
}

bool Button::IsInteractable() const { return interactable_ && GroupsAllowInteraction(GetObject()); }

bool Button::IsPressed() const {
    if (!pointerDown_ || !IsActiveAndEnabled()) return false;
    const RectTransform* rect = GetObject().GetComponent<RectTransform>();
    return rect != nullptr && rect->ContainsScreenPoint(GetEngine().GetInput().PointerPosition());
}

void Button::OnPointerDown(const PointerEvent&) {
    pointerDown_ = true;
    ApplyState();
}

void Button::OnPointerUp(const PointerEvent&) {
    pointerDown_ = false;
    ApplyState();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Clicked.Invoke();
}

// Canvas groups and the pointer position can change without any call to the button, so the look is
// worked out again on each update.
void Button::OnUpdate(double) { ApplyState(); }

void Button::OnDisable() {
    // Forgets the press, so a button enabled again does not show as pressed until a new pointer
    // down.
    pointerDown_ = false;
    ApplyState();
}

void Button::ApplyState() {
    Image* image = targetGraphic_.Get();
    if (image == nullptr || transition != Transition::SpriteSwap) return;
    // The order of the cases sets the priority: a button that is held down but not interactable
    // shows the disabled sprite.
    if (!IsActiveAndEnabled()) {
        image->overrideSprite = nullptr;
    } else if (!IsInteractable()) {
        image->overrideSprite = spriteState.disabledSprite;
    } else if (IsPressed()) {
        image->overrideSprite = spriteState.pressedSprite;
    } else {
        image->overrideSprite = nullptr;
    }
}

}  // namespace engine
