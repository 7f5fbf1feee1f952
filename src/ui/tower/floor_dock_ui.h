#pragma once
// A dock position of a floor widget and the ship it carries. The floor places one dock per ship
// of its level; the dock takes a ship from the pool, sets it over itself in the floor's ship
// layer (above the docks) and passes the hologram setting, the numbers and taps between the two.
//
//   dock->SetBalancing(&balancing, floorId, dockIndex);
//   dock->SetHoloMode(!bought);
//   dock->SetShip(*shipLayer, shipTemplate);

#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/rect_transform.h"
#include "foundation/logger.h"
#include "foundation/poolable.h"

#include <cstdint>

struct TowerBalancing;
class FlyingShipUI;

class FloorDockUI : public Poolable {
public:
    static Logger log;

    // A tap on the dock's hologram ship.
    engine::Event<FloorDockUI&> Clicked;

    void SetBalancing(const TowerBalancing* towerBalancing, std::int32_t floor, std::int32_t dock);
    // A ship of `shipTemplate` at this dock, in `layer`, hovering unless it was put elsewhere in
    // its cycle already. A dock that carries a ship gives the old one back first.
    void SetShip(engine::RectTransform& layer, FlyingShipUI* shipTemplate);
    // The same for the VIP ship.
    void SetVipShip(engine::RectTransform& layer, FlyingShipUI* shipTemplate);
    void SetHoloMode(bool holo);
    void UpdateUI();

    // The ship's place in its cycle; 0 without a ship, and restoring one without a ship does nothing.
    float Progress() const;
    void SetProgress(float progress);

    std::int32_t DockId() const { return dockId; }
    std::int32_t FloorId() const { return floorId; }
    bool HoloMode() const { return holoMode; }
    FlyingShipUI* Ship() const;
    engine::RectTransform* Rect() const { return rect; }

    void OnPooledInit() override {}
    void OnPooledRelease() override;

protected:
    void OnCreate() override;

private:
    void PlaceShip(engine::RectTransform& layer, FlyingShipUI* shipTemplate, bool vip);
    void OnShipClicked(FlyingShipUI& ship);
    void ReleaseShip();

    engine::RectTransform* rect = nullptr;
    engine::ComponentHandle<FlyingShipUI> shipUI;
    engine::Subscription shipClick;
    bool holoMode = true;
    const TowerBalancing* balancing = nullptr;
    std::int32_t floorId = -1;
    std::int32_t dockId = -1;
};
