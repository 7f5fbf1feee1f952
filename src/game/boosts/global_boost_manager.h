#pragma once
// The process-wide owner of the three timed-boost caches (credits, ship speed, VIP ship). It also
// spends boost items, trims the stored boosts once offline earnings have paid for their time, and
// lays the stored boosts out as factor timelines for the offline simulation.
//
// Created on first use; it then marks the caches stale every frame through the process-wide timer.
// Boosts change only through the boost records, applied to TransactionDBManager::Instance().

#include <memory>

#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "engine/system/date_time.h"
#include "game/boosts/global_boost_effect_manager.h"
#include "game/boosts/time_list.h"
#include "statedb/partitions/item_types.h"

class GlobalBoostManager {
public:
    static GlobalBoostManager& Instance();
    // Drops the manager, so the next Instance starts with stale caches again (tests).
    static void ResetInstance();

    GlobalBoostManager();
    GlobalBoostManager(const GlobalBoostManager&) = delete;
    GlobalBoostManager& operator=(const GlobalBoostManager&) = delete;

    GlobalBoostEffectManager CreditsBoost{GlobalBoostEffect::Credits};
    GlobalBoostEffectManager ShipSpeedBoost{GlobalBoostEffect::ShipSpeed};
    GlobalBoostEffectManager VipShipBoost{GlobalBoostEffect::VipShip};

    // Raised when any of the three caches raises its BoostsUpdated.
    engine::Event<> BoostsUpdated;

    void SetDirty();
    // The smaller of the credits and ship-speed BoostDuration values that is greater than zero;
    // zero when neither is. The VIP-ship cache does not take part.
    engine::TimeSpan BoostDuration();
    bool IsBonusBoostActive(engine::DateTime time) const;
    bool IsItemBoostActive(engine::DateTime time) const;

    // Spends one boost item at `time`: lengthens the running boost of its kind by the item's
    // duration, or (after removing an entry of the kind that is not active at `time`) starts one.
    // False when the item is no boost item, has no duration, or a record was refused; the caller
    // makes sure the player owns the item.
    bool ActivateBoostItem(ItemTypes item, engine::DateTime time);
    // After offline earnings up to `time` were paid: removes the boosts that ended before it and
    // moves the start of the running ones up to it, so that time is not paid twice. Boosts that
    // have not begun are left alone.
    void CleanupBoosts(engine::DateTime time);

    // The stored credits boosts, or the stored VIP-ship boosts, as a timeline whose origin is
    // `time`: each adds its factor over its window from `time` on. Premium-granted boosts have no
    // stored entry and are not part of it.
    TimeList GetCreditsBoostTables(engine::DateTime time) const;
    TimeList GetVipBoostTables(engine::DateTime time) const;

private:
    TimeList BoostTables(GlobalBoostEffect effect, engine::DateTime time) const;

    engine::Subscription creditsUpdates;
    engine::Subscription shipSpeedUpdates;
    engine::Subscription vipShipUpdates;
};
