/*
 * Keeps a per-kind sum of what the owned non-consumable products grant. A purchase message leads
 * to a full rebuild from the inventory and the shop configs, not to an increment, so a repeated
 * message cannot count a product twice.
 */
#include "game/boosts/premium_boost_manager.h"

#include "foundation/bus_messages.h"
#include "foundation/global_event_bus.h"
#include "statedb/transaction_db_manager.h"

namespace {
std::unique_ptr<PremiumBoostManager>& TheManager() {
    static std::unique_ptr<PremiumBoostManager> instance;
    return instance;
}
}  // namespace

PremiumBoostManager& PremiumBoostManager::Instance() {
    if (!TheManager()) TheManager() = std::make_unique<PremiumBoostManager>();
    return *TheManager();
}

void PremiumBoostManager::ResetInstance() { TheManager().reset(); }

PremiumBoostManager::PremiumBoostManager() {
    Reset();
    purchasesListener = GlobalEventBus::Instance().Subscribe<NonConsumablesUpdatedMessage>(
        EventBus::Listener<NonConsumablesUpdatedMessage>::Bind(this, &PremiumBoostManager::OnNonConsumablesUpdated));
}

void PremiumBoostManager::Reset() {
    cache.clear();
    // Without a shop context the sums stay empty, and the event is still raised.
    const IPremiumShopContext* shop = IPremiumShopContext::Instance();
    if (shop) {
        for (const NullableString& productId : TransactionDBManager::Instance().Inventory().premiumPurchases.GetNonConsumables()) {
            if (!productId) continue;
            const PremiumPurchaseConfig* config = shop->GetConfigById(*productId);
            if (!config) continue;
            // A new key starts at 0, so amounts 0.5 and 0.25 sum to 0.75. An amount of 0 still
            // creates the key, which is what `HasBoost` tests.
            for (const auto& [type, amount] : config->premiumBoosts.Values()) cache[type] += amount;
        }
    }
    BoostsUpdated.Invoke();
}

float PremiumBoostManager::GetBoostAmount(PremiumBoostTypes type) const {
    const auto found = cache.find(type);
    return found == cache.end() ? 0.0f : found->second;
}

void PremiumBoostManager::OnNonConsumablesUpdated(const NonConsumablesUpdatedMessage&) { Reset(); }
