/*
 * Runs the widget of one tower floor: it shows level, cost and income, keeps the docks with their
 * ships and carries out the upgrade. The widget is pooled, so OnPooledInit subscribes, Init then
 * ties it to a floor and OnPooledRelease undoes both subscriptions and docks. Boosts and upgrade
 * messages lead to updateUI, which reads the stored tower state afresh and passes it on to the
 * parts, the button and the docks; a change of credits refreshes the button alone. Taps travel the
 * other way, from button or dock through the part's events to onButton and onHangar.
 */
#include "ui/tower/floor_ui.h"

#include <algorithm>
#include <optional>

#include "engine/core/world.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "foundation/bus_messages.h"
#include "foundation/pooled_object_manager.h"
#include "game/backend_services.h"
#include "game/balancing/tower_balancing.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/currency_manager.h"
#include "game/economy/ship_helper.h"
#include "game/economy/time_manager.h"
#include "game/tower/tower_context.h"
#include "statedb/partitions/towers.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/floor_records.h"
#include "ui/framework/number_format_util.h"
#include "ui/framework/ui_manager.h"
#include "ui/tower/floor_dock_ui.h"
#include "ui/tower/flying_ship_ui.h"
#include "ui/tower/one_time_poolable_anim.h"
#include "ui/tower/tower_event_bus.h"

Logger FloorUI::log("FloorUI");

void DefaultFloorFloorCounterUI::SetFloorCount(const std::string& text) {
    if (LocalizableText* label = floorCounter.Get()) label->SetText(text);
}

// Forwards the clicks of both buttons as this part's own events, so FloorUI never handles the
// buttons directly. Paired with OnHide; FloorUI calls the two from OnPooledInit and
// OnPooledRelease.
void DefaultFloorFloorUI::OnShow() {
    if (StatefulButton* upgrade = upgradeButton.Get()) {
        upgradeClick = upgrade->Clicked.Subscribe(
            engine::Delegate<void(StatefulButton&)>::Lambda([this](StatefulButton&) { UpgradeButtonClicked.Invoke(); }, this));
    }
    if (StatefulButton* hangar = hangarButton.Get()) {
        hangarClick = hangar->Clicked.Subscribe(
            engine::Delegate<void(StatefulButton&)>::Lambda([this](StatefulButton&) { HangarButtonClicked.Invoke(); }, this));
    }
}

void DefaultFloorFloorUI::OnHide() {
    upgradeClick.End();
    hangarClick.End();
}

// Clicks the real button instead of raising HangarButtonClicked, so a tap on a dock takes the same
// path as a tap on the button.
void DefaultFloorFloorUI::InjectHangarClick() {
    if (StatefulButton* hangar = hangarButton.Get()) hangar->InjectClick();
}

// Passes the bare floor number; the template has given the buttons their prefixes, "upgrade_" and
// "hangar_".
void DefaultFloorFloorUI::SetFloorId(std::int32_t floorId) {
    const std::string id = std::to_string(floorId);
    if (StatefulButton* upgrade = upgradeButton.Get()) upgrade->SetButtonId(id);
    if (StatefulButton* hangar = hangarButton.Get()) hangar->SetButtonId(id);
}

void DefaultFloorFloorUI::SetLevel(std::int32_t level) {
    if (LocalizableText* label = levelCounter.Get()) label->SetText(level);
}

void DefaultFloorFloorUI::SetUpgradeButtonState(bool enabled) {
    if (StatefulButton* upgrade = upgradeButton.Get()) upgrade->SetState(enabled);
}

// `min` and `max` are the levels of the last and the next unlock. Level 15 between 10 and 25 is a
// third of the way. The bounds go in first because the progress is measured against them.
void DefaultFloorFloorUI::SetUpgradeProgress(float min, float max, float current) {
    DetailedProgressBar* bar = upgradeProgress.Get();
    if (bar == nullptr) return;
    bar->SetBounds(min, max, 1);
    bar->SetProgress(current);
}

