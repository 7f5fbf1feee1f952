/*
 * Keeps a map from interface id to the elements registered under it and raises events as they come
 * and go. Registering and unregistering both ask the element for its id at that moment, and the
 * queries then read the list stored under an id. NotifyButtonClicked touches no list and just
 * passes the id on to the listeners of ButtonClicked.
 */
#include "ui/framework/ui_manager.h"

#include "ui/framework/stateful_button.h"

#include <algorithm>

Logger UIManager::logger("UIManager");

UIManager& UIManager::Instance() {
    static UIManager manager;
    return manager;
}

void UIManager::RegisterUI(IHighlightableUI* object) {
    if (object == nullptr) return;
    // UnregisterUI asks for the id again, so an element whose id changes must unregister while it
    // still reports the old one. Otherwise its pointer would stay in the old list.
    const std::string id = object->InterfaceId();
    logger.Debug("Registering UI Object with Id: " + id);
    std::vector<IHighlightableUI*>& objects = uiObjects[id];
    if (std::find(objects.begin(), objects.end(), object) != objects.end()) {
        logger.Error("Trying to add UI Object twice: " + id);
        return;
    }
    // Stored before the events are raised, so a handler that queries the registry already finds
    // the element.
    objects.push_back(object);
    UIRegistered.Invoke(object);
    if (auto* button = dynamic_cast<IButton*>(object)) ButtonRegistered.Invoke(button);
}

void UIManager::UnregisterUI(IHighlightableUI* object) {
    if (object == nullptr) return;
    const std::string id = object->InterfaceId();
    const auto found = uiObjects.find(id);
    if (found == uiObjects.end()) {
        logger.Warn("Trying to remove unknown UI Object: " + id);
        return;
    }
    // Removal comes before the events, so handlers no longer find the element. The list may now be
    // empty while its map entry remains, which is why IsRegistered also checks for an empty list.
    std::erase(found->second, object);
    UIUnregistered.Invoke(object);
    if (auto* button = dynamic_cast<StatefulButton*>(object)) ButtonUnregistered.Invoke(button);
}

bool UIManager::IsRegistered(const std::string& id) const {
    const auto found = uiObjects.find(id);
    return found != uiObjects.end() && !found->second.empty();
}

bool UIManager::IsVisible(const std::string& id) const {
    const auto found = uiObjects.find(id);
    if (found == uiObjects.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [](const IHighlightableUI* object) { return object->IsVisible(); });
}

bool UIManager::GetPosition(const std::string& id, Vector3& position) const {
    // Reset first, so both ways of returning false leave the zero vector and not the caller's old
    // value.
    position = Vector3{};
    const auto found = uiObjects.find(id);
    if (found == uiObjects.end()) return false;
    for (const IHighlightableUI* object : found->second) {
        if (!object->IsVisible()) continue;
        position = object->Position();
        return true;
    }
    return false;
}

std::vector<IHighlightableUI*> UIManager::GetUIObjects(const std::string& id) const {
    const auto found = uiObjects.find(id);
    if (found == uiObjects.end()) return {};
    return found->second;
}

std::vector<IButton*> UIManager::GetButtons() const {
    std::vector<IButton*> buttons;
    // The map is sorted by id, so the buttons come grouped by id in string order, and in
    // registration order only within one id.
    for (const auto& [id, objects] : uiObjects) {
        for (IHighlightableUI* object : objects) {
            if (auto* button = dynamic_cast<IButton*>(object)) buttons.push_back(button);
        }
    }
    return buttons;
}

std::vector<IButton*> UIManager::GetButtons(const std::string& id) const {
    std::vector<IButton*> buttons;
    // GetUIObjects returns a copy of the list, which lives until the loop ends.
    for (IHighlightableUI* object : GetUIObjects(id)) {
        if (auto* button = dynamic_cast<IButton*>(object)) buttons.push_back(button);
    }
    return buttons;
}

void UIManager::NotifyButtonClicked(const std::string& id) { ButtonClicked.Invoke(id); }
