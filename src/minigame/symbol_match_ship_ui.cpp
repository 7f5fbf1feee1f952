#include "minigame/symbol_match_ship_ui.h"

void SymbolMatchShipUI::SetChargeShown(bool shown) {
    if (engine::Object* charge = chargeUI.Get()) charge->SetActive(shown);
}

void SymbolMatchShipUI::Reset() {
    if (engine::Animator* animator = chargeAnimator.Get()) animator->SetTrigger("reset");
    SetChargeShown(false);
}

void SymbolMatchShipUI::IncreaseCharge() {
    if (engine::Animator* animator = chargeAnimator.Get()) animator->SetTrigger("increase");
    SetChargeShown(true);
}

void SymbolMatchShipUI::Shoot() {
    if (engine::Animator* animator = chargeAnimator.Get()) animator->SetTrigger("reset");
    SetChargeShown(false);
    if (engine::Animator* animator = shootAnimator.Get()) animator->SetTrigger("shoot");
}
