#pragma once
// The partition of what the player can spend (backend id "inventory"): currencies, store purchases
// and items.
//
// Blob version 4: int32 4, string sequenceToken, currencies, premiumPurchases, items. Version 1
// holds only currencies, 2 currencies and purchases, 3 the token before those two.

#include <optional>
#include <string>
#include <string_view>

#include "statedb/abstract_db_partition.h"
#include "statedb/partitions/inventory_currencies.h"
#include "statedb/partitions/inventory_items.h"
#include "statedb/partitions/inventory_premium_purchases.h"

class Inventory : public AbstractDBPartition {
public:
    std::optional<std::string> PartitionId() const override { return "inventory"; }

    // Writes the newest blob. Deserialize reads every known version; when the stream fails on the
    // way the partition keeps what it had and the stream stays failed.
    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;

    std::string ToJson() const;
    // Parses the JSON form into a new partition; nullopt, with `error` saying why, when the text is
    // not JSON, a value has the wrong type or an id is unusable. Missing keys keep their defaults.
    static std::optional<Inventory> FromJson(std::string_view text, std::string& error);

    template <class Fields>
    void VisitFields(Fields& fields) {
        AbstractDBPartition::VisitFields(fields);
        fields("currencies", currencies);
        fields("premiumPurchases", premiumPurchases);
        fields("items", items);
    }

    InventoryCurrencies currencies;
    InventoryPremiumPurchases premiumPurchases;
    InventoryItems items;

private:
    void ReadBlob(DataStream& stream);
};
