/*
 * Runs the hangar from its config: the first show builds the pooled ship list and hooks up the
 * closing inputs, each show refreshes the numbers, and the last hide undoes the building and the
 * hooks. Clicks on a ship entry come up through the list to this screen, which buys the ship and
 * announces it on the tower bus, or pushes the crew screen. The pushed screens close through
 * callbacks carried in their configs, and the crew screen's callback also feeds adWatched. A
 * missing config or an unknown floor turns building, refreshing and buying into no-ops.
 */
#include "ui/tower/floor_upgrade_screen.h"

#include "engine/system/application.h"
#include "foundation/bus_messages.h"
#include "foundation/pooled_object_manager.h"
#include "foundation/sanity_check_util.h"
#include "game/economy/ship_helper.h"
#include "game/economy/time_manager.h"
#include "game/tower/ship_purchase.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/abstract_screen_controller.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/number_format_util.h"
#include "ui/tower/crew_member_list_screen_config.h"
#include "ui/tower/new_ship_screen.h"
#include "ui/tower/tower_event_bus.h"

void FloorUpgradeScreen::OnShow(bool firstTime) {
    // Registrations and the list last from the first show to the last hide; a return from a popup
    // in between must not make them a second time.
    if (firstTime) {
        buildShipList();
        // Bound to object and method rather than to a lambda, so that OnHide and OnDestroy can
        // name the same callback again to remove it.
        BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &FloorUpgradeScreen::close));
        if (SimpleButton* catcher = ClickCatcher.Get()) {
            catcher->Clicked.Add(engine::Delegate<void(SimpleButton&)>::Bind(this, &FloorUpgradeScreen::onCatcher));
        }
        if (StatefulButton* button = CloseButton.Get()) {
            button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &FloorUpgradeScreen::onClose));
        }
        if (StatefulButton* button = infoButton.Get()) {
            button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &FloorUpgradeScreen::onInfo));
        }
    }
    // Runs on later shows too, since a popup on top may have changed crews or purchases.
    updateUI();
}

void FloorUpgradeScreen::OnHide(bool lastTime) {
    // A hide that is not the last one keeps the list, the listeners and the back key callback for
    // the next show.
    if (!lastTime) return;
    releaseShipList();
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &FloorUpgradeScreen::close));
    if (SimpleButton* catcher = ClickCatcher.Get()) {
        catcher->Clicked.Remove(engine::Delegate<void(SimpleButton&)>::Bind(this, &FloorUpgradeScreen::onCatcher));
    }
    if (StatefulButton* button = CloseButton.Get()) {
        button->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &FloorUpgradeScreen::onClose));
    }
    if (StatefulButton* button = infoButton.Get()) {
        button->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &FloorUpgradeScreen::onInfo));
    }
}

void FloorUpgradeScreen::OnDestroy() {
    // Covers a screen destroyed without a last hide, which would leave the back button stack
    // calling a dead object.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &FloorUpgradeScreen::close));
    IAnimatedScreen::OnDestroy();
}

bool FloorUpgradeScreen::DoSanityCheck(ISanityCheckLogger& logger) const {
    return SanityCheckUtil::checkLink(infoLink, "infoLink", this, logger);
}

void FloorUpgradeScreen::buildShipList() {
    // Gives back a list from an earlier build first; overwriting shipUI would lose track of it.
    releaseShipList();
    const FloorBalancing* floor = config != nullptr && config->balancing != nullptr ? config->balancing->GetFloor(config->FloorId)
                                                                                    : nullptr;
    if (floor == nullptr) return;
    Poolable* const lists[] = {Ship1, Ship2, Ship3, Ship4};
    // The count picks the template: a floor of three ships takes lists[2], which is Ship3. The
    // range check comes before the indexing, as a count of 0 would read lists[-1].
    const std::int32_t count = floor->MaxShipCount();
    // Floors are made for one to four ships; any other count shows the screen without a list.
    if (count < 1 || count > 4 || lists[count - 1] == nullptr) return;
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* content = ShipContent.Get();
    // The pool is asked only when there is a parent to put the list under.
    engine::Object* taken = pools != nullptr && content != nullptr ? pools->GetObject(lists[count - 1]) : nullptr;
    FloorUpgradeShipsUI* list = taken != nullptr ? taken->GetComponent<FloorUpgradeShipsUI>() : nullptr;
    if (list == nullptr) return;
    taken->SetParent(content, false);
    taken->SetActive(true);
    // The order matters: the entries get their balancing, floor and slot index in the list's
    // UpdateUI, and their OnShow needs these to set up the crew slots.
    list->SetBalancing(config->balancing, config->FloorId);
    list->UpdateUI();
    list->CrewClicked.Add(engine::Delegate<void(int, int)>::Bind(this, &FloorUpgradeScreen::onCrewClicked));
    list->BuyShipClicked.Add(engine::Delegate<void(int)>::Bind(this, &FloorUpgradeScreen::onBuyShipClicked));
    list->OnShow();
    shipUI = engine::ComponentHandle<FloorUpgradeShipsUI>(list);
}

void FloorUpgradeScreen::releaseShipList() {
    FloorUpgradeShipsUI* list = shipUI.Get();
    // The screen forgets the list before taking it down and goes on with the local pointer; when
    // there was no list, this is all that happens.
    shipUI = {};
    if (list == nullptr) return;
    // Must come before the release, so that the entries hand their own pooled crew slots back
    // while the list is still ours.
    list->OnHide();
    // The pool may hand the same list out again, so no listener of this screen may stay on it.
    list->CrewClicked.Remove(engine::Delegate<void(int, int)>::Bind(this, &FloorUpgradeScreen::onCrewClicked));
    list->BuyShipClicked.Remove(engine::Delegate<void(int)>::Bind(this, &FloorUpgradeScreen::onBuyShipClicked));
    list->GetObject().SetActive(false);
    if (PooledObjectManager* pools = PooledObjectManager::Instance()) pools->ReleaseObject(list);
}

