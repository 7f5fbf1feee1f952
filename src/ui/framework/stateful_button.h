#pragma once
// The game's standard button: an enabled and a disabled look (each a normal and a pressed
// sprite), a pressed offset of its content, press sounds, optional repeat clicks while held, and a
// locked pressed look for tab groups. It registers with the UI manager under its interface id
// while it lives, so the tutorial can find, gate and highlight it.
//
//   StatefulButton* buy = object->AddComponent<StatefulButton>();
//   buy->idPrefix = "hangar_buy_ship";
//   buy->enabledImage = ...; buy->disabledImage = ...;
//   buy->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &Hangar::OnBuy));
//   buy->SetState(canAfford);
//
// A click (a tap released on the button, InjectClick, or a hold repeat) first asks the check
// delegate; refused, it is dropped unless `ignoreTutorial` is set. Otherwise the UI manager hears
// of it, and `Clicked` is raised only while the button is enabled: a disabled button's clicks are
// still reported, so the tutorial sees the player tapping it.
//
// The toolkit's own `engine::Button::Clicked` fires for every tap, disabled or not; game code
// listens to this class's `Clicked`, which hides it.

#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/system/geometry.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "foundation/poolable.h"
#include "ui/framework/audio_clip_with_volume_config.h"
#include "ui/framework/i_button.h"

#include <any>
#include <memory>
#include <string>

class StatefulButton : public engine::Button, public IButton {
public:
    enum class TapAndHoldState { None = 0, InitialTapDelay = 1, HoldDelay = 2 };

    ~StatefulButton() override;

    // Editor fields, set by the template's builder before the button is created.
    std::string idPrefix;
    bool ignoreTutorial = false;
    // Culled to hide the button; the target image when none is set.
    engine::ComponentHandle<engine::Graphic> canvasRenderer;
    engine::SpriteRef enabledImage;
    engine::SpriteRef enabledPressedImage;
    engine::SpriteRef disabledImage;
    engine::SpriteRef disabledPressedImage;
    // Shown and hidden with the button; `contentTransform` also moves to `contentOffset` while
    // the button is pressed. Either may be left empty.
    engine::ComponentHandle<engine::RectTransform> staticContentTransform;
    engine::ComponentHandle<engine::RectTransform> contentTransform;
    engine::Vec2 contentOffset;
    std::shared_ptr<const AudioClipWithVolumeConfig> enabledSound;
    std::shared_ptr<const AudioClipWithVolumeConfig> disabledSound;
    // The tutorial's highlight, taken from the object pool; may be null.
    Poolable* highlightTemplate = nullptr;
    bool enableTapAndHold = false;
    float initialTapDelay = 0;
    float holdDelay = 0;

    // Raised with the button for each accepted click while it is enabled.
    engine::Event<StatefulButton&> Clicked;

    // Enabled (true) or disabled: switches the look; raises nothing.
    void SetState(bool enabled);
    bool State() const { return state; }
    // Gives both states the same normal and pressed sprite, then shows the current state.
    void SetImages(engine::SpriteRef image, engine::SpriteRef pressedImage);
    // The interface id becomes `idPrefix` + `id`; the button moves to that id in the registry
    // when it changes.
    void SetButtonId(const std::string& id);
    // True shows the pressed look for good (the selected tab), false restores the normal look.
    void LockPressedState(bool locked);
    bool IsPressedStateLocked() const { return lockedPressedState; }
    // Whatever the owner attached, for its click handler to read back.
    const std::any& Payload() const { return payload; }
    void SetPayLoad(std::any value) { payload = std::move(value); }

    // The pressed look (content offset, press sound) is applied right now.
    bool IsPressedLookApplied() const { return pressedState; }
    TapAndHoldState TapHoldState() const { return tapHoldState; }

    // IButton
    std::string InterfaceId() const override { return interfaceId; }
    void InjectClick() override { HandleClick(); }
    void SetCheckDelegate(ButtonCheckDelegate delegate) override { checkDelegate = std::move(delegate); }
    void EnableHighlight() override;
    void DisableHighlight() override;
    void ShowUI() override;
    void HideUI() override;
    bool IsVisible() const override;
    Vector3 Position() const override;

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void HandleClick();
    void ApplyStateLook();
    void UpdatePressedLook();
    void UpdateTapAndHold(float deltaSeconds);
    void SetContentActive(bool active);
    engine::Graphic* Renderer() const;

    std::string interfaceId;
    bool interfaceIdSet = false;  // SetButtonId came before creation: creation keeps that id
    ButtonCheckDelegate checkDelegate;
    std::any payload;
    engine::ObjectHandle highlightInstance;
    bool state = true;
    bool pressedState = false;
    bool lockedPressedState = false;
    TapAndHoldState tapHoldState = TapAndHoldState::None;
    float tapAndHoldTimer = 0;
    bool registered = false;
    engine::Subscription toolkitClick;
};
