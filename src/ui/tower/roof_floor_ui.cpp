/*
 * Shows the tower's income and fleet on the pooled roof. Taking the roof from the pool sets
 * starting texts and subscribes; SetBalancing then names the tower and fills in the real values.
 * Income is recomputed every frame, while the fleet is recounted only on SetBalancing and on floor
 * upgrade messages. Release and destruction both end the subscriptions.
 */
#include "ui/tower/roof_floor_ui.h"

#include "foundation/bus_messages.h"
#include "game/balancing/tower_balancing.h"
#include "game/economy/income_util.h"
#include "game/tower/tower_context.h"
#include "statedb/partitions/towers.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/number_format_util.h"
#include "ui/tower/tower_event_bus.h"

// Runs before the roof knows its tower on first use, so the fleet starts at 0 until SetBalancing
// counts it.
void RoofFloorUI::OnPooledInit() {
    if (LocalizableText* label = fleet.Get()) label->SetText(0);
    if (LocalizableText* label = zone.Get()) label->SetText(1);
    if (ITowerEventBus* bus = ITowerEventBus::Instance()) {
        upgrades = bus->TowerBus().Subscribe<FloorUpgradeMessage>(
            EventBus::Listener<FloorUpgradeMessage>::Bind(this, &RoofFloorUI::OnFloorUpgrade));
    }
    if (SimpleButton* button = shopButton.Get()) {
        shopClick = button->Clicked.Subscribe(engine::Delegate<void(SimpleButton&)>::Lambda(
            [](SimpleButton&) {
                // The tower context is looked up at the click, so the roof holds no pointer to it;
                // without one the click does nothing.
                if (TowerContext* hub = TowerContext::Instance()) hub->ShowPremiumShopMenu();
            },
            this));
    }
}

void RoofFloorUI::OnPooledRelease() {
    upgrades.End();
    shopClick.End();
}

// A roof destroyed while in use gets the same clean-up as one given back, so no listener is left
// bound to it.
void RoofFloorUI::OnDestroy() { OnPooledRelease(); }

void RoofFloorUI::SetBalancing(const TowerBalancing* towerBalancing) {
    balancing = towerBalancing;
    UpdateFleet();
    UpdateIncome();
}

// The message's content is not used: any floor upgrade recounts the whole tower.
void RoofFloorUI::OnFloorUpgrade(const FloorUpgradeMessage&) {
    UpdateFleet();
    UpdateIncome();
}

void RoofFloorUI::OnUpdate(double) { UpdateIncome(); }

void RoofFloorUI::UpdateIncome() {
    LocalizableText* label = income.Get();
    if (balancing == nullptr || label == nullptr) return;
    const double value = IncomeUtil::getTowerIncomePerSecond(balancing, TransactionDBManager::Instance().Towers(), false, false);
    // The comparison is exact, so even a tiny change rebuilds the text. The starting value of -1
    // lets a first income of 0 through.
    if (value == shownIncome) return;
    shownIncome = value;
    label->SetText(NumberFormatUtil::DoubleToFormatedString(value, false));
}

// Counts from the stored state on each call and keeps no total. Without balancing the fleet is 0.
std::int32_t RoofFloorUI::FleetSize() const {
    if (balancing == nullptr) return 0;
    const TowersTower tower = TransactionDBManager::Instance().Towers().GetTower(balancing->Id());
    std::int32_t ships = 0;
    // Floor ids start at 1 and run to FloorCount inclusive, while ship slots start at 0. Two
    // floors with 3 slots each, holding 2 and 1 bought ships, give 3.
    for (std::int32_t floorId = 1; floorId <= balancing->FloorCount(); ++floorId) {
        const FloorBalancing* floor = balancing->GetFloor(floorId);
        if (floor == nullptr) continue;
        const TowersTowerFloor state = TowersTower(tower).GetFloor(floorId);
        for (std::int32_t slot = 0; slot < floor->MaxShipCount(); ++slot) ships += state.HasBoughtShip(slot) ? 1 : 0;
    }
    return ships;
}

void RoofFloorUI::UpdateFleet() {
    if (LocalizableText* label = fleet.Get()) label->SetText(FleetSize());
}
