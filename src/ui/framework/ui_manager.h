#pragma once
// The registry of on-screen elements by interface id. Elements register when they are made (and
// again when their id changes) and unregister when they go; several live elements may share an
// id (a button repeated in pooled list entries), and every query treats them as one group, in
// the order they registered.
//
//   UIManager::Instance().RegisterUI(this);                    // in the element's OnCreate
//   if (UIManager::Instance().IsVisible("hangar_buy_ship")) ...
//   Vector3 target;
//   if (UIManager::Instance().GetPosition("hud_credits", target)) ...
//
// The registry holds plain pointers: an element must unregister before it is destroyed.
// Main thread only.

#include "engine/core/event.h"
#include "foundation/logger.h"
#include "ui/framework/i_button.h"
#include "ui/framework/i_highlightable_ui.h"

#include <map>
#include <string>
#include <vector>

class UIManager {
public:
    // The process-wide registry, made on first use.
    static UIManager& Instance();

    // Files the element under its interface id; registering it twice logs an error and changes
    // nothing.
    void RegisterUI(IHighlightableUI* object);
    // Takes the element out of its id's group; an id never registered logs a warning. Raises
    // UIUnregistered, and ButtonUnregistered for a StatefulButton only.
    void UnregisterUI(IHighlightableUI* object);

    // Whether some element is registered under the id.
    bool IsRegistered(const std::string& id) const;
    // Whether some element under the id reports itself visible.
    bool IsVisible(const std::string& id) const;
    // The position of the first visible element under the id, and true; false and the zero
    // vector when none is visible.
    bool GetPosition(const std::string& id, Vector3& position) const;
    // New lists, in registration order; empty for an id never registered.
    std::vector<IHighlightableUI*> GetUIObjects(const std::string& id) const;
    std::vector<IButton*> GetButtons() const;
    std::vector<IButton*> GetButtons(const std::string& id) const;

    // A button's click passed its check.
    void NotifyButtonClicked(const std::string& id);

    engine::Event<IHighlightableUI*> UIRegistered;
    engine::Event<IHighlightableUI*> UIUnregistered;
    engine::Event<IButton*> ButtonRegistered;
    engine::Event<IButton*> ButtonUnregistered;
    engine::Event<const std::string&> ButtonClicked;

private:
    static Logger logger;

    // An id's list stays once made, also when it becomes empty.
    std::map<std::string, std::vector<IHighlightableUI*>> uiObjects;
};
