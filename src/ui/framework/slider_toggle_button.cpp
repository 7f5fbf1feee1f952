/*
 * Flips a stored bool on a tap or at the start of a drag, if the tutorial delegate agrees, and
 * passes it to the animator and the listeners.
 */
#include "ui/framework/slider_toggle_button.h"

void SliderToggleButton::OnEnable() {
    engine::Animator* knob = animator.Get();
    if (knob == nullptr) return;
    knob->SetBool(ActivatedParameter, state);
    knob->Play(state ? ActivationState : DeactivationState, 1);
}

void SliderToggleButton::SetState(bool value) {
    state = value;
    if (engine::Animator* knob = animator.Get()) knob->SetBool(ActivatedParameter, state);
    Toggeled.Invoke(*this);
}

bool SliderToggleButton::TutorialAllows() { return !tutorialCheckDelegate || tutorialCheckDelegate(*this); }

void SliderToggleButton::OnPointerClick(const engine::PointerEvent&) {
    // The drag's start has already had its flip; a click arriving before OnEndDrag would undo it.
    if (isDragging) return;
    if (TutorialAllows()) SetState(!state);
}

void SliderToggleButton::OnBeginDrag(const engine::PointerEvent&) {
    isDragging = true;
    if (TutorialAllows()) SetState(!state);
}
