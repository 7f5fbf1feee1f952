/*
 * Shows one ship slot from the floor's balancing and the saved tower state. SetBalancing has to
 * come first, because OnShow and UpdateUI work with the balancing, floor and slot it stores.
 * OnShow takes the crew entries from the pool and OnHide returns them, with shown keeping the two
 * in pairs. UpdateUI does the full read and leaves slotUnlocked and price behind, which the frame
 * update then compares with the current credits.
 */
#include "ui/tower/floor_upgrade_ship_entry_ui.h"

#include "engine/render/theme.h"
#include "engine/ui/rect_transform.h"
#include "foundation/pooled_object_manager.h"
#include "game/balancing/tower_balancing.h"
#include "game/economy/currency_manager.h"
#include "game/economy/ship_helper.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/number_format_util.h"
#include "ui/tower/hangar_pictures.h"

namespace {

void SetPicture(engine::Image* image, engine::SpriteRef sprite) {
    if (image == nullptr) return;
    image->sprite = std::move(sprite);
    // Has to follow the assignment, since the native size is that of the sprite now set.
    image->SetNativeSize();
}

void SetActive(const engine::ObjectHandle& handle, bool active) {
    if (engine::Object* object = handle.Get()) object->SetActive(active);
}

}  // namespace

void FloorUpgradeShipEntryUI::SetBalancing(const TowerBalancing* value, std::int32_t floor, std::int32_t ship) {
    balancing = value;
    floorId = floor;
    shipIdx = ship;
    // The slot index tells this buy button from those of the other slots.
    if (StatefulButton* buy = buyShipButton.Get()) buy->SetButtonId(std::to_string(shipIdx));
    const FloorBalancing* floorBalancing = balancing != nullptr ? balancing->GetFloor(floorId) : nullptr;
    const ShipConfig* shipConfig = floorBalancing != nullptr ? floorBalancing->ShipConfig() : nullptr;
    // Without a ship config the pictures stay as they are, but the floor and slot are already
    // stored.
    if (shipConfig == nullptr) return;
    SetPicture(shipUnlockedImage.Get(), HangarPictures::Ship(shipConfig->Image()));
    SetPicture(lockedShipImage.Get(), HangarPictures::Ship(shipConfig->LockedImage()));
}

void FloorUpgradeShipEntryUI::OnShow() {
    // A second show without a hide would take another set of crew entries from the pool and listen
    // to the buy button twice.
    if (shown) return;
    shown = true;
    if (StatefulButton* buy = buyShipButton.Get()) {
        buy->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &FloorUpgradeShipEntryUI::onBuyShip));
    }
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* content = crewContent.Get();
    for (std::int32_t slot = 0; slot < crewCount && pools != nullptr && content != nullptr && crewMemberTemplate != nullptr;
         ++slot) {
        engine::Object* taken = pools->GetObject(crewMemberTemplate);
        CrewMemberListEntryUI* entry = taken != nullptr ? taken->GetComponent<CrewMemberListEntryUI>() : nullptr;
        if (entry == nullptr) break;
        taken->SetParent(content, false);
        // Slots stand side by side, in slot order.
        if (auto* rect = taken->GetComponent<engine::RectTransform>()) {
            // With a width of 100 and a spacing of 10, slot 2 lands at x = 220.
            rect->SetAnchoredPosition({static_cast<float>(slot) * (rect->SizeDelta().x + engine::CurrentTheme().spacing), 0});
        }
        entry->SetBalancing(balancing);
        // UpdateUI reads this index back through CrewIdx to find who is assigned to the slot.
        entry->SetCrewIdx(shipIdx, slot);
        entry->Clicked.Add(engine::Delegate<void(int)>::Bind(this, &FloorUpgradeShipEntryUI::onCrew));
        entry->OnShow();
        crewMembers.emplace_back(entry);
    }
    // Fills the crew entries just taken, which hold no member yet.
    UpdateUI();
}

