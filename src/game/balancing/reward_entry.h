#pragma once
// One reward of a player level: an amount of a currency or of an item.

#include <cstdint>

#include "engine/assets/asset_reader.h"
#include "foundation/generic_list.h"
#include "statedb/partitions/item_types.h"
#include "transactions/stored_enums.h"

struct RewardEntry {
    enum class RewardType : std::int32_t { Currency = 0, Item = 1 };

    RewardType rewardType = RewardType::Currency;
    CurrencyTypes currencyType = CurrencyTypes::Credits;  // for a currency reward
    ItemTypes itemType = ItemTypes::Unknown;              // for an item reward
    std::int32_t amount = 0;

    RewardType Type() const { return rewardType; }
    CurrencyTypes Currency() const { return currencyType; }
    ItemTypes Item() const { return itemType; }
    std::int32_t Amount() const { return amount; }

    static RewardEntry CurrencyReward(std::int32_t amount, CurrencyTypes currency) {
        RewardEntry entry;
        entry.rewardType = RewardType::Currency;
        entry.currencyType = currency;
        entry.amount = amount;
        return entry;
    }
    static RewardEntry ItemReward(std::int32_t amount, ItemTypes item) {
        RewardEntry entry;
        entry.rewardType = RewardType::Item;
        entry.itemType = item;
        entry.amount = amount;
        return entry;
    }

    void Read(engine::AssetReader& reader) {
        reader.Field("rewardType", rewardType);
        reader.Field("currencyType", currencyType);
        reader.Field("itemType", itemType);
        reader.Field("amount", amount);
    }
};

class RewardList : public GenericList<RewardEntry> {};