void FloorUpgradeScreen::updateUI() {
    const FloorBalancing* floor = config != nullptr && config->balancing != nullptr ? config->balancing->GetFloor(config->FloorId)
                                                                                    : nullptr;
    if (floor == nullptr) return;
    const TowerBalancing& balancing = *config->balancing;
    Towers& towers = TransactionDBManager::Instance().Towers();
    const TowersTowerFloor& state = towers.GetTower(balancing.Id()).GetFloor(config->FloorId);
    if (LocalizableText* text = FloorLabel.Get()) text->SetText(config->FloorId);
    if (LocalizableText* text = LevelLabel.Get()) text->SetText(state.Level());

    double income = 0;
    bool someoneMissing = false;
    // Adds up the crewed ships and looks for bought ones without a crew. With slots 0 and 1 bought
    // and only slot 0 crewed at 5 per second, income is 5 and someoneMissing is true, so the
    // warning shows in place of the 5.
    for (std::int32_t ship = 0; ship < floor->MaxShipCount(); ++ship) {
        // A slot not bought yet neither earns nor raises the warning.
        if (!state.HasBoughtShip(ship)) continue;
        if (state.HasAssignedCrewMember(ship)) {
            income += ShipHelper::GetShipIncomePerSecond(balancing, towers, config->FloorId, ship);
        } else {
            someoneMissing = true;
        }
    }
    if (LocalizableText* text = IdleIncome.Get()) {
        text->SetText(NumberFormatUtil::DoubleToFormatedString(income, false));
        text->GetObject().SetActive(!someoneMissing);
    }
    if (engine::Object* warning = NonPilotWarning.Get()) warning->SetActive(someoneMissing);
    if (FloorUpgradeShipsUI* list = shipUI.Get()) list->UpdateUI();
}

void FloorUpgradeScreen::onBuyShipClicked(int shipIdx) {
    const FloorBalancing* floor = config != nullptr && config->balancing != nullptr ? config->balancing->GetFloor(config->FloorId)
                                                                                    : nullptr;
    if (floor == nullptr) return;
    // The id is a reference into the balancing, used for the purchase and both messages.
    const std::string& towerId = config->balancing->Id();
    // A refused purchase leaves everything as it was: no message, no popup.
    if (!ShipPurchase::Buy(towerId, *floor, config->FloorId, shipIdx, TimeManager::UtcNow())) return;
    // The screen shows the purchase before the bus listeners hear of it. Those following floor
    // changes get their message first, then those following purchases.
    updateUI();
    if (ITowerEventBus* hub = ITowerEventBus::Instance()) {
        hub->TowerBus().Notify(FloorUpgradeMessage{towerId, config->FloorId});
        hub->TowerBus().Notify(ShipBoughtMessage{towerId, config->FloorId});
    }
    AbstractScreenController* controller = ScreenController();
    // The ship is already bought here; without a controller or a template only the popup is
    // skipped.
    if (controller == nullptr || newShipScreen.Get() == nullptr) return;
    auto popup = std::make_shared<NewShipScreen::Config>();
    popup->floorBalancing = floor;
    IScreen* popupTemplate = newShipScreen.Get();
    // Captures the controller and the template but not this screen, so closing the popup does not
    // depend on the hangar.
    popup->ClosedCallback = [controller, popupTemplate] { controller->PopScreen(popupTemplate); };
    controller->PushScreen(popupTemplate, std::move(popup));
}

void FloorUpgradeScreen::onCrewClicked(int shipIdx, int crewIdx) {
    AbstractScreenController* controller = ScreenController();
    IScreen* crewTemplate = crewMemberListScreen.Get();
    if (config == nullptr || controller == nullptr || crewTemplate == nullptr) return;
    auto crew = std::make_shared<CrewMemberListScreenConfig>();
    crew->balancing = config->balancing;
    crew->floorId = config->FloorId;
    crew->shipIdx = shipIdx;
    crew->crewIdx = crewIdx;
    // The callback runs later, when this screen may be gone. The handle then yields null, where a
    // captured this would dangle.
    engine::ComponentHandle<FloorUpgradeScreen> self(this);
    crew->ClosedCallback = [self, controller, crewTemplate](bool watched) {
        // Popping comes before the check on the hangar, so the crew screen closes even when the
        // hangar no longer exists.
        controller->PopScreen(crewTemplate);
        FloorUpgradeScreen* screen = self.Get();
        if (screen == nullptr) return;
        if (FloorUpgradeShipsUI* list = screen->shipUI.Get()) list->UpdateUI();
        // Set but never cleared here: one watched video counts even if a later crew screen is
        // closed without one.
        if (watched) screen->adWatched = true;
    };
    controller->PushScreen(crewTemplate, std::move(crew));
}

void FloorUpgradeScreen::onInfo(StatefulButton&) {
    if (infoLink && !infoLink->empty()) engine::App().OpenUrl(*infoLink);
}

// The close button, the tap outside and the back key all end here. It only reports adWatched and
// leaves the popping to whoever set the callback.
void FloorUpgradeScreen::close() {
    if (config != nullptr) config->CallClosedCallback(adWatched);
}
