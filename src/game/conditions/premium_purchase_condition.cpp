/*
 * Tests the first listed product against the purchases in the player's inventory. FirstProduct
 * turns the stored reference into a shop config, and Evaluate passes the result on, null included,
 * so a product that cannot be resolved counts as not bought.
 */
#include "game/conditions/premium_purchase_condition.h"

#include "script/comparators.h"
#include "statedb/partitions/premium_purchase_config.h"
#include "statedb/transaction_db_manager.h"

ScriptClassDefinition PremiumPurchaseCondition::Definition() {
    return {"4571C8A2-43D8-44C6-AEB8-7D47B2287DDD", "Premium Purchase Condition", "PremiumPurchaseCondition", 1,
            {{"type", ScriptFieldType::Int32},
             {"purchases", ScriptFieldType::ObjectReferenceList},
             {"comp", ScriptFieldType::Int32}}};
}

bool PremiumPurchaseCondition::Evaluate() {
    // An unknown type still goes through the comparator, so it can hold when comp asks for "not
    // bought".
    if (type != static_cast<std::int32_t>(Type::BoughtNonConsumable)) return BooleanComparatorExtension::eval(comp, false);
    // Without a product there is nothing bought: the inventory answers false for a missing config.
    return BooleanComparatorExtension::eval(
        comp, TransactionDBManager::Instance().Inventory().premiumPurchases.HasPurchasedNonConsumable(FirstProduct()));
}

const PremiumPurchaseConfig* PremiumPurchaseCondition::FirstProduct() const {
    const IPremiumShopContext* shop = IPremiumShopContext::Instance();
    // The empty test has to come first, as front() on an empty vector is undefined.
    if (purchases.empty() || purchases.front().IsNull() || !shop) return nullptr;
    return shop->GetConfigById(purchases.front().Id());
}

void PremiumPurchaseCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(type);
    // The count goes before the references so that the reader knows where the list ends and comp
    // begins.
    stream.Write(static_cast<std::int32_t>(purchases.size()));
    for (const ObjectReference& purchase : purchases) stream.Write(purchase);
    stream.Write(comp);
}

void PremiumPurchaseCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != 1) return;
    type = stream.ReadInt();
    const std::int32_t count = stream.ReadObjectCount();
    // Clearing first makes a repeated read replace the list instead of adding to it.
    purchases.clear();
    for (std::int32_t i = 0; i < count; ++i) purchases.push_back(stream.ReadObject());
    comp = stream.ReadInt();
}
