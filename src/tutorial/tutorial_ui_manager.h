#pragma once
// What a running tutorial step lets the player touch and see. Buttons check it before they act:
// while buttons are blocked only the allowed interface ids work. Shown, hidden and highlighted
// states are kept per interface id and given to every element that registers under that id
// later (a new screen, a pooled entry, a ship flying in, the next scene), until `Reset`.
//
//   TutorialUIManager& ui = TutorialUIManager::Instance();   // made early: every later button is gated
//   ui.BlockButtons();
//   ui.AllowButton("upgrade_1");
//   ui.HighlightUI("upgrade_1");
//
// Main thread only.

#include "engine/core/subscription.h"
#include "game/tutorial_services.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class IButton;
class IHighlightableUI;

class TutorialUIManager final : public ITutorialUIState {
public:
    struct UIState {
        bool visible = true;
        bool highlighted = false;
    };

    // The one object, made on first use; it gates every button registered then and later.
    static TutorialUIManager& Instance();

    // Every button works again and no recorded state is applied any more.
    void Reset() override;
    // Blocks every button and forgets the allowed ids.
    void BlockButtons();
    void AllowButton(const std::string& id);
    // Lifts the block; the allowed ids stay, so a later block without new ids blocks everything.
    void UnblockButtons();

    void HideUI(const std::string& id);
    void ShowUI(const std::string& id);
    void HighlightUI(const std::string& id);
    void UnhighlightUI(const std::string& id);

    bool ButtonsBlocked() const { return blockButtons; }
    const std::set<std::string>& AllowedButtons() const { return allowedButtons; }
    // The recorded state of an id, or null when no operation touched it since the last reset.
    const UIState* RecordedState(const std::string& id) const;
    // The ids highlighted now, in id order.
    std::vector<std::string> HighlightedIds() const;

private:
    TutorialUIManager();

    bool checkButtons(IButton& button) const;
    void onUIRegistered(IHighlightableUI* object);
    void onButtonRegistered(IButton* button);
    UIState& StateOf(const std::string& id);

    bool blockButtons = false;
    std::set<std::string> allowedButtons;
    std::map<std::string, UIState> uiStates;
    engine::Subscription uiRegistered;
    engine::Subscription buttonRegistered;
};
