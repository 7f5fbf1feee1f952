#pragma once
// The mini-game's combo effect as the effects layer starts it: its component on the pooled
// effect object takes the fast flag before it plays.

class IFxLayerComboEffect {
public:
    virtual ~IFxLayerComboEffect() = default;

    virtual void SetFast(bool fast) = 0;
};
