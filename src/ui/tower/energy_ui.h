#pragma once
// The energy counter of the HUD: the points left out of the most, and while a point is still
// regenerating the time until the next one.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "ui/framework/localizable_text.h"

class EnergyUI final : public engine::Component {
public:
    static constexpr int MaxShownEnergy = 5;

    // Set by the template's builder.
    engine::ComponentHandle<LocalizableText> amount;    // two numbers: energy, then the most
    engine::ComponentHandle<LocalizableText> timeLeft;  // hidden while energy is full

protected:
    void OnStart() override { Refresh(); }
    void OnUpdate(double) override { Refresh(); }

private:
    void Refresh();

    int shownEnergy = -1;
    std::string shownTime;
};
