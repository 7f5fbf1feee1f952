/*
 * Checks whether a floor's ship slot can be bought and carries the purchase out. The recorded
 * floor state and the balancing decide; the record then goes to the database, and the in-memory
 * credits drop last.
 */
#include "game/tower/ship_purchase.h"

#include "game/balancing/floor_balancing.h"
#include "game/economy/currency_manager.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/floor_records.h"

bool ShipPurchase::CanBuy(const std::string& towerId, const FloorBalancing& floor, std::int32_t floorId,
                          std::int32_t shipIdx) {
    const TowersTowerFloor& state = TransactionDBManager::Instance().Towers().GetTower(towerId).GetFloor(floorId);
    // A second click on a bought slot would charge again for a ship the floor already has.
    if (state.HasBoughtShip(shipIdx)) return false;
    if (state.Level() < floor.GetUnlockLevelForShip(shipIdx)) return false;
    // A price equal to the balance still passes, which leaves 0 credits.
    return floor.GetPurchaseCostForShip(shipIdx) <= CurrencyManager::Instance().Credits();
}

bool ShipPurchase::Buy(const std::string& towerId, const FloorBalancing& floor, std::int32_t floorId,
                       std::int32_t shipIdx, engine::DateTime now) {
    if (!CanBuy(towerId, floor, floorId, shipIdx)) return false;
    CurrencyManager& currency = CurrencyManager::Instance();
    const double price = floor.GetPurchaseCostForShip(shipIdx);
    BuyShipTransaction_v2 record(towerId, floorId, shipIdx);
    // The record carries the balance after the purchase: 500 credits and a price of 120 store 380,
    // matching the later reduction in memory.
    record.SetCost(price, currency.Credits() - price, now);
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) return false;
    currency.ReduceCredits(price);
    return true;
}
