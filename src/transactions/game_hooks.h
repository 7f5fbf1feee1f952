#pragma once
// The pieces of the game core that records take values from. Records only copy these values; the
// balancing model and the managers that own them fill them in.

#include <cstdint>
#include <string>

#include "engine/assets/asset_reader.h"
#include "foundation/data_stream.h"
#include "statedb/partitions/item_types.h"
#include "transactions/stored_enums.h"

// One reward of the balancing (a player level's reward, for example): an amount of a currency or
// a number of items of one type.
struct RewardEntry {
    enum class RewardType : std::int32_t {
        Currency = 0,
        Item = 1,
    };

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

// Where the premium purchase records report a newly recorded store purchase for attribution
// tracking. The tracking hub implements it and installs itself for as long as it lives; while
// none is installed the report goes nowhere, as the hub's own does while nobody listens.
class IPurchaseTracking {
public:
    virtual ~IPurchaseTracking() = default;

    virtual void TrackIAPPurchase(const std::string& productId, float price, const NullableString& currency) = 0;

    // The installed tracker, or null.
    static IPurchaseTracking* Instance() { return Slot(); }
    static void SetInstance(IPurchaseTracking* tracking) { Slot() = tracking; }

private:
    static IPurchaseTracking*& Slot() {
        static IPurchaseTracking* instance = nullptr;
        return instance;
    }
};
