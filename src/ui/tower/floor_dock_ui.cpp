/*
 * Takes a ship from the pool for one dock, places it in a separate layer at the dock's position,
 * and gives it back when the dock is released or gets another ship. SetBalancing has to come
 * before placing, because PlaceShip hands the stored values to the ship and UpdateUI passes no new
 * ones. A click on the ship is raised again as Clicked with this dock.
 */
#include "ui/tower/floor_dock_ui.h"

#include "foundation/pooled_object_manager.h"
#include "ui/framework/ui_util.h"
#include "ui/tower/flying_ship_ui.h"

Logger FloorDockUI::log("FloorDockUI");

void FloorDockUI::OnCreate() {
    rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) log.Error("Dock without a rectangle: " + GetObject().Name());
}

void FloorDockUI::SetBalancing(const TowerBalancing* towerBalancing, std::int32_t floor, std::int32_t dock) {
    balancing = towerBalancing;
    floorId = floor;
    dockId = dock;
}

FlyingShipUI* FloorDockUI::Ship() const { return shipUI.Get(); }

void FloorDockUI::SetShip(engine::RectTransform& layer, FlyingShipUI* shipTemplate) { PlaceShip(layer, shipTemplate, false); }

void FloorDockUI::SetVipShip(engine::RectTransform& layer, FlyingShipUI* shipTemplate) { PlaceShip(layer, shipTemplate, true); }

void FloorDockUI::PlaceShip(engine::RectTransform& layer, FlyingShipUI* shipTemplate, bool vip) {
    // A second ship would leave the first one flying with nobody to give it back.
    ReleaseShip();
    PooledObjectManager* pools = PooledObjectManager::Instance();
    // Without a pool manager or template nothing is taken; the error is logged and the dock stays
    // empty, its earlier ship already released.
    engine::Object* taken = (pools != nullptr && shipTemplate != nullptr) ? pools->GetObject(shipTemplate) : nullptr;
    FlyingShipUI* ship = taken != nullptr ? taken->GetComponent<FlyingShipUI>() : nullptr;
    if (ship == nullptr) {
        log.Error("No ship for dock " + std::to_string(dockId) + " of floor " + std::to_string(floorId));
        return;
    }
    shipUI = engine::ComponentHandle<FlyingShipUI>(ship);
    // The mode is remembered even while the dock is empty, so a ship placed later still gets it.
    ship->SetHoloMode(holoMode);
    shipClick = ship->Clicked.Subscribe(engine::Delegate<void(FlyingShipUI&)>::Bind(this, &FloorDockUI::OnShipClicked));

    // The anchored position set below is relative to the parent, so the ship has to join the layer
    // first.
    taken->SetParent(&layer.GetObject(), false);
    const engine::Vec2 dockPosition = rect != nullptr ? rect->WorldPosition() : GetObject().Position();
    if (auto* shipRect = taken->GetComponent<engine::RectTransform>()) {
        shipRect->SetAnchoredPosition(UiUtil::ConvertParents(layer, dockPosition));
    }
    if (vip) ship->SetVip(true);
    ship->SetBalancing(balancing, floorId, dockId);
    // Only a ship still disabled after SetBalancing starts hovering; one in another state keeps
    // it.
    if (ship->ShipState() == FlyingShipUI::State::Disabled) ship->switchState(FlyingShipUI::State::Hover);
}

void FloorDockUI::SetHoloMode(bool holo) {
    holoMode = holo;
    if (FlyingShipUI* ship = shipUI.Get()) ship->SetHoloMode(holo);
}

void FloorDockUI::UpdateUI() {
    if (FlyingShipUI* ship = shipUI.Get()) ship->updateBalancing();
}

float FloorDockUI::Progress() const {
    const FlyingShipUI* ship = shipUI.Get();
    return ship != nullptr ? ship->Progress() : 0.0f;
}

void FloorDockUI::SetProgress(float progress) {
    if (FlyingShipUI* ship = shipUI.Get()) ship->SetProgress(progress);
}

void FloorDockUI::OnShipClicked(FlyingShipUI&) { Clicked.Invoke(*this); }

void FloorDockUI::ReleaseShip() {
    // The click is ended and the handle cleared before the ship goes back, so this dock does not
    // react once the ship serves another. On an empty dock this changes nothing, so repeated calls
    // do no harm.
    shipClick.End();
    FlyingShipUI* ship = shipUI.Get();
    shipUI = {};
    PooledObjectManager* pools = PooledObjectManager::Instance();
    if (ship != nullptr && pools != nullptr) pools->ReleaseObject(ship);
}

void FloorDockUI::OnPooledRelease() { ReleaseShip(); }
