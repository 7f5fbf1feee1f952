#pragma once
// An on/off switch driven by a stateful button: each accepted click of the button flips it and
// raises `Toggeled`; the on content shows while it is on, the off content while it is off.
// Owners set the starting state with SetState, which raises nothing, before they subscribe.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "ui/framework/stateful_button.h"

class ToggleButton : public engine::Component {
public:
    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> button;
    engine::ObjectHandle OnContent;
    engine::ObjectHandle OffContent;

    // Raised after a click has flipped the state.
    engine::Event<ToggleButton&> Toggeled;

    bool State() const { return state; }
    // Changes the state and the shown content when the value differs; raises nothing.
    void SetState(bool value);

protected:
    void OnCreate() override { SetState(true); }
    void OnStart() override;
    void OnDestroy() override { buttonClicks.End(); }

private:
    void OnButtonClicked(StatefulButton& clicked);

    bool state = false;
    engine::Subscription buttonClicks;
};
