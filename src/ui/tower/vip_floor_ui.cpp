/*
 * Keeps one VIP dock and its ship on the floor and refreshes them when boosts or upgrades change.
 * Init stores the tower and finds the ship's template, then updateUI takes the dock from the pool
 * on the first pass that has everything it needs and refreshes it on later ones. The boost
 * managers and the tower bus lead to the same updateUI while the widget is out of the pool.
 * OnUpdate handles only the countdown label, and the progress methods read and write the ship's
 * place through the docks built so far.
 */
#include "ui/tower/vip_floor_ui.h"

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "foundation/bus_messages.h"
#include "foundation/pooled_object_manager.h"
#include "game/balancing/tower_balancing.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/economy_hooks.h"
#include "ui/framework/number_format_util.h"
#include "ui/tower/floor_dock_ui.h"
#include "ui/tower/flying_ship_ui.h"
#include "ui/tower/tower_event_bus.h"

VipFloorUI::~VipFloorUI() { Unsubscribe(); }

// Runs from both the pool release and the destructor, so one widget can pass through here twice.
void VipFloorUI::Unsubscribe() {
    premiumBoosts.End();
    globalBoosts.End();
    upgrades.End();
}

// Each take from the pool subscribes afresh, because the release ended all three subscriptions.
// Without a tower bus at this moment, upgrades stay unheard until the next take.
void VipFloorUI::OnPooledInit() {
    premiumBoosts = PremiumBoostManager::Instance().BoostsUpdated.Subscribe(engine::Delegate<void()>::Bind(this, &VipFloorUI::updateUI));
    globalBoosts = GlobalBoostManager::Instance().BoostsUpdated.Subscribe(engine::Delegate<void()>::Bind(this, &VipFloorUI::updateUI));
    if (ITowerEventBus* bus = ITowerEventBus::Instance()) {
        upgrades = bus->TowerBus().Subscribe<FloorUpgradeMessage>(
            EventBus::Listener<FloorUpgradeMessage>::Bind(this, &VipFloorUI::OnFloorUpgrade));
    }
}

// The dock and its ship stay: the VIP ship keeps its place in its cycle while the floor is away.
void VipFloorUI::OnPooledRelease() { Unsubscribe(); }

// Upgrades in other towers are ignored, and so is every upgrade before Init has set a tower.
void VipFloorUI::OnFloorUpgrade(const FloorUpgradeMessage& message) {
    if (balancing != nullptr && message.towerId == balancing->Id()) updateUI();
}

void VipFloorUI::Init(const TowerBalancing* towerBalancing) {
    // The template is looked up only when the tower changes; a name the registry lacks, or an
    // asset without a FlyingShipUI, leaves shipTemplate null.
    if (towerBalancing != balancing) {
        engine::TemplateRegistry& templates = GetEngine().Templates();
        const std::string& name = towerBalancing != nullptr ? towerBalancing->VipShipTemplate() : std::string();
        engine::Object* asset = templates.Has(name) ? templates.Asset(name) : nullptr;
        shipTemplate = asset != nullptr ? asset->GetComponent<FlyingShipUI>() : nullptr;
    }
    // Must be set before updateUI, which hands it to a newly built dock.
    balancing = towerBalancing;
    updateUI();
}

FloorDockUI* VipFloorUI::Dock() const { return dockObjects.empty() ? nullptr : dockObjects.front().Get(); }

void VipFloorUI::updateUI() {
    // This switch also governs the countdown: OnUpdate does nothing while the container is
    // inactive.
    if (engine::Object* container = durationContainer.Get()) {
        const IVipBonusShip* bonus = IVipBonusShip::Instance();
        container->SetActive(bonus != nullptr && bonus->VipBonusShipActive());
    }
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::RectTransform* docks = dockLayer.Get();
    engine::RectTransform* ships = shipLayer.Get();
    // An existing dock skips this block. If a layer, the pool, the template or a position is
    // missing, nothing is built and the next updateUI tries again.
    if (Dock() == nullptr && pools != nullptr && docks != nullptr && ships != nullptr && dockTemplate != nullptr &&
        !dockPositions.empty()) {
        engine::Object* taken = pools->GetObject(dockTemplate);
        if (FloorDockUI* dock = taken != nullptr ? taken->GetComponent<FloorDockUI>() : nullptr) {
            taken->SetParent(&docks->GetObject(), false);
            if (auto* rect = taken->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(dockPositions.front());
            dock->SetBalancing(balancing, -1, 0);
            dock->SetHoloMode(false);
            dock->SetVipShip(*ships, shipTemplate);
            dockObjects.emplace_back(dock);
        }
    }
    for (const auto& handle : dockObjects) {
        if (FloorDockUI* dock = handle.Get()) dock->UpdateUI();
    }
}

void VipFloorUI::OnUpdate(double) {
    engine::Object* container = durationContainer.Get();
    LocalizableText* text = durationText.Get();
    if (container == nullptr || text == nullptr || !container->ActiveSelf()) return;
    std::string duration = NumberFormatUtil::TimespanToShortFormatedString(GlobalBoostManager::Instance().VipShipBoost.BoostDuration());
    if (duration == shownDuration) return;
    // Copied before the move below, which leaves duration without a dependable value.
    shownDuration = duration;
    text->SetText(std::move(duration));
}

// Holds one value per dock in dock order, with 0 for a dock that is gone, so positions match those
// SetShipProgress expects. Before the dock is built the list is empty.
std::vector<float> VipFloorUI::GetShipProgress() const {
    std::vector<float> progress;
    for (const auto& handle : dockObjects) progress.push_back(handle.Get() != nullptr ? handle.Get()->Progress() : 0.0f);
    return progress;
}

// Docks without a saved value start at 0 and surplus values are dropped: {0.4, 0.7} with one dock
// sets 0.4 and ignores 0.7. Before updateUI has built the dock this does nothing.
void VipFloorUI::SetShipProgress(const TowersTowerFloorSuspendState& state) {
    const std::vector<float> progress = state.GetProgress();
    for (std::size_t i = 0; i < dockObjects.size(); ++i) {
        if (FloorDockUI* dock = dockObjects[i].Get()) dock->SetProgress(i < progress.size() ? progress[i] : 0.0f);
    }
}

// Without a position updateUI never builds the dock, so the floor would stay empty.
bool VipFloorUI::DoSanityCheck(ISanityCheckLogger& logger) const {
    if (!dockPositions.empty()) return true;
    logger.Log("Floor has no dock positions!", &GetObject());
    return false;
}
