#pragma once
// The switches a debug build's cheats may set for the game to read. Main thread only.

class CheatState {
public:
    static CheatState& Instance();

    float FastModeFactor() const { return fastModeFator; }
    void SetFastModeFactor(float factor) { fastModeFator = factor; }

    bool ZeroUpgradeCost = false;
    bool ShorterChestTime = false;

private:
    float fastModeFator = 1;
};
