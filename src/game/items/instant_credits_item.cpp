/*
 * Use puts the same value into the stored record and the in-memory balance, record first, so a
 * refused record leaves the balance as it was.
 */
#include "game/items/instant_credits_item.h"

#include "game/economy/currency_manager.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/shop_purchase_records.h"

double InstantCreditsItem::Value(ItemTypes item, double globalIncomePerSecond) {
    if (!ItemTypesExtension::IsInstantCredits(item)) return 0;
    // At 50 credits per second an item of two hours is worth 50 × 7200 = 360000.
    return globalIncomePerSecond * ItemTypesExtension::Duration(item).TotalSeconds();
}

bool InstantCreditsItem::Use(ItemTypes item, double globalIncomePerSecond, engine::DateTime now) {
    if (!ItemTypesExtension::IsInstantCredits(item)) return false;
    const double credits = Value(item, globalIncomePerSecond);
    CurrencyManager& currency = CurrencyManager::Instance();
    UseInstantCreditsTransaction record(credits, currency.Credits() + credits, item, now);
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) return false;
    currency.AddCredits(credits);
    return true;
}
