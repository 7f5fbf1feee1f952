#pragma once
// What the inventory needs of the premium shop's products: a product config with its ids and the
// products the shop may offer in its place, and the shop's lookup of a config by any of its ids.
// The shop implements the lookup and installs it while it exists.

#include <string>
#include <string_view>
#include <vector>

struct PremiumPurchaseConfig;

struct PremiumPurchaseOverwrite {
    const PremiumPurchaseConfig* premiumPurchase = nullptr;
};

struct PremiumPurchaseConfig {
    std::string productId;  // the product's own id, compared for ownership
    std::string androidProductId;
    std::string iosPproductId;
    std::vector<PremiumPurchaseOverwrite> overwrites;

    // The configs the overwrites name, in order; entries without a config are skipped.
    std::vector<const PremiumPurchaseConfig*> PossibleOverwrites() const;
};

class IPremiumShopContext {
public:
    virtual ~IPremiumShopContext() = default;

    // The first config whose productId, androidProductId or iosPproductId equals `id`, or null.
    virtual const PremiumPurchaseConfig* GetConfigById(std::string_view id) const = 0;

    // The shop's single instance, or null while there is no shop.
    static IPremiumShopContext* Instance();
    static void SetInstance(IPremiumShopContext* shop);
};
