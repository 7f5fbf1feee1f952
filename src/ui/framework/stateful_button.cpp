#include "ui/framework/stateful_button.h"

#include "engine/ui/image.h"
#include "ui/framework/menu_audio_source.h"
#include "ui/framework/pooled_highlight.h"
#include "ui/framework/ui_manager.h"

StatefulButton::~StatefulButton() {
    // The registry holds a plain pointer; a button torn down without its destroy callback (engine
    // teardown) must not stay in it.
    if (registered) UIManager::Instance().UnregisterUI(this);
}

void StatefulButton::OnCreate() {
    engine::Button::OnCreate();
    if (!interfaceIdSet) interfaceId = idPrefix;
    if (!canvasRenderer.Exists()) canvasRenderer = engine::ComponentHandle<engine::Graphic>(TargetGraphic());
    transition = Transition::SpriteSwap;
    // The disabled look is this button's own state, not the toolkit's: the toolkit button stays
    // interactable so that disabled taps still reach the registry.
    spriteState.disabledSprite = nullptr;
    ApplyStateLook();
    UIManager::Instance().RegisterUI(this);
    registered = true;
    toolkitClick = engine::Button::Clicked.Subscribe(engine::Action::Bind(this, &StatefulButton::HandleClick));
}

void StatefulButton::OnDestroy() {
    toolkitClick.End();
    engine::Button::Clicked.Clear();
    DisableHighlight();
    if (registered) UIManager::Instance().UnregisterUI(this);
    registered = false;
}

void StatefulButton::HandleClick() {
    if (checkDelegate && !checkDelegate(*this) && !ignoreTutorial) return;
    UIManager::Instance().NotifyButtonClicked(interfaceId);
    if (state) Clicked.Invoke(*this);
}

void StatefulButton::SetState(bool enabled) {
    state = enabled;
    ApplyStateLook();
}

void StatefulButton::ApplyStateLook() {
    if (engine::Image* image = TargetGraphic()) image->sprite = state ? enabledImage : disabledImage;
    spriteState.pressedSprite = state ? enabledPressedImage : disabledPressedImage;
}

void StatefulButton::SetImages(engine::SpriteRef image, engine::SpriteRef pressedImage) {
    enabledImage = image;
    disabledImage = std::move(image);
    enabledPressedImage = pressedImage;
    disabledPressedImage = std::move(pressedImage);
    ApplyStateLook();
}

void StatefulButton::SetButtonId(const std::string& id) {
    const std::string newId = idPrefix + id;
    interfaceIdSet = true;
    if (newId == interfaceId) return;
    if (registered) UIManager::Instance().UnregisterUI(this);
    interfaceId = newId;
    if (registered) UIManager::Instance().RegisterUI(this);
}

void StatefulButton::LockPressedState(bool locked) {
    if (locked != lockedPressedState) {
        std::swap(enabledImage, enabledPressedImage);
        std::swap(disabledImage, disabledPressedImage);
        ApplyStateLook();
    }
    lockedPressedState = locked;
}

void StatefulButton::OnUpdate(double deltaSeconds) {
    engine::Button::OnUpdate(deltaSeconds);
    UpdatePressedLook();
    if (enableTapAndHold) UpdateTapAndHold(static_cast<float>(deltaSeconds));
}

void StatefulButton::UpdatePressedLook() {
    const bool pressed = lockedPressedState || IsPressed();
    if (pressed && !pressedState) {
        pressedState = true;
        if (engine::RectTransform* content = contentTransform.Get()) content->GetObject().SetLocalPosition(contentOffset);
        if (MenuAudioSource* source = MenuAudioSource::Instance()) {
            const std::shared_ptr<const AudioClipWithVolumeConfig>& sound = state ? enabledSound : disabledSound;
            if (sound != nullptr) source->PlayOneShot(*sound);
        }
    } else if (!pressed && pressedState) {
        pressedState = false;
        if (engine::RectTransform* content = contentTransform.Get()) content->GetObject().SetLocalPosition({});
    }
}

void StatefulButton::UpdateTapAndHold(float deltaSeconds) {
    // Only a real hold repeats: a locked pressed look is no finger on the button.
    if (!IsPressed()) {
        tapHoldState = TapAndHoldState::None;
        return;
    }
    switch (tapHoldState) {
        case TapAndHoldState::None:
            tapAndHoldTimer = initialTapDelay;
            tapHoldState = TapAndHoldState::InitialTapDelay;
            break;
        case TapAndHoldState::InitialTapDelay:
        case TapAndHoldState::HoldDelay:
            tapAndHoldTimer -= deltaSeconds;
            if (tapAndHoldTimer <= 0) {
                // Restarted rather than carried over: a long frame gives one repeat, not several.
                tapAndHoldTimer = holdDelay;
                tapHoldState = TapAndHoldState::HoldDelay;
                HandleClick();
            }
            break;
    }
}

void StatefulButton::EnableHighlight() { TakeHighlight(highlightTemplate, GetObject(), highlightInstance); }

void StatefulButton::DisableHighlight() { ReturnHighlight(highlightInstance); }

engine::Graphic* StatefulButton::Renderer() const { return canvasRenderer.Get(); }

void StatefulButton::SetContentActive(bool active) {
    if (engine::RectTransform* content = contentTransform.Get()) content->GetObject().SetActive(active);
    if (engine::RectTransform* content = staticContentTransform.Get()) content->GetObject().SetActive(active);
}

void StatefulButton::ShowUI() {
    if (engine::Graphic* renderer = Renderer()) renderer->culled = false;
    SetContentActive(true);
    if (engine::Image* image = TargetGraphic()) image->raycastTarget = true;
}

void StatefulButton::HideUI() {
    if (engine::Graphic* renderer = Renderer()) renderer->culled = true;
    SetContentActive(false);
    if (engine::Image* image = TargetGraphic()) image->raycastTarget = false;
}

// A button parked in a pool or under a closed panel keeps its renderer un-culled, yet nobody sees
// it: the tutorial must not point at it and a script must not tap it.
bool StatefulButton::IsVisible() const {
    const engine::Graphic* renderer = Renderer();
    return renderer != nullptr && !renderer->culled && GetObject().ActiveInHierarchy();
}

Vector3 StatefulButton::Position() const {
    const engine::Vec2 position = GetObject().Position();
    return {position.x, position.y, 0};
}
