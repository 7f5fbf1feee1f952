#pragma once
// The real-money products the shop sells, read from one catalogue file in assets/: every product
// config with its ids, grants and overwrites, and the three lists the shop walks (non-consumables,
// consumables, subscriptions). The catalogue owns the configs; the pointers it hands out live as
// long as it does.

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/sanity_check_logger.h"
#include "statedb/partitions/premium_purchase_config.h"

// Whether an overwrite applies now. The shop evaluates the overwrite's condition list; tests pass
// their own answer.
using OverwriteHolds = std::function<bool(const PremiumPurchaseOverwrite&)>;

// True when the overwrite's condition list evaluates true; an overwrite without a list holds.
bool ConditionHolds(const PremiumPurchaseOverwrite& overwrite);

// True when some overwrite has a target and holds.
bool HasOverwrite(const PremiumPurchaseConfig& config, const OverwriteHolds& holds = ConditionHolds);

// The config to sell now: from `config`, follow the first overwrite (in list order) that has a
// target and holds, then that target's, until none applies. A chain that comes back to a config
// already visited stops there, answering that config, instead of going round for ever.
const PremiumPurchaseConfig& EffectivePurchaseConfig(const PremiumPurchaseConfig& config,
                                                     const OverwriteHolds& holds = ConditionHolds);

class PremiumPurchaseCatalogue {
public:
    static constexpr std::string_view FileName = "shop/PremiumPurchaseCatalogue.json";

    // Reads the catalogue from `text`. Null with `error` set ("products[2].spaceCash: expected a
    // number", "consumables[0]: no product \"X\"") when anything is wrong; nothing is kept then.
    static std::optional<PremiumPurchaseCatalogue> Parse(std::string_view text, std::string& error);
    // Reads <assetsFolder>/shop/PremiumPurchaseCatalogue.json the same way.
    static std::optional<PremiumPurchaseCatalogue> Load(const std::filesystem::path& assetsFolder, std::string& error);

    PremiumPurchaseCatalogue(PremiumPurchaseCatalogue&&) = default;
    PremiumPurchaseCatalogue& operator=(PremiumPurchaseCatalogue&&) = default;

    const std::vector<const PremiumPurchaseConfig*>& NonConsumables() const { return nonConsumables; }
    const std::vector<const PremiumPurchaseConfig*>& Consumables() const { return consumables; }
    const std::vector<const PremiumPurchaseConfig*>& Subscriptions() const { return subscriptions; }
    // Every config of the file, in file order, with its name there.
    const std::deque<PremiumPurchaseConfig>& Configs() const { return configs; }
    const std::vector<std::string>& Names() const { return names; }

    // The first config, searching the non-consumables, then the consumables, then the
    // subscriptions, each in list order, whose productId, androidProductId or iosPproductId equals
    // `id` exactly; null when none does.
    const PremiumPurchaseConfig* GetConfigById(std::string_view id) const;

    // Reports every id (generic, Apple, Google) two configs share, and every overwrite chain that
    // leads back to a config it passed; all checks run. True when none was found.
    bool DoSanityCheck(ISanityCheckLogger& logger) const;

private:
    PremiumPurchaseCatalogue() = default;

    std::deque<PremiumPurchaseConfig> configs;  // a deque keeps the configs where they are
    std::vector<std::string> names;
    std::vector<const PremiumPurchaseConfig*> nonConsumables;
    std::vector<const PremiumPurchaseConfig*> consumables;
    std::vector<const PremiumPurchaseConfig*> subscriptions;
};
