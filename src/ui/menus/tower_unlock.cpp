/*
 * Decides whether a tower can be bought with the current credits and carries out the purchase.
 * Unlock relies on CanUnlock, which in turn asks IsClaimed, so each refusal comes before the
 * balance is touched.
 */
#include "ui/menus/tower_unlock.h"

#include <cmath>

#include "game/balancing/tower_balancing.h"
#include "game/economy/currency_manager.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/floor_records.h"

bool TowerUnlock::IsClaimed(const TowerBalancing& tower) {
    Towers& towers = TransactionDBManager::Instance().Towers();
    // Looking a tower up registers it; a tower the player never had is simply not claimed.
    return towers.HasTower(tower.Id()) && towers.GetTower(tower.Id()).IsClaimed();
}

bool TowerUnlock::CanUnlock(const TowerBalancing& tower) {
    const double price = tower.UnlockCost();
    // A price equal to the balance passes; NaN and infinity do not.
    return !IsClaimed(tower) && std::isfinite(price) && price <= CurrencyManager::Instance().Credits();
}

bool TowerUnlock::Unlock(const TowerBalancing& tower, engine::DateTime now) {
    if (!CanUnlock(tower)) return false;
    CurrencyManager& currency = CurrencyManager::Instance();
    const double price = tower.UnlockCost();
    ClaimTowerTransaction record(tower.Id());
    // Must precede ReduceCredits: with 500 credits and a price of 120 it records a cost of 120 and
    // 380 left.
    record.SetCost(price, currency.Credits() - price, now);
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) return false;
    currency.ReduceCredits(price);
    return true;
}
