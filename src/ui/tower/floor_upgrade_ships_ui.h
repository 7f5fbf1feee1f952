#pragma once
// The hangar's list of a floor's ship slots, one entry per slot in slot order; it passes on the
// entries' crew and buy clicks as its own.

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "foundation/poolable.h"
#include "ui/tower/floor_upgrade_ship_entry_ui.h"

struct TowerBalancing;

class FloorUpgradeShipsUI : public Poolable {
public:
    engine::Event<int, int> CrewClicked;  // ship index, slot index
    engine::Event<int> BuyShipClicked;    // ship index

    // Set by the template's builder, in slot order.
    std::vector<engine::ComponentHandle<FloorUpgradeShipEntryUI>> shipUi;

    void OnPooledInit() override {}
    void OnPooledRelease() override {}
    void SetBalancing(const TowerBalancing* value, std::int32_t floor) {
        balancing = value;
        floorId = floor;
    }
    void UpdateUI();
    void OnShow();
    void OnHide();

private:
    void onCrew(int shipIdx, int crewIdx) { CrewClicked.Invoke(shipIdx, crewIdx); }
    void onBuy(int shipIdx) { BuyShipClicked.Invoke(shipIdx); }

    const TowerBalancing* balancing = nullptr;
    std::int32_t floorId = 0;
};
