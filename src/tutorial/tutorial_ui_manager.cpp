/*
 * Keeps the button block and the per-id element states, and applies them to what the UI registry
 * knows now and to what registers later. Buttons get a check that asks back here, while elements
 * are told their state directly. The operations on elements record first and then call the
 * elements present under the id; onUIRegistered replays the record for newcomers.
 */
#include "tutorial/tutorial_ui_manager.h"

#include "ui/framework/ui_manager.h"

TutorialUIManager& TutorialUIManager::Instance() {
    static TutorialUIManager manager;
    return manager;
}

// Buttons that already exist are gated by the loop, later ones through the subscription. Existing
// elements need no pass, as no state is recorded yet.
TutorialUIManager::TutorialUIManager() {
    UIManager& registry = UIManager::Instance();
    for (IButton* button : registry.GetButtons()) onButtonRegistered(button);
    uiRegistered = registry.UIRegistered.Subscribe(
        engine::Delegate<void(IHighlightableUI*)>::Bind(this, &TutorialUIManager::onUIRegistered));
    buttonRegistered = registry.ButtonRegistered.Subscribe(
        engine::Delegate<void(IButton*)>::Bind(this, &TutorialUIManager::onButtonRegistered));
}

void TutorialUIManager::Reset() {
    // Only the records are cleared; elements already hidden or highlighted are not called here.
    blockButtons = false;
    allowedButtons.clear();
    uiStates.clear();
}

void TutorialUIManager::BlockButtons() {
    blockButtons = true;
    allowedButtons.clear();
}

void TutorialUIManager::AllowButton(const std::string& id) { allowedButtons.insert(id); }

void TutorialUIManager::UnblockButtons() { blockButtons = false; }

const TutorialUIManager::UIState* TutorialUIManager::RecordedState(const std::string& id) const {
    const auto found = uiStates.find(id);
    return found != uiStates.end() ? &found->second : nullptr;
}

std::vector<std::string> TutorialUIManager::HighlightedIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, state] : uiStates) {
        if (state.highlighted) ids.push_back(id);
    }
    return ids;
}

// Creates a missing record as visible and not highlighted, so highlighting a new id also records
// it as visible.
TutorialUIManager::UIState& TutorialUIManager::StateOf(const std::string& id) { return uiStates[id]; }

void TutorialUIManager::HideUI(const std::string& id) {
    StateOf(id).visible = false;
    for (IHighlightableUI* object : UIManager::Instance().GetUIObjects(id)) object->HideUI();
}

void TutorialUIManager::ShowUI(const std::string& id) {
    StateOf(id).visible = true;
    for (IHighlightableUI* object : UIManager::Instance().GetUIObjects(id)) object->ShowUI();
}

void TutorialUIManager::HighlightUI(const std::string& id) {
    StateOf(id).highlighted = true;
    for (IHighlightableUI* object : UIManager::Instance().GetUIObjects(id)) object->EnableHighlight();
}

void TutorialUIManager::UnhighlightUI(const std::string& id) {
    StateOf(id).highlighted = false;
    for (IHighlightableUI* object : UIManager::Instance().GetUIObjects(id)) object->DisableHighlight();
}

bool TutorialUIManager::checkButtons(IButton& button) const {
    if (!blockButtons) return true;
    return allowedButtons.contains(button.InterfaceId());
}

void TutorialUIManager::onButtonRegistered(IButton* button) {
    if (button == nullptr) return;
    // The check reads the block when the button asks, so blocking and unblocking need not visit
    // the buttons.
    button->SetCheckDelegate([this](IButton& asking) { return checkButtons(asking); });
}

void TutorialUIManager::onUIRegistered(IHighlightableUI* object) {
    if (object == nullptr || uiStates.empty()) return;
    const auto found = uiStates.find(object->InterfaceId());
    if (found == uiStates.end()) return;
    // Both halves are applied, defaults included: after HighlightUI("upgrade_1") alone, a newcomer
    // gets ShowUI and then EnableHighlight.
    if (found->second.visible) {
        object->ShowUI();
    } else {
        object->HideUI();
    }
    if (found->second.highlighted) {
        object->EnableHighlight();
    } else {
        object->DisableHighlight();
    }
}
