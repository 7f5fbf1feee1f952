#pragma once
// A flying credits text as the HUD effects layer starts it: the component on a pooled flying-text
// object that shows the amount and plays its rise, returning itself to the pool when done. The
// tower's flying text implements it.

#include <string>

class IHudFlyingText {
public:
    virtual ~IHudFlyingText() = default;

    virtual void PlayAnim(const std::string& text) = 0;
};
