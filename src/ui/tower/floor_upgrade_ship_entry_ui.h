#pragma once
// One ship slot of the hangar: locked (the level that unlocks it, its price and the buy button
// "buyship_<slot>") or bought (its income per flight, its flight time, its crew slots and the
// no-pilot marker when nobody flies it). The buy button is enabled, every frame, exactly when
// the floor has reached the slot's level and the balance covers the price.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"
#include "ui/tower/crew_member_list_entry_ui.h"

struct TowerBalancing;

class FloorUpgradeShipEntryUI : public engine::Component {
public:
    engine::Event<int, int> CrewClicked;  // ship index, slot index
    engine::Event<int> BuyShipClicked;    // ship index

    // Set by the template's builder.
    engine::ObjectHandle locked;
    engine::ComponentHandle<engine::Image> lockedShipImage;
    engine::ComponentHandle<LocalizableText> unlockLevel;
    engine::ComponentHandle<StatefulButton> buyShipButton;
    engine::ComponentHandle<LocalizableText> buyShipCost;
    engine::ObjectHandle unlocked;
    engine::ComponentHandle<engine::Image> shipUnlockedImage;
    engine::ComponentHandle<LocalizableText> incomeLabel;
    engine::ComponentHandle<LocalizableText> durationLabel;
    engine::ObjectHandle nonPilotUI;
    std::int32_t crewCount = 0;
    engine::ObjectHandle crewContent;
    Poolable* crewMemberTemplate = nullptr;

    void SetBalancing(const TowerBalancing* balancing, std::int32_t floorId, std::int32_t shipIdx);
    void OnShow();
    void OnHide();
    void UpdateUI();

    std::int32_t ShipIdx() const { return shipIdx; }
    const std::vector<engine::ComponentHandle<CrewMemberListEntryUI>>& CrewMembers() const { return crewMembers; }

protected:
    void OnUpdate(double deltaSeconds) override;

private:
    void updateBuyButton();
    void onBuyShip(StatefulButton&) { BuyShipClicked.Invoke(shipIdx); }
    void onCrew(int slot) { CrewClicked.Invoke(shipIdx, slot); }

    const TowerBalancing* balancing = nullptr;
    std::int32_t floorId = 0;
    std::int32_t shipIdx = 0;
    std::vector<engine::ComponentHandle<CrewMemberListEntryUI>> crewMembers;
    bool shown = false;
    // Read with the entry's other numbers, so that a frame only weighs the price against the
    // credits: the floor's level cannot change while the hangar covers the tower.
    bool slotUnlocked = false;
    double price = 0;
};
