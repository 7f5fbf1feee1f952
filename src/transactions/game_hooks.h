#pragma once
// The pieces of the game core that records take values from. Records only copy these values; the
// balancing model and the managers that own them fill them in.

#include <cstdint>
#include <string>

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
    CurrencyTypes currencyType = CurrencyTypes::Credits;
    ItemTypes itemType = ItemTypes::Unknown;
    std::int32_t amount = 0;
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
