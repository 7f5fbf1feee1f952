/*
 * Stands in for a highlightable UI element: an operation called on it appends a word to a journal
 * and, where it changes state, sets the matching flag. The object's lifetime is its registration
 * with the UIManager singleton.
 */
#pragma once
// An element that writes down what the tutorial does to it, registered under its id while it
// lives.

#include "ui/framework/ui_manager.h"

#include <string>
#include <vector>

class RecordingElement final : public IHighlightableUI {
public:
    // Registers in the body, when all members are initialised: a recorded tutorial state can reach
    // the element during registration, and those calls must land in `calls`.
    explicit RecordingElement(std::string id) : id(std::move(id)) { UIManager::Instance().RegisterUI(this); }
    ~RecordingElement() override { UIManager::Instance().UnregisterUI(this); }
    // A copy would never have registered itself, yet its destructor would still unregister.
    RecordingElement(const RecordingElement&) = delete;
    RecordingElement& operator=(const RecordingElement&) = delete;

    std::string InterfaceId() const override { return id; }
    void EnableHighlight() override { calls.push_back("highlight"); highlighted = true; }
    void DisableHighlight() override { calls.push_back("unhighlight"); highlighted = false; }
    void ShowUI() override { calls.push_back("show"); visible = true; }
    void HideUI() override { calls.push_back("hide"); visible = false; }
    bool IsVisible() const override { return visible; }
    Vector3 Position() const override { return {}; }

    std::string id;
    std::vector<std::string> calls;
    bool visible = true;
    bool highlighted = false;
};
