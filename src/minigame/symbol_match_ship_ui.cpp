#include "minigame/symbol_match_ship_ui.h"

void SymbolMatchShipUI::SetChargeShown(bool shown) {
    if (engine::Object* charge = chargeUI.Get()) charge->SetActive(shown);
}

// A trigger set while the charge was hidden stays pending; the newer one must win over it.
void SymbolMatchShipUI::SetChargeTrigger(const char* trigger, const char* superseded) {
    if (engine::Animator* animator = chargeAnimator.Get()) {
        animator->ResetTrigger(superseded);
        animator->SetTrigger(trigger);
    }
}

void SymbolMatchShipUI::Reset() {
    SetChargeTrigger("reset", "increase");
    SetChargeShown(false);
}

void SymbolMatchShipUI::IncreaseCharge() {
    SetChargeTrigger("increase", "reset");
    SetChargeShown(true);
}

void SymbolMatchShipUI::Shoot() {
    SetChargeTrigger("reset", "increase");
    SetChargeShown(false);
    if (engine::Animator* animator = shootAnimator.Get()) animator->SetTrigger("shoot");
}