void FloorUpgradeShipEntryUI::OnHide() {
    if (!shown) return;
    shown = false;
    if (StatefulButton* buy = buyShipButton.Get()) {
        buy->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &FloorUpgradeShipEntryUI::onBuyShip));
    }
    PooledObjectManager* pools = PooledObjectManager::Instance();
    for (const engine::ComponentHandle<CrewMemberListEntryUI>& handle : crewMembers) {
        CrewMemberListEntryUI* entry = handle.Get();
        if (entry == nullptr) continue;
        // The entry goes back to a shared pool; with the listener left on, its next user's clicks
        // would reach this ship.
        entry->Clicked.Remove(engine::Delegate<void(int)>::Bind(this, &FloorUpgradeShipEntryUI::onCrew));
        entry->OnHide();
        entry->GetObject().SetActive(false);
        if (pools != nullptr) pools->ReleaseObject(entry);
    }
    crewMembers.clear();
}

void FloorUpgradeShipEntryUI::UpdateUI() {
    const FloorBalancing* floor = balancing != nullptr ? balancing->GetFloor(floorId) : nullptr;
    if (floor == nullptr) return;
    Towers& towers = TransactionDBManager::Instance().Towers();
    TowersTower& tower = towers.GetTower(balancing->Id());
    const TowersTowerFloor& state = tower.GetFloor(floorId);

    int crewed = 0;
    for (const engine::ComponentHandle<CrewMemberListEntryUI>& handle : crewMembers) {
        CrewMemberListEntryUI* entry = handle.Get();
        if (entry == nullptr) continue;
        const NullableString id = state.GetAssignedCrewMember(shipIdx, entry->CrewIdx());
        // A slot counts as empty both when no id is assigned and when the tower's crew has nobody
        // with that id.
        const TowersTowerCrewMember* member = id ? tower.Crew().GetById(*id) : nullptr;
        if (member != nullptr) {
            entry->SetCrewMember(*member);
            ++crewed;
        } else {
            entry->SetEmpty();
        }
    }
    // One crew member is enough to hide the marker, even if other slots of the ship are empty.
    SetActive(nonPilotUI, crewed == 0);

    if (LocalizableText* text = incomeLabel.Get()) {
        text->SetText(NumberFormatUtil::DoubleToFormatedString(ShipHelper::GetShipIncome(*balancing, towers, floorId, shipIdx), false));
    }
    if (LocalizableText* text = durationLabel.Get()) {
        text->SetText(NumberFormatUtil::DoubleToFixedString(ShipHelper::GetShipDuration(*balancing, towers, floorId, shipIdx), 1));
    }
    const std::int32_t level = floor->GetUnlockLevelForShip(shipIdx);
    // Reaching the level is enough: a slot for level 5 is closed at level 4 and open at level 5.
    slotUnlocked = state.Level() >= level;
    price = floor->GetPurchaseCostForShip(shipIdx);
    if (LocalizableText* text = unlockLevel.Get()) {
        text->SetText(level);
        // The level hint goes once the level is reached, even if the ship is not bought; the
        // locked part then offers just the price and the button.
        text->GetObject().SetActive(!slotUnlocked);
    }
    if (LocalizableText* text = buyShipCost.Get()) text->SetText(NumberFormatUtil::DoubleToFormatedString(price, false));
    const bool bought = state.HasBoughtShip(shipIdx);
    // The purchase, not the level, decides which of the two parts is visible.
    SetActive(locked, !bought);
    SetActive(unlocked, bought);
    updateBuyButton();
}

void FloorUpgradeShipEntryUI::OnUpdate(double) {
    // Credits can change while the entry is on screen, so the button is checked again each frame.
    if (shown) updateBuyButton();
}

void FloorUpgradeShipEntryUI::updateBuyButton() {
    StatefulButton* buy = buyShipButton.Get();
    if (buy == nullptr || balancing == nullptr) return;
    // Credits equal to the price are enough: 100 credits buy a ship that costs 100.
    buy->SetState(slotUnlocked && price <= CurrencyManager::Instance().Credits());
}
