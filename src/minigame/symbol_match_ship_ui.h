#pragma once
// The player's ship: charges with each correct tap, shoots at a finished code, and loses its
// charge at a new enemy or a wrong tap.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object_handle.h"

class SymbolMatchShipUI : public engine::Component {
public:
    // Set by the template.
    engine::ComponentHandle<engine::Animator> chargeAnimator;
    engine::ObjectHandle chargeUI;
    engine::ComponentHandle<engine::Animator> shootAnimator;

    void Reset();
    void IncreaseCharge();
    void Shoot();

protected:
    void OnCreate() override { SetChargeShown(false); }

private:
    void SetChargeShown(bool shown);
    void SetChargeTrigger(const char* trigger, const char* superseded);
};
