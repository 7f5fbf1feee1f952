#include "statedb/partitions/premium_purchase_config.h"

std::vector<const PremiumPurchaseConfig*> PremiumPurchaseConfig::PossibleOverwrites() const {
    std::vector<const PremiumPurchaseConfig*> configs;
    for (const auto& overwrite : overwrites) {
        if (overwrite.premiumPurchase) configs.push_back(overwrite.premiumPurchase);
    }
    return configs;
}

std::map<PremiumBoostTypes, float> PremiumPurchaseConfigBoostEntryList::Values() const {
    std::map<PremiumBoostTypes, float> values;
    for (const auto& entry : data) values[entry.type] += entry.amount;
    return values;
}

namespace {
IPremiumShopContext* shopInstance = nullptr;
}

IPremiumShopContext* IPremiumShopContext::Instance() { return shopInstance; }
void IPremiumShopContext::SetInstance(IPremiumShopContext* shop) { shopInstance = shop; }
