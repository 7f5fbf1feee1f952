#pragma once
// An animated on/off slider switch. A tap, or the start of a drag across it, flips it once; the
// animator's bool "activated" follows the state and animates the knob between the states
// "SliderActivation" and "SliderDeactivation". Owners read State.
//
// The slider stays out of the UI manager: the tutorial gates it only through the delegate set
// with SetTutorialCheckDelegate, and the IButton operations do nothing.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/ui/pointer_handlers.h"
#include "ui/framework/i_button.h"

#include <string>

class SliderToggleButton : public engine::Component,
                           public IButton,
                           public engine::PointerClickHandler,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
public:
    static constexpr const char* ActivatedParameter = "activated";
    static constexpr const char* ActivationState = "SliderActivation";
    static constexpr const char* DeactivationState = "SliderDeactivation";

    // Set by the template's builder; required.
    engine::ComponentHandle<engine::Animator> animator;
    std::string interfaceId;

    // Raised by every SetState, also when the value stays the same and also for the owner's own
    // calls.
    engine::Event<SliderToggleButton&> Toggeled;

    bool State() const { return state; }
    void SetState(bool value);
    void SetTutorialCheckDelegate(ButtonCheckDelegate delegate) { tutorialCheckDelegate = std::move(delegate); }
    bool IsDragging() const { return isDragging; }

    // IButton: the slider takes no part in the registry's protocol.
    std::string InterfaceId() const override { return interfaceId; }
    void InjectClick() override {}
    void SetCheckDelegate(ButtonCheckDelegate) override {}
    void EnableHighlight() override {}
    void DisableHighlight() override {}
    void ShowUI() override {}
    void HideUI() override {}
    bool IsVisible() const override { return false; }
    Vector3 Position() const override { return {}; }

    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override {}
    void OnEndDrag(const engine::PointerEvent& event) override { isDragging = false; }

protected:
    // Shows the switch in its end position without animating.
    void OnEnable() override;

private:
    bool TutorialAllows();

    ButtonCheckDelegate tutorialCheckDelegate;
    bool isDragging = false;
    bool state = false;
};
