/*
 * Keeps a map tile in step with the game while it is shown. OnShow connects the buttons, writes
 * the price and refreshes; after that OnUpdate calls updateUI every frame, which reads claim and
 * balance afresh and switches the widgets to match. The pending credits are costlier, as they come
 * from an offline simulation, so they are held to a one-second interval. A tap on enter leaves
 * through the tile's Clicked for the map to answer, while a tap on unlock is handled here.
 */
#include "ui/menus/map_tower_ui.h"

#include "game/balancing/global_balancing.h"
#include "game/balancing/tower_balancing.h"
#include "game/economy/currency_manager.h"
#include "game/economy/offline_factor_timeline.h"
#include "game/economy/time_manager.h"
#include "game/economy/tower_offline_simulator.h"
#include "game/tower/tower_context.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/number_format_util.h"
#include "ui/menus/tower_unlock.h"

namespace {

// Touches the object only when its state differs, since updateUI asks for the same states frame
// after frame. A handle with no object behind it is skipped.
void SetActive(const engine::ObjectHandle& handle, bool active) {
    if (engine::Object* object = handle.Get(); object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
}

template <class T>
void SetActive(const engine::ComponentHandle<T>& handle, bool active) {
    if (T* component = handle.Get(); component != nullptr && component->GetObject().ActiveSelf() != active) {
        component->GetObject().SetActive(active);
    }
}

}  // namespace

std::string MapTowerUI::TowerId() const { return towerBalancing != nullptr ? towerBalancing->Id() : std::string(); }

void MapTowerUI::OnCreate() { lastOfflineCreditsUpdate = TimeManager::UtcNow(); }

void MapTowerUI::OnShow() {
    // A second OnShow without a hide would add the listeners twice, and one tap would then raise
    // Clicked twice.
    if (shown) return;
    shown = true;
    if (SimpleButton* button = enterButton.Get()) button->Clicked.Add(engine::Delegate<void(SimpleButton&)>::Bind(this, &MapTowerUI::onButton));
    if (StatefulButton* button = unlockedButton.Get()) {
        button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &MapTowerUI::onUnlockedButtopn));
    }
    // A minute back, so this refresh works out the pending credits at once.
    lastOfflineCreditsUpdate = TimeManager::UtcNow() - engine::TimeSpan::FromSeconds(60);
    // The price comes from the balancing alone, so it is written once per showing, not per frame.
    if (towerBalancing != nullptr) {
        // Both price labels get the text, because the tile can change between locked and
        // unlockable while it is shown as the balance moves.
        const std::string priceText = NumberFormatUtil::DoubleToFormatedString(towerBalancing->UnlockCost(), false);
        if (LocalizableText* text = lockedCost.Get()) text->SetText(priceText);
        if (LocalizableText* text = unlockedCost.Get()) text->SetText(priceText);
    }
    updateUI();
}

void MapTowerUI::OnHide() {
    if (!shown) return;
    shown = false;
    if (SimpleButton* button = enterButton.Get()) button->Clicked.Remove(engine::Delegate<void(SimpleButton&)>::Bind(this, &MapTowerUI::onButton));
    if (StatefulButton* button = unlockedButton.Get()) {
        button->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &MapTowerUI::onUnlockedButtopn));
    }
}

void MapTowerUI::OnUpdate(double) {
    // Before OnShow and after OnHide the tile does no work, even if its object still updates.
    if (shown) updateUI();
}

void MapTowerUI::updateUI() {
    const TowerContext* hub = TowerContext::Instance();
    if (hub == nullptr || towerBalancing == nullptr) return;
    // With no current tower every tile counts as another tower and shows its pending credits.
    const bool current = hub->CurrentTower() != nullptr && hub->CurrentTower()->Id() == towerBalancing->Id();
    SetActive(highlightUI, current);
    SetActive(idleCreditsUI, !current);

    const bool claimed = TowerUnlock::IsClaimed(*towerBalancing);
    const bool affordable = TowerUnlock::CanUnlock(*towerBalancing);
    // The three conditions exclude each other and cover every case, so one button is active.
    // Unclaimed with enough balance gives false, false, true: only unlock shows.
    SetActive(enterButton, claimed);
    SetActive(lockedButton, !claimed && !affordable);
    SetActive(unlockedButton, !claimed && affordable);

    const engine::DateTime now = TimeManager::UtcNow();
    // OnShow sets the stamp 60 seconds back, so its own refresh passes this test. The stamp then
    // jumps to `now`, so a long pause leads to one recalculation and not to a series of them.
    if (now - lastOfflineCreditsUpdate >= engine::TimeSpan::FromSeconds(1)) {
        if (LocalizableText* text = idleCredits.Get()) text->SetText(NumberFormatUtil::DoubleToFormatedString(handleIdleReward(), false));
        lastOfflineCreditsUpdate = now;
    }
}

double MapTowerUI::handleIdleReward() const {
    const TowerContext* hub = TowerContext::Instance();
    if (hub == nullptr || towerBalancing == nullptr || hub->GlobalBalancing() == nullptr) return 0;
    Towers& towers = TransactionDBManager::Instance().Towers();
    // Asked first, so that GetTower is called only for a tower that has a record; one without a
    // record has nothing pending.
    if (!towers.HasTower(towerBalancing->Id())) return 0;
    // A copy: the simulation registers floor records in the state it is given, and the map only
    // shows what entering would pay.
    TowersTowerSuspendState state = towers.GetTower(towerBalancing->Id()).SuspendState();
    if (!state.PendingIdleReward()) return 0;
    const engine::DateTime now = TimeManager::UtcNow();
    TowerOfflineSimulator simulator(*towerBalancing);
    // The timeline has to be set before Simulate runs. It spans from the moment of leaving to the
    // same `now` the simulation ends at, so both cover one period.
    simulator.SetTimeSetting(BuildOfflineFactorTimeline(hub->GlobalBalancing()->OfflineEarnings(), state.LeaveTime(), now));
    simulator.Simulate(now, state);
    return simulator.OfflineCredits();
}

void MapTowerUI::onUnlockedButtopn(StatefulButton&) {
    if (towerBalancing == nullptr) return;
    // The result is not assumed: updateUI reads the claim again, so the enter button appears at
    // once if the tower is now claimed, and otherwise the tile keeps its price.
    TowerUnlock::Unlock(*towerBalancing, TimeManager::UtcNow());
    updateUI();
}
