/*
 * Shows the unlocked ship's announcement and borrows the ship from the object pool while it is
 * open. The first show attaches the listeners, fills the texts and places a pooled ship in the
 * container; the last hide undoes the listeners and returns the ship. The button and the back key
 * both end in close, which calls the config's callback.
 */
#include "ui/tower/additional_ship_unlocked_screen.h"

#include "engine/core/template_registry.h"
#include "foundation/pooled_object_manager.h"
#include "ui/framework/back_button_stack.h"
#include "ui/tower/flying_ship_ui.h"

FlyingShipUI* AdditionalShipUnlockedScreen::Ship() const { return ship.Get(); }

void AdditionalShipUnlockedScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &AdditionalShipUnlockedScreen::close));
    if (StatefulButton* ok = button.Get()) {
        ok->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &AdditionalShipUnlockedScreen::onButton));
    }
    // Comes after the listeners are attached, so the removals in OnHide have their counterpart
    // even without a config.
    if (config == nullptr) return;
    if (LocalizableText* text = header.Get()) text->SetText(config->floorId);
    if (LocalizableText* text = description.Get()) text->SetText(config->floorId);
    const FloorBalancing* floor = config->balancing != nullptr ? config->balancing->GetFloor(config->floorId) : nullptr;
    engine::Object* asset = floor != nullptr ? GetEngine().Templates().Asset(floor->ShipTemplate()) : nullptr;
    auto* shipTemplate = asset != nullptr ? asset->GetComponent<FlyingShipUI>() : nullptr;
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* container = shipContainer.Get();
    // Without a floor, template, pool or container the screen still opens, with its texts but no
    // ship.
    if (shipTemplate == nullptr || pools == nullptr || container == nullptr) return;
    engine::Object* taken = pools->GetObject(shipTemplate);
    FlyingShipUI* still = taken != nullptr ? taken->GetComponent<FlyingShipUI>() : nullptr;
    if (still == nullptr) return;
    taken->SetParent(container, false);
    taken->SetActive(true);
    still->StartStaticAnim();
    ship = engine::ComponentHandle<FlyingShipUI>(still);
}

void AdditionalShipUnlockedScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &AdditionalShipUnlockedScreen::close));
    if (StatefulButton* ok = button.Get()) {
        ok->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &AdditionalShipUnlockedScreen::onButton));
    }
    if (FlyingShipUI* still = ship.Get()) {
        if (PooledObjectManager* pools = PooledObjectManager::Instance()) pools->ReleaseObject(still);
    }
    // Cleared so that Ship() no longer hands out an object that is back in the pool.
    ship = {};
}

void AdditionalShipUnlockedScreen::OnDestroy() {
    // Also needed when the object is destroyed without a last hide, or the stack would keep a
    // delegate to it.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &AdditionalShipUnlockedScreen::close));
    IAnimatedScreen::OnDestroy();
}

void AdditionalShipUnlockedScreen::close() {
    if (config != nullptr) config->CallClosedCallback();
}
