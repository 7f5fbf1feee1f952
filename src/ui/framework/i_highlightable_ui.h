#pragma once
// An on-screen element that others find by its interface id through the UI manager rather than by
// holding it: the tutorial shows, hides and highlights it, the HUD effects fly to its position,
// and stored conditions ask whether it is there and visible.

#include "ui/framework/vector3_easing.h"

#include <string>

class IHighlightableUI {
public:
    virtual ~IHighlightableUI() = default;

    // The empty string when none was set.
    virtual std::string InterfaceId() const = 0;
    virtual void EnableHighlight() = 0;
    virtual void DisableHighlight() = 0;
    virtual void ShowUI() = 0;
    virtual void HideUI() = 0;
    virtual bool IsVisible() const = 0;
    // In world units; z is 0 for elements of the flat UI.
    virtual Vector3 Position() const = 0;
};
