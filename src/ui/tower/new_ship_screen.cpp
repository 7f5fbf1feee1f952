/*
 * Shows the small image of the ship named by the config's floor balancing and reports closing
 * through the config's callback. The first OnShow registers the back key and the button's click
 * handler, and the last OnHide removes both.
 */
#include "ui/tower/new_ship_screen.h"

#include "ui/framework/back_button_stack.h"
#include "ui/tower/hangar_pictures.h"

void NewShipScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &NewShipScreen::onBackButton));
    if (StatefulButton* ok = button.Get()) ok->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &NewShipScreen::onButton));
    // If a link in this chain is null, the image keeps the sprite it already has.
    const ShipConfig* ship = config != nullptr && config->floorBalancing != nullptr ? config->floorBalancing->ShipConfig() : nullptr;
    if (engine::Image* picture = image.Get(); picture != nullptr && ship != nullptr) {
        picture->sprite = HangarPictures::Ship(ship->SmallImage());
        // Must follow the sprite assignment, because the native size comes from the sprite.
        picture->SetNativeSize();
    }
}

void NewShipScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &NewShipScreen::onBackButton));
    if (StatefulButton* ok = button.Get()) ok->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &NewShipScreen::onButton));
}

void NewShipScreen::OnDestroy() {
    // Covers destruction without a last OnHide: the back-key stack is shared and would otherwise
    // keep a callback to this screen.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &NewShipScreen::onBackButton));
    IAnimatedScreen::OnDestroy();
}

void NewShipScreen::onBackButton() {
    if (config != nullptr) config->CallClosedCallback();
}