// Exactly one of cost and "max" is active, as both occupy the same place. `cost` is ignored when
// `active` is false, so the caller may pass 0 then.
void DefaultFloorFloorUI::SetUpgradeCost(bool active, double cost) {
    if (engine::Object* max = maxText.Get()) max->SetActive(!active);
    if (LocalizableText* text = upgradeText.Get()) {
        text->GetObject().SetActive(active);
        if (active) text->SetText(NumberFormatUtil::DoubleToFormatedString(cost, false));
    }
}

// Purely decorative: a missing pool, layer or template skips the effect, and the upgrade it
// celebrates is stored already.
void DefaultFloorFloorUI::PlayUpgradeAnim() {
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::RectTransform* layer = animLayer.Get();
    if (pools == nullptr || layer == nullptr || upgradeAnim == nullptr) return;
    engine::Object* shown = pools->GetObject(upgradeAnim);
    if (shown == nullptr) return;
    // An object from the pool may still have the place of its last use, so it is put under this
    // floor's layer and moved to its centre before it starts.
    shown->SetParent(&layer->GetObject(), false);
    if (auto* rect = shown->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    if (auto* anim = shown->GetComponent<OneTimePoolableAnim>()) anim->StartAnimation();
}

// Works like PlayUpgradeAnim but with the text effect; `text` is shown as given, for example
// "+50%".
void DefaultFloorFloorUI::PlayBonusAnim(const std::string& text) {
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::RectTransform* layer = animLayer.Get();
    if (pools == nullptr || layer == nullptr || bonusAnim == nullptr) return;
    engine::Object* shown = pools->GetObject(bonusAnim);
    if (shown == nullptr) return;
    shown->SetParent(&layer->GetObject(), false);
    if (auto* rect = shown->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    if (auto* anim = shown->GetComponent<OneTimePoolableTextAnim>()) anim->StartAnimation(text);
}

// Registers under the prefix and the current floor number, then brings the two labels in line with
// the starting mode.
void DefaultFloorFloorInfoUI::OnCreate() {
    interfaceId = idPrefix + std::to_string(floorId);
    UIManager::Instance().RegisterUI(this);
    registered = true;
    ApplyMode();
}

void DefaultFloorFloorInfoUI::OnDestroy() {
    if (registered) UIManager::Instance().UnregisterUI(this);
    registered = false;
}

// A pooled widget changes floors, and its registered id has to follow. The same floor again
// returns early and keeps the registration.
void DefaultFloorFloorInfoUI::SetFloorId(std::int32_t id) {
    floorId = id;
    const std::string wanted = idPrefix + std::to_string(id);
    if (wanted == interfaceId) return;
    // Has to run while interfaceId still holds the old id, "floorinfo_3" say, before it becomes
    // "floorinfo_7"; otherwise the manager would be asked to remove an id it was not given.
    if (registered) UIManager::Instance().UnregisterUI(this);
    interfaceId = wanted;
    UIManager::Instance().RegisterUI(this);
    registered = true;
}

void DefaultFloorFloorInfoUI::SetMode(FloorInfoMode value) {
    mode = value;
    ApplyMode();
}

// The only place that switches the two labels. Mode and invisibility are kept apart, so a SetMode
// while hidden is remembered and ShowUI brings back the label that is right by then.
void DefaultFloorFloorInfoUI::ApplyMode() {
    if (engine::Object* income = incomeUI.Get()) income->SetActive(mode == FloorInfoMode::Income && !isInvisible);
    if (engine::Object* noPilot = noPilotUI.Get()) noPilot->SetActive(mode == FloorInfoMode::PilotMissing && !isInvisible);
}

void DefaultFloorFloorInfoUI::SetIncome(double value) {
    if (LocalizableText* label = incomeLabel.Get()) label->SetText(NumberFormatUtil::DoubleToFormatedString(value, false));
}

void DefaultFloorFloorInfoUI::ShowUI() {
    isInvisible = false;
    ApplyMode();
}

void DefaultFloorFloorInfoUI::HideUI() {
    isInvisible = true;
    ApplyMode();
}

Vector3 DefaultFloorFloorInfoUI::Position() const {
    const engine::Vec2 at = GetObject().Position();
    return {at.x, at.y, 0};
}

// Covers a widget destroyed without going back to the pool: the managers outlive it and their
// events hold delegates to `this`. After a normal release the subscriptions are ended a second
// time here.
FloorUI::~FloorUI() { Unsubscribe(); }

void FloorUI::Unsubscribe() {
    premiumBoosts.End();
    globalBoosts.End();
    upgradeClicked.End();
    hangarClicked.End();
    creditsChanged.End();
    floorUpgrades.End();
}

// Runs before Init, so it only connects events and shows nothing of a floor yet.
void FloorUI::OnPooledInit() {
    auto refresh = engine::Delegate<void()>::Lambda([this] { updateUI(); }, this);
    premiumBoosts = PremiumBoostManager::Instance().BoostsUpdated.Subscribe(refresh);
    globalBoosts = GlobalBoostManager::Instance().BoostsUpdated.Subscribe(
        engine::Delegate<void()>::Lambda([this] { updateUI(); }, this));
    if (DefaultFloorFloorUI* part = floorUI.Get()) {
        part->OnShow();
        // Keeps the button off until Init has worked out the price, so a reused widget does not
        // start with the state of its previous floor.
        part->SetUpgradeButtonState(false);
        upgradeClicked = part->UpgradeButtonClicked.Subscribe(engine::Delegate<void()>::Bind(this, &FloorUI::onButton));
        hangarClicked = part->HangarButtonClicked.Subscribe(engine::Delegate<void()>::Bind(this, &FloorUI::onHangar));
    }
    // Bound to updateButton and not updateUI: credits change often and only affect whether the
    // upgrade can be paid.
    creditsChanged = CurrencyManager::Instance().CreditsChanged.Subscribe(engine::Delegate<void()>::Bind(this, &FloorUI::updateButton));
    if (ITowerEventBus* bus = ITowerEventBus::Instance()) {
        floorUpgrades = bus->TowerBus().Subscribe<FloorUpgradeMessage>(
            EventBus::Listener<FloorUpgradeMessage>::Bind(this, &FloorUI::onFloorUpgrade));
    }
}

void FloorUI::OnPooledRelease() {
    Unsubscribe();
    if (DefaultFloorFloorUI* part = floorUI.Get()) part->OnHide();
    ReleaseDocks();
}

// The click subscriptions are dropped first, then the docks go back to the pool. A dock whose
// handle is dead is skipped. Clearing the list matters for reuse, because updateDocks takes a
// listed dock as proof that the slot is filled.
void FloorUI::ReleaseDocks() {
    dockClicks.clear();
    PooledObjectManager* pools = PooledObjectManager::Instance();
    for (const auto& handle : dockObjects) {
        if (FloorDockUI* dock = handle.Get(); dock != nullptr && pools != nullptr) pools->ReleaseObject(dock);
    }
    dockObjects.clear();
}

// The bus carries the upgrades of every floor, so messages for another tower or floor are filtered
// out.
void FloorUI::onFloorUpgrade(const FloorUpgradeMessage& message) {
    if (balancing != nullptr && message.towerId == balancing->Id() && message.floorId == floorId) updateUI();
}

// Null without balancing or for an unknown floor. A non-null result therefore proves that
// `balancing` is set, and the methods below rely on this when they use *balancing after checking
// only the floor.
const FloorBalancing* FloorUI::Floor() const { return balancing != nullptr ? balancing->GetFloor(floorId) : nullptr; }

// Ties the widget to a floor. Id and balancing are set first, since Floor() and all that follows
// read them. Docks are created by the updateUI at the end, so SetShipProgress has something to
// restore only after this call.
void FloorUI::Init(std::int32_t id, const TowerBalancing* towerBalancing) {
    floorId = id;
    balancing = towerBalancing;
    if (DefaultFloorFloorInfoUI* info = infoUI.Get()) info->SetFloorId(id);
    const FloorBalancing* floor = Floor();
    const std::string shipName = floor != nullptr ? floor->ShipTemplate() : std::string();
    engine::TemplateRegistry& templates = GetEngine().Templates();
    engine::Object* asset = templates.Has(shipName) ? templates.Asset(shipName) : nullptr;
    shipTemplate = asset != nullptr ? asset->GetComponent<FlyingShipUI>() : nullptr;
    // Logged but not fatal: level, cost and income are still shown.
    if (shipTemplate == nullptr) {
        log.Error("No ships for tower " + (balancing != nullptr ? balancing->Id() : std::string("?")) + ", floor " +
                  std::to_string(id) + ": ship template \"" + shipName + "\" is missing");
    }
    updateUI();
}

// Full refresh from the stored state; it may run at any time and as often as needed. It does
// nothing while the widget has no floor.
void FloorUI::updateUI() {
    const FloorBalancing* floor = Floor();
    if (floor == nullptr) return;
    if (DefaultFloorFloorCounterUI* counter = floorCounter.Get()) counter->SetFloorCount(std::to_string(floorId));

    Towers& towers = TransactionDBManager::Instance().Towers();
    // A copy: reading a floor that has no record would register an empty one.
    const TowersTowerFloor state = TowersTower(towers.GetTower(balancing->Id())).GetFloor(floorId);
    const std::int32_t slots = floor->MaxShipCount();
    double income = 0;
    bool pilotMissing = false;
    // Only bought ships count. One without a pilot is enough to show the notice for the whole
    // floor: with three ships and one pilot missing, the income of the other two is summed and
    // set, but its label stays hidden.
    for (std::int32_t slot = 0; slot < slots; ++slot) {
        if (!state.HasBoughtShip(slot)) continue;
        if (!state.HasAssignedCrewMember(slot)) {
            pilotMissing = true;
        } else {
            income += ShipHelper::GetShipIncomePerSecond(*balancing, towers, floorId, slot);
        }
    }
    if (DefaultFloorFloorInfoUI* info = infoUI.Get()) {
        info->GetObject().SetActive(true);
        info->SetIncome(income);
        info->SetMode(pilotMissing ? DefaultFloorFloorInfoUI::FloorInfoMode::PilotMissing
                                   : DefaultFloorFloorInfoUI::FloorInfoMode::Income);
    }
    if (DefaultFloorFloorUI* part = floorUI.Get()) {
        std::int32_t minLevel = 0;
        std::int32_t maxLevel = 0;
        // Returns the unlock levels around the current one through its two reference arguments.
        floor->GetNextUnlock(state.Level(), minLevel, maxLevel);
        part->SetUpgradeProgress(static_cast<float>(minLevel), static_cast<float>(maxLevel), static_cast<float>(state.Level()));
        part->SetLevel(state.Level());
    }
    updateButton();
    updateDocks();
}

namespace {

// The credits of the next level, or none when the floor is at its last level: at the tower's
// level cap, or where its balancing has no entry for the next level.
std::optional<double> NextLevelCost(const TowerBalancing& tower, const FloorBalancing& floor, std::int32_t level) {
    // No value means there is no next level, which differs from a price of 0: a free level can
    // still be bought. With a cap of 100, level 99 gives the cost of level 100, and level 100
    // gives none.
    if (level >= tower.MaxFloorLevel() || floor.GetBalancing(level + 1) == nullptr) return std::nullopt;
    return floor.GetUpgradeCost(level + 1);
}

// Reads through a copy of the tower for the same reason as updateUI does.
std::int32_t FloorLevel(const TowerBalancing& tower, std::int32_t floorId) {
    return TowersTower(TransactionDBManager::Instance().Towers().GetTower(tower.Id())).GetFloor(floorId).Level();
}

}  // namespace

void FloorUI::updateButton() {
    const FloorBalancing* floor = Floor();
    DefaultFloorFloorUI* part = floorUI.Get();
    if (floor == nullptr || part == nullptr) return;
    part->SetFloorId(floorId);
    const std::optional<double> cost = NextLevelCost(*balancing, *floor, FloorLevel(*balancing, floorId));
    // Exactly enough credits suffice. The check for a value has to come first, since an empty
    // optional must not be read.
    part->SetUpgradeButtonState(cost.has_value() && *cost <= CurrencyManager::Instance().Credits());
    part->SetUpgradeCost(cost.has_value(), cost.value_or(0));
}

// Adds the docks that are missing and refreshes all of them. Existing docks are kept rather than
// rebuilt, so ships in flight hold their place in the cycle when the floor is refreshed.
void FloorUI::updateDocks() {
    const FloorBalancing* floor = Floor();
    engine::RectTransform* docks = dockLayer.Get();
    engine::RectTransform* ships = shipLayer.Get();
    PooledObjectManager* pools = PooledObjectManager::Instance();
    if (floor == nullptr || docks == nullptr || ships == nullptr || pools == nullptr || dockTemplate == nullptr) return;
    const TowersTowerFloor state = TowersTower(TransactionDBManager::Instance().Towers().GetTower(balancing->Id())).GetFloor(floorId);
    // The balancing may allow more ships than the template has places; the limit is what the index
    // into dockPositions below relies on.
    const std::int32_t slots = std::min(floor->MaxShipCount(), DockCount());
    for (std::int32_t slot = 0; slot < slots; ++slot) {
        // A slot gets its dock once the floor reaches the unlock level, or earlier if its ship is
        // already bought. With an unlock level of 25, an unbought ship is absent at level 24 and
        // appears as a hologram at 25.
        if (state.Level() < floor->GetUnlockLevelForShip(slot) && !state.HasBoughtShip(slot)) continue;
        const bool exists = std::any_of(dockObjects.begin(), dockObjects.end(), [slot](const auto& handle) {
            const FloorDockUI* dock = handle.Get();
            return dock != nullptr && dock->DockId() == slot;
        });
        if (exists) continue;
        engine::Object* taken = pools->GetObject(dockTemplate);
        FloorDockUI* dock = taken != nullptr ? taken->GetComponent<FloorDockUI>() : nullptr;
        if (dock == nullptr) continue;
        taken->SetParent(&docks->GetObject(), false);
        if (auto* rect = taken->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(dockPositions[static_cast<std::size_t>(slot)]);
        // Balancing and hologram mode are set before the ship, so that the dock knows both when it
        // places one.
        dock->SetBalancing(balancing, floorId, slot);
        dock->SetHoloMode(!state.HasBoughtShip(slot));
        dock->SetShip(*ships, shipTemplate);
        dockClicks.push_back(dock->Clicked.Subscribe(engine::Delegate<void(FloorDockUI&)>::Bind(this, &FloorUI::onDockClicked)));
        dockObjects.emplace_back(dock);
    }
    // Goes over old and new docks alike; this is where a hologram turns into a real ship after its
    // purchase.
    for (const auto& handle : dockObjects) {
        FloorDockUI* dock = handle.Get();
        if (dock == nullptr) continue;
        dock->SetHoloMode(!state.HasBoughtShip(dock->DockId()));
        dock->UpdateUI();
    }
}

// Buys the next level: price check, record, charge, message, effects. Level, price and credits are
// read again here, so the decision does not depend on how current the button's state is.
void FloorUI::onButton() {
    const FloorBalancing* floor = Floor();
    if (floor == nullptr) return;
    const std::int32_t level = FloorLevel(*balancing, floorId);
    const std::optional<double> cost = NextLevelCost(*balancing, *floor, level);
    CurrencyManager& currency = CurrencyManager::Instance();
    const double balance = currency.Credits();
    if (!cost.has_value() || *cost > balance) return;

    UpgradeFloorTransaction_v2 record(balancing->Id(), floorId, level + 1);
    // The record carries the balance after the purchase, worked out before anything is charged:
    // 500 credits and a cost of 120 give 380.
    record.SetCost(*cost, balance - *cost, TimeManager::UtcNow());
    // A refused record leaves the floor as it was: nothing is charged, told or shown.
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) {
        log.Error("The upgrade of floor " + std::to_string(floorId) + " to level " + std::to_string(level + 1) + " was refused.");
        return;
    }
    // Charged only after the record is stored, so an updateButton set off by the change of credits
    // already prices the following level.
    currency.ReduceCredits(*cost);
    if (ITowerEventBus* bus = ITowerEventBus::Instance()) bus->TowerBus().Notify(FloorUpgradeMessage{balancing->Id(), floorId});

    std::int32_t minLevel = 0;
    std::int32_t maxLevel = 0;
    // Asked with the level before the purchase, so maxLevel is the goal this purchase may have
    // reached. From level 24 with the next unlock at 25, level + 1 equals maxLevel and the bonus
    // is due.
    const FloorUnlockType unlock = floor->GetNextUnlock(level, minLevel, maxLevel);
    DefaultFloorFloorUI* part = floorUI.Get();
    if (level + 1 == maxLevel) {
        IGameTelemetry::Instance().TrackEvent("upgradeFloor/" + balancing->Id() + "/" + std::to_string(floorId) + "/" +
                                              std::to_string(level + 1));
        if (part != nullptr && unlock == FloorUnlockType::Bonus_50) part->PlayBonusAnim("+50%");
        if (part != nullptr && unlock == FloorUnlockType::Bonus_100) part->PlayBonusAnim("+100%");
    }
    // Called directly as well, so the widget is refreshed even when there is no bus to deliver the
    // message.
    updateUI();
    if (part != nullptr) part->PlayUpgradeAnim();
}

void FloorUI::onHangar() {
    if (TowerContext* hub = TowerContext::Instance()) hub->ShowFloorUpgradeMenu(floorId);
}

// A tap on a ship still to buy opens the hangar, exactly as the hangar button does.
void FloorUI::onDockClicked(FloorDockUI&) {
    if (DefaultFloorFloorUI* part = floorUI.Get()) part->InjectHangarClick();
}

// One value per entry of dockObjects, in that order. A dead dock still contributes a 0, so the
// values after it keep their index.
std::vector<float> FloorUI::GetShipProgress() const {
    std::vector<float> progress;
    progress.reserve(dockObjects.size());
    for (const auto& handle : dockObjects) {
        const FloorDockUI* dock = handle.Get();
        progress.push_back(dock != nullptr ? dock->Progress() : 0.0f);
    }
    return progress;
}

void FloorUI::SetShipProgress(const TowersTowerFloorSuspendState& state) {
    const std::vector<float> progress = state.GetProgress();
    for (std::size_t i = 0; i < dockObjects.size(); ++i) {
        // Matched by index with the list from GetShipProgress. With two saved values and three
        // docks the third starts at 0; surplus values are ignored.
        if (FloorDockUI* dock = dockObjects[i].Get()) dock->SetProgress(i < progress.size() ? progress[i] : 0.0f);
    }
}

bool FloorUI::DoSanityCheck(ISanityCheckLogger& logger) const {
    // Without positions updateDocks has no place to put a ship, so such a floor is reported as
    // invalid.
    if (!dockPositions.empty()) return true;
    logger.Log("Floor has no dock positions!", &GetObject());
    return false;
}
