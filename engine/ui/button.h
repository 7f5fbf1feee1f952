#pragma once
// A tappable control: raises `Clicked` when tapped while interactable (its own switch and every
// canvas group above it). With sprite swapping, its target image shows the pressed sprite while
// a press that began on the button is held over it, and the disabled sprite while it is not
// interactable; otherwise the image's own sprite. A missing state sprite leaves the image's own.
//
//   Button* button = object->AddComponent<Button>();
//   button->transition = Button::Transition::SpriteSwap;
//   button->spriteState = {.pressedSprite = pressed, .disabledSprite = greyed};
//   button->Clicked.Add(Action::Bind(this, &Screen::OnOk));

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/sprite.h"

namespace engine {

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    enum class Transition { None, SpriteSwap };
    struct SpriteState {
        SpriteRef pressedSprite;
        SpriteRef disabledSprite;
    };

    Transition transition = Transition::SpriteSwap;
    SpriteState spriteState;

    Event<> Clicked;

    // The image whose sprite is swapped; the image on the button's own object when none is set
    // before the button is created.
    Image* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Image* image);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Own switch and canvas groups together.
    bool IsInteractable() const;
    // A press that began on the button is held over it.
    bool IsPressed() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDisable() override;

private:
    void ApplyState();

    ComponentHandle<Image> targetGraphic_;
    bool interactable_ = true;
    bool pointerDown_ = false;
};

}  // namespace engine
