#pragma once
// What the HUD effects need of the device's local settings: whether the flying credits texts
// are switched on. The local settings implement it and are installed at start; until then (and
// in tests that install nothing) the texts are on.

#include <memory>

class IHudFxSettings {
public:
    virtual ~IHudFxSettings() = default;

    virtual bool TextsOn() const = 0;
};

// The process-wide settings the HUD effects read.
std::shared_ptr<const IHudFxSettings> HudFxSettings();
// Replaces them; null restores the default (texts on).
void SetHudFxSettings(std::shared_ptr<const IHudFxSettings> settings);
