/*
 * Keeps the offered floor's price and claim button in step with the credits each frame, and turns
 * a click into a stored claim. The click travels from ClaimButton through the sub-view's
 * ButtonClicked to onClaimButton, which checks the price and any earlier claim, applies the
 * transaction, then takes the credits and notifies the bus. Until Init supplies the balancing,
 * refreshes and clicks do nothing.
 */
#include "ui/tower/construction_floor_ui.h"

#include <limits>

#include "foundation/bus_messages.h"
#include "game/balancing/tower_balancing.h"
#include "game/economy/currency_manager.h"
#include "game/economy/time_manager.h"
#include "game/progress/achievement_context.h"
#include "statedb/partitions/towers.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/floor_records.h"
#include "ui/framework/number_format_util.h"
#include "ui/tower/tower_event_bus.h"

Logger ConstructionFloorUI::log("ConstructionFloorUI");

void ConstructionFloorSubUI::SetCost(double cost) {
    if (LocalizableText* label = CostLabel.Get()) label->SetText(NumberFormatUtil::DoubleToFormatedString(cost, false));
}

void ConstructionFloorSubUI::SetButtonState(bool enabled) {
    if (StatefulButton* button = ClaimButton.Get()) button->SetState(enabled);
}

void ConstructionFloorSubUI::SetButtonId(const std::string& id) {
    if (StatefulButton* button = ClaimButton.Get()) button->SetButtonId(id);
}

void ConstructionFloorSubUI::OnShow() {
    if (StatefulButton* button = ClaimButton.Get()) {
        claimClick = button->Clicked.Subscribe(
            engine::Delegate<void(StatefulButton&)>::Lambda([this](StatefulButton&) { ButtonClicked.Invoke(); }, this));
    }
}

void ConstructionFloorSubUI::OnHide() { claimClick.End(); }

void ConstructionFloorUI::OnPooledInit() {
    if (ConstructionFloorSubUI* sub = subUI.Get()) {
        claimClicked = sub->ButtonClicked.Subscribe(engine::Delegate<void()>::Bind(this, &ConstructionFloorUI::onClaimButton));
        sub->OnShow();
    }
}

void ConstructionFloorUI::OnPooledRelease() {
    claimClicked.End();
    if (ConstructionFloorSubUI* sub = subUI.Get()) sub->OnHide();
}

void ConstructionFloorUI::Init(std::int32_t offeredFloor, const TowerBalancing* towerBalancing) {
    floorId = offeredFloor;
    balancing = towerBalancing;
    updateUI();
}

void ConstructionFloorUI::OnUpdate(double) { updateUI(); }

double ConstructionFloorUI::Cost() const {
    const FloorBalancing* floor = balancing != nullptr ? balancing->GetFloor(floorId) : nullptr;
    // Infinity lets a missing floor fail the ordinary price checks: no finite balance reaches it,
    // so the button stays disabled and a click returns early.
    return floor != nullptr ? floor->GetUnlockUpgradeCost() : std::numeric_limits<double>::infinity();
}

void ConstructionFloorUI::updateUI() {
    ConstructionFloorSubUI* sub = subUI.Get();
    if (sub == nullptr || balancing == nullptr) return;
    const double cost = Cost();
    // Runs before the early return below because the credits can change while the floor and its
    // price stay the same.
    sub->SetButtonState(cost <= CurrencyManager::Instance().Credits());
    // The price and the id change only with the floor offered; a frame builds no text for them.
    if (floorId == shownFloor && cost == shownCost) return;
    // An infinite price equals itself, so a missing floor is also written just once.
    shownFloor = floorId;
    shownCost = cost;
    sub->SetCost(cost);
    sub->SetButtonId(std::to_string(floorId));
}

void ConstructionFloorUI::onClaimButton() {
    if (balancing == nullptr) return;
    const double cost = Cost();
    CurrencyManager& currency = CurrencyManager::Instance();
    const double balance = currency.Credits();
    // An exact match is enough, as in updateUI: 500 credits buy a floor priced 500 and leave 0.
    if (balance < cost) return;
    // A second click before the column is laid out again must not pay for the same floor twice.
    if (TowersTower(TransactionDBManager::Instance().Towers().GetTower(balancing->Id())).GetFloor(floorId).IsClaimed()) return;

    ClaimFloorTransaction_v3 record(balancing->Id(), floorId);
    // The record carries the balance left after paying: 800 credits and a price of 500 give 300.
    record.SetCost(cost, balance - cost, TimeManager::UtcNow());
    // Credits are taken only after the record is accepted, so a refusal leaves the balance alone
    // and sends no message.
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) {
        log.Error("The claim of floor " + std::to_string(floorId) + " was refused.");
        return;
    }
    currency.ReduceCredits(cost);
    if (AchievementContext* achievements = AchievementContext::Instance()) achievements->CheckAchievementUnlock();
    if (ITowerEventBus* bus = ITowerEventBus::Instance()) {
        // Listeners get the research message before the claim message for the same floor.
        bus->TowerBus().Notify(FloorResearchMessage{balancing->Id(), floorId});
        bus->TowerBus().Notify(FloorClaimMessage{balancing->Id(), floorId});
    }
}
