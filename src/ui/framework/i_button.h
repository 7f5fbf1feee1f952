#pragma once
// A registrable element that can be clicked. Every button follows one protocol on a click, real or
// injected: when a check delegate is installed and answers false, the click is dropped entirely;
// otherwise the button calls UIManager::NotifyButtonClicked with its interface id and then raises
// its own click event. The tutorial installs the delegate to let only the expected button act.

#include "ui/framework/i_highlightable_ui.h"

#include <functional>

class IButton;

// True lets the click of the asking button proceed.
using ButtonCheckDelegate = std::function<bool(IButton& button)>;

class IButton : public IHighlightableUI {
public:
    // A click as if the player had tapped the button.
    virtual void InjectClick() = 0;
    // Replaces the delegate asked before every click; an empty one lets every click through.
    virtual void SetCheckDelegate(ButtonCheckDelegate checkDelegate) = 0;
};
