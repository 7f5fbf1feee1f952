/*
 * Keeps one credits balance behind a lazily created manager and announces the changes made by
 * adding or reducing.
 */
#include "game/economy/currency_manager.h"

#include "statedb/partitions/inventory_currencies.h"

namespace {
std::unique_ptr<CurrencyManager>& TheManager() {
    static std::unique_ptr<CurrencyManager> instance;
    return instance;
}
}  // namespace

CurrencyManager& CurrencyManager::Instance() {
    if (!TheManager()) TheManager() = std::make_unique<CurrencyManager>();
    return *TheManager();
}

// References obtained from Instance before this call dangle afterwards.
void CurrencyManager::ResetInstance() { TheManager().reset(); }

void CurrencyManager::SyncWithDB(const InventoryCurrencies& currencies) { credits = currencies.Credits(); }

void CurrencyManager::AddCredits(double amount) {
    // Changed before the event is raised, so a listener that reads Credits gets the new balance.
    credits += amount;
    CreditsChanged.Invoke();
}

void CurrencyManager::ReduceCredits(double amount) {
    credits -= amount;
    CreditsChanged.Invoke();
}
