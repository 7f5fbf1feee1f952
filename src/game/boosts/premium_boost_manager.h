#pragma once
// The permanent boosts of the real-money products the player owns, summed per kind. Rebuilt when
// created, on Reset and whenever the inventory records a non-consumable purchase.
//
//   PremiumBoostManager::Instance().GetBoostAmount(PremiumBoostTypes::OnlineIncome);

#include <map>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "statedb/partitions/premium_purchase_config.h"

struct NonConsumablesUpdatedMessage;

class PremiumBoostManager {
public:
    // The manager, created (and filled) on first use.
    static PremiumBoostManager& Instance();
    // Drops the manager, so the next Instance starts afresh (tests).
    static void ResetInstance();

    PremiumBoostManager();
    PremiumBoostManager(const PremiumBoostManager&) = delete;
    PremiumBoostManager& operator=(const PremiumBoostManager&) = delete;

    // Rebuilds the sums from the LIVE inventory's non-consumables and the shop's product configs
    // (a product the shop does not know adds nothing), then raises BoostsUpdated.
    void Reset();

    // Whether some owned product grants the kind, whatever its amount (0 included).
    bool HasBoost(PremiumBoostTypes type) const { return cache.contains(type); }
    // The summed amount; 0 when no owned product grants the kind.
    float GetBoostAmount(PremiumBoostTypes type) const;

    engine::Event<> BoostsUpdated;

private:
    void OnNonConsumablesUpdated(const NonConsumablesUpdatedMessage&);

    std::map<PremiumBoostTypes, float> cache;
    engine::Subscription purchasesListener;
};
