/*
 * Clicks and owners both change the switch through SetState; a click then raises the event too.
 */
#include "ui/framework/toggle_button.h"

void ToggleButton::SetState(bool value) {
    // The field starts as false, so the SetState(true) in OnCreate gets past this check and sets
    // both contents.
    if (value == state) return;
    state = value;
    if (engine::Object* on = OnContent.Get()) on->SetActive(state);
    if (engine::Object* off = OffContent.Get()) off->SetActive(!state);
}

void ToggleButton::OnStart() {
    if (StatefulButton* target = button.Get()) {
        buttonClicks = target->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &ToggleButton::OnButtonClicked));
    }
}

void ToggleButton::OnButtonClicked(StatefulButton&) {
    SetState(!state);
    Toggeled.Invoke(*this);
}
