/*
 * Keeps a UIManager registration in step with the element's life: made on creation, renewed when
 * the id changes, dropped at the end. The `registered` flag lets the destroy callback and the
 * destructor both ask for removal.
 */
#include "ui/framework/highlightable_ui.h"

#include "ui/framework/ui_manager.h"

HighlightableUI::~HighlightableUI() {
    // The registry holds a plain pointer; an element released without its destroy callback must
    // not stay in it.
    Unregister();
}

void HighlightableUI::OnCreate() { Register(); }

void HighlightableUI::OnUpdate(double) {
    if (registered && interfaceId != registeredId) {
        Unregister();
        Register();
    }
}

void HighlightableUI::OnDestroy() { Unregister(); }

void HighlightableUI::Register() {
    registeredId = interfaceId;
    registered = true;
    UIManager::Instance().RegisterUI(this);
}

void HighlightableUI::Unregister() {
    if (!registered) return;
    UIManager::Instance().UnregisterUI(this);
    // Cleared only after the removal, since InterfaceId() answers `registeredId` while this is
    // set. With the id changed from "a" to "b", clearing it first would answer "b" while the entry
    // is filed under "a".
    registered = false;
}

void HighlightableUI::ShowUI() {
    if (engine::Object* object = container.Get()) object->SetActive(true);
}

void HighlightableUI::HideUI() {
    if (engine::Object* object = container.Get()) object->SetActive(false);
}

bool HighlightableUI::IsVisible() const {
    const engine::Object* object = container.Get();
    return object != nullptr && object->ActiveSelf();
}

Vector3 HighlightableUI::Position() const {
    const engine::Vec2 position = GetObject().Position();
    return {position.x, position.y, 0};
}
