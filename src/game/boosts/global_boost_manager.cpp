/*
 * Joins the three effect caches under one owner and turns item use and offline settlement into
 * boost records. A per-frame callback marks the caches stale, and their update events are
 * forwarded as one. Activation and cleanup read the stored entry of a kind first and then choose
 * which record to apply. The timelines are built from the stored entries directly, without the
 * caches.
 */
#include "game/boosts/global_boost_manager.h"

#include <optional>

#include "foundation/timer.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/global_boost_records.h"

namespace {

// Shared ownership lets the frame callback hold a weak reference, which simply stops locking once
// `ResetInstance` drops the manager.
std::shared_ptr<GlobalBoostManager>& TheManager() {
    static std::shared_ptr<GlobalBoostManager> instance;
    return instance;
}

TowersBoosts& StoredBoosts() { return TransactionDBManager::Instance().Towers().GlobalBoosts(); }

bool Apply(ITransaction& record) { return TransactionDBManager::Instance().ApplyTransaction(record); }

}  // namespace

GlobalBoostManager& GlobalBoostManager::Instance() {
    // The callback is registered only in the call that creates the manager, so the timer has to
    // exist by then for the caches to go stale each frame.
    if (!TheManager()) {
        TheManager() = std::make_shared<GlobalBoostManager>();
        // The timer may outlive this manager (tests reset it), so the callback holds it weakly.
        if (Timer* timer = Timer::Instance()) {
            std::weak_ptr<GlobalBoostManager> manager = TheManager();
            timer->OnEveryFrame(engine::Action::Lambda([manager] {
                if (const auto live = manager.lock()) live->SetDirty();
            }));
        }
    }
    return *TheManager();
}

void GlobalBoostManager::ResetInstance() { TheManager().reset(); }

GlobalBoostManager::GlobalBoostManager() {
    // The subscriptions are members declared after the caches and the event, so they are destroyed
    // before them.
    const auto forward = engine::Action::Lambda([this] { BoostsUpdated.Invoke(); }, this);
    creditsUpdates = CreditsBoost.BoostsUpdated.Subscribe(forward);
    shipSpeedUpdates = ShipSpeedBoost.BoostsUpdated.Subscribe(forward);
    vipShipUpdates = VipShipBoost.BoostsUpdated.Subscribe(forward);
}

void GlobalBoostManager::SetDirty() {
    CreditsBoost.SetDirty();
    ShipSpeedBoost.SetDirty();
    VipShipBoost.SetDirty();
}

engine::TimeSpan GlobalBoostManager::BoostDuration() {
    const engine::TimeSpan credits = CreditsBoost.BoostDuration();
    const engine::TimeSpan speed = ShipSpeedBoost.BoostDuration();
    const engine::TimeSpan zero{};
    // A plain minimum would return zero whenever one effect is idle: credits 2 h and speed 0 must
    // give 2 h.
    if (credits > zero && speed > zero) return std::min(credits, speed);
    if (credits > zero) return credits;
    if (speed > zero) return speed;
    return zero;
}

bool GlobalBoostManager::IsBonusBoostActive(engine::DateTime time) const {
    return CreditsBoost.IsBonusBoostActive(time) || ShipSpeedBoost.IsBonusBoostActive(time);
}

bool GlobalBoostManager::IsItemBoostActive(engine::DateTime time) const {
    return CreditsBoost.IsItemBoostActive(time) || ShipSpeedBoost.IsItemBoostActive(time);
}

bool GlobalBoostManager::ActivateBoostItem(ItemTypes item, engine::DateTime time) {
    const GlobalBoostTypes type = BoostItemHelper::GetBoostType(item);
    const engine::TimeSpan duration = BoostItemHelper::GetBoostDuration(item);
    if (type == GlobalBoostTypes::Unknown || duration <= engine::TimeSpan{}) return false;

    const TowersBoostsEntry* stored = StoredBoosts().GetBoost(type);
    // The price of one item is attached to the extend or add record, never to the removal below,
    // so a refused removal ends the call before any item is spent.
    if (stored && stored->IsActive(time)) {
        ExtendGlobalBoostTransaction extend(type, duration, false);
        extend.SetCost(item, 1);
        return Apply(extend);
    }
    if (stored) {
        RemoveGlobalBoostTransaction remove(type);
        if (!Apply(remove)) return false;
    }
    AddGlobalBoostTransaction add(type, time, duration, false);
    add.SetCost(item, 1);
    return Apply(add);
}

// The loop runs over the fixed kind list rather than the stored entries, so removing one does not
// disturb it. A refused record does not stop the remaining kinds.
void GlobalBoostManager::CleanupBoosts(engine::DateTime time) {
    for (const GlobalBoostTypes type : AllGlobalBoostTypes) {
        const TowersBoostsEntry* stored = StoredBoosts().GetBoost(type);
        if (!stored) continue;
        if (stored->EndTime() < time) {
            RemoveGlobalBoostTransaction remove(type);
            // A boost that started at 10:00 and is still running at 12:00 is reduced by 2 h. The
            // test for a positive elapsed time avoids an empty reduction when cleanup runs again
            // for the same moment.
            Apply(remove);
        } else if (stored->IsActive(time) && time - stored->StartTime() > engine::TimeSpan{}) {
            ReduceGlobalBoostTransaction reduce(type, time - stored->StartTime());
            Apply(reduce);
        }
    }
}

TimeList GlobalBoostManager::BoostTables(GlobalBoostEffect effect, engine::DateTime time) const {
    TimeList list;
    for (const GlobalBoostTypes type : AllGlobalBoostTypes) {
        if (GlobalBoostTypesExtension::GetBoostEffect(type) != effect) continue;
        const TowersBoostsEntry* stored = StoredBoosts().GetBoost(type);
        if (!stored) continue;
        // Times become offsets from `time`. A boost begun 1 h ago with 3 h left covers [0, 3h),
        // one starting in 2 h and ending in 5 h covers [2h, 5h), and one that ended 1 h ago has
        // till = -1h and is skipped.
        const engine::TimeSpan from = std::max(stored->StartTime() - time, engine::TimeSpan{});
        const engine::TimeSpan till = stored->EndTime() - time;
        if (till <= from) continue;
        // Overlapping boosts add up: factor 2 for 3 h and factor 5 for 1 h give 7 in the first
        // hour, then 2 until 3 h.
        list.Add(from, till, GlobalBoostTypesExtension::GetBoostFactor(type));
    }
    return list;
}

TimeList GlobalBoostManager::GetCreditsBoostTables(engine::DateTime time) const {
    return BoostTables(GlobalBoostEffect::Credits, time);
}

TimeList GlobalBoostManager::GetVipBoostTables(engine::DateTime time) const {
    return BoostTables(GlobalBoostEffect::VipShip, time);
}
