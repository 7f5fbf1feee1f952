#pragma once
// What the inventory needs of the premium shop's products: a product config with its ids, the
// products the shop may offer in its place, the permanent boosts it grants and its daily VIP
// premium currency; and the shop's lookup of a config by any of its ids and its VIP subscription
// products. The shop implements the lookup and installs it while it exists.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/generic_list.h"

// The permanent boosts a real-money product grants; stored as int32 in product configs.
enum class PremiumBoostTypes : std::int32_t {
    None = 0,
    OfflineIncome = 1,
    OnlineIncome = 2,
    ShipSpeed = 3,
    NoAds = 4,
};

// The kind of store product; stored as int32 in product configs.
enum class PremiumPurchaseType : std::int32_t {
    NonConsumable = 0,
    Consumable = 1,
    Subscription = 2,
};

struct PremiumPurchaseConfigBoostEntry {
    PremiumBoostTypes type = PremiumBoostTypes::None;
    float amount = 0;
};

class PremiumPurchaseConfigBoostEntryList : public GenericList<PremiumPurchaseConfigBoostEntry> {
public:
    // The amounts summed per kind.
    std::map<PremiumBoostTypes, float> Values() const;
};

struct PremiumPurchaseConfig;
// A script condition list; only the shop, which sits above the script layer, evaluates it.
class ConditionList;

struct PremiumPurchaseOverwrite {
    const PremiumPurchaseConfig* premiumPurchase = nullptr;  // may be empty: then skipped everywhere
    std::shared_ptr<ConditionList> condition;               // none holds, like an empty list
};

struct PremiumPurchaseConfig {
    std::string productId;  // the product's own id, compared for ownership
    std::string androidProductId;
    std::string iosPproductId;
    std::vector<PremiumPurchaseOverwrite> overwrites;
    PremiumPurchaseConfigBoostEntryList premiumBoosts;
    std::int32_t dailySpaceCash = 0;  // premium currency deposited per VIP day
    // Kept after the fields above, which the inventory's fixtures set in order.
    PremiumPurchaseType purchaseType = PremiumPurchaseType::NonConsumable;
    std::int32_t spaceCash = 0;  // premium currency credited per purchase (consumables)

    // The configs the overwrites name, in order; entries without a config are skipped.
    std::vector<const PremiumPurchaseConfig*> PossibleOverwrites() const;
};

class IPremiumShopContext {
public:
    virtual ~IPremiumShopContext() = default;

    // The first config whose productId, androidProductId or iosPproductId equals `id`, or null.
    virtual const PremiumPurchaseConfig* GetConfigById(std::string_view id) const = 0;
    // The VIP subscription products, in the shop's list order.
    virtual std::vector<const PremiumPurchaseConfig*> Subscriptions() const { return {}; }
    // Asks the store to deliver again what the player bought before; a shop without a store
    // answers false.
    virtual void RestorePurchases(std::function<void(bool)> callback) {
        if (callback) callback(false);
    }

    // The shop's single instance, or null while there is no shop.
    static IPremiumShopContext* Instance();
    static void SetInstance(IPremiumShopContext* shop);
};
