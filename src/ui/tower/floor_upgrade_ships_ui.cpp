/*
 * Passes show, hide and refresh on to the ship entries and relays their clicks; UpdateUI has to
 * run before OnShow, because it gives each entry its balancing, floor and slot.
 */
#include "ui/tower/floor_upgrade_ships_ui.h"

void FloorUpgradeShipsUI::UpdateUI() {
    for (std::size_t i = 0; i < shipUi.size(); ++i) {
        FloorUpgradeShipEntryUI* entry = shipUi[i].Get();
        if (entry == nullptr) continue;
        // The position in shipUi is the slot index, so a missing entry is skipped without shifting
        // the ones after it.
        entry->SetBalancing(balancing, floorId, static_cast<std::int32_t>(i));
        entry->UpdateUI();
    }
}

void FloorUpgradeShipsUI::OnShow() {
    for (const engine::ComponentHandle<FloorUpgradeShipEntryUI>& handle : shipUi) {
        FloorUpgradeShipEntryUI* entry = handle.Get();
        if (entry == nullptr) continue;
        entry->OnShow();
        entry->CrewClicked.Add(engine::Delegate<void(int, int)>::Bind(this, &FloorUpgradeShipsUI::onCrew));
        entry->BuyShipClicked.Add(engine::Delegate<void(int)>::Bind(this, &FloorUpgradeShipsUI::onBuy));
    }
}

// Mirrors OnShow, so that a list shown again relays each click once.
void FloorUpgradeShipsUI::OnHide() {
    for (const engine::ComponentHandle<FloorUpgradeShipEntryUI>& handle : shipUi) {
        FloorUpgradeShipEntryUI* entry = handle.Get();
        if (entry == nullptr) continue;
        entry->OnHide();
        entry->CrewClicked.Remove(engine::Delegate<void(int, int)>::Bind(this, &FloorUpgradeShipsUI::onCrew));
        entry->BuyShipClicked.Remove(engine::Delegate<void(int)>::Bind(this, &FloorUpgradeShipsUI::onBuy));
    }
}
