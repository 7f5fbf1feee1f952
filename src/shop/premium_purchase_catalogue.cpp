/*
 * Turns the catalogue file into linked product configs and answers which product to sell in place
 * of another. Load reads the file and hands its text to Parse, which first copies the records into
 * configs, then links overwrites and the three lists by product name. Those links are plain
 * pointers into the configs deque, so its elements must not move once made.
 * EffectivePurchaseConfig follows the overwrite links at run time, and DoSanityCheck reports
 * shared ids and links that form a cycle.
 */
#include "shop/premium_purchase_catalogue.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.h"
#include "engine/assets/asset_reader.h"
#include "foundation/sanity_check_util.h"
#include "script/condition_list.h"

bool ConditionHolds(const PremiumPurchaseOverwrite& overwrite) {
    return !overwrite.condition || overwrite.condition->Evaluate();
}

bool HasOverwrite(const PremiumPurchaseConfig& config, const OverwriteHolds& holds) {
    for (const PremiumPurchaseOverwrite& overwrite : config.overwrites) {
        // Looks one step ahead only, without following the target's own overwrites. An entry
        // without a target is skipped before its condition is asked.
        if (overwrite.premiumPurchase && holds(overwrite)) return true;
    }
    return false;
}

const PremiumPurchaseConfig& EffectivePurchaseConfig(const PremiumPurchaseConfig& config, const OverwriteHolds& holds) {
    const PremiumPurchaseConfig* current = &config;
    // Guards against a cycle. With A overwritten by B and B by A, both holding, the walk goes A,
    // B, then fails to insert A a second time and returns B, the last config reached before the
    // repeat.
    std::set<const PremiumPurchaseConfig*> visited{current};
    for (;;) {
        const PremiumPurchaseConfig* next = nullptr;
        for (const PremiumPurchaseOverwrite& overwrite : current->overwrites) {
            if (overwrite.premiumPurchase && holds(overwrite)) {
                next = overwrite.premiumPurchase;
                // The first match wins, so the order of the overwrites in the file is their
                // priority.
                break;
            }
        }
        if (!next || !visited.insert(next).second) return *current;
        current = next;
    }
}

namespace {

// These records mirror the file's layout and live only during Parse. The strings passed to Field
// are the keys in the file, so a key can be renamed only together with the file.
struct BoostRecord {
    PremiumBoostTypes boostType = PremiumBoostTypes::None;
    float amount = 0;
    void Read(engine::AssetReader& reader) {
        reader.Field("boostType", boostType);
        reader.Field("amount", amount);
    }
};

struct ProductRecord {
    std::string name;
    PremiumPurchaseType purchaseType = PremiumPurchaseType::NonConsumable;
    std::string productId;
    std::string iosPproductId;
    std::string androidProductId;
    std::vector<BoostRecord> premiumBoosts;
    std::int32_t spaceCash = 0;
    std::int32_t dailySpaceCash = 0;
    void Read(engine::AssetReader& reader) {
        reader.Field("name", name);
        reader.Field("purchaseType", purchaseType);
        reader.Field("productId", productId);
        // The key is spelled this way in the file format as well, so correcting it on one side
        // alone would break the match.
        reader.Field("iosPproductId", iosPproductId);
        reader.Field("androidProductId", androidProductId);
        reader.Field("premiumBoosts", premiumBoosts);
        reader.Field("spaceCash", spaceCash);
        reader.Field("dailySpaceCash", dailySpaceCash);
    }
};

struct CatalogueRecord {
    std::vector<ProductRecord> products;
    std::vector<std::string> nonConsumables;
    std::vector<std::string> consumables;
    std::vector<std::string> subscriptions;
    void Read(engine::AssetReader& reader) {
        reader.Field("products", products);
        reader.Field("nonConsumables", nonConsumables);
        reader.Field("consumables", consumables);
        reader.Field("subscriptions", subscriptions);
    }
};

}  // namespace

std::optional<PremiumPurchaseCatalogue> PremiumPurchaseCatalogue::Parse(std::string_view text, std::string& error) {
    // Exceptions are switched off: malformed text yields a discarded value, which is not an object
    // and so ends in the same error as a wrong top-level type.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    CatalogueRecord record;
    engine::AssetReader reader(root, engine::Assets());
    record.Read(reader);
    if (reader.Failed()) {
        error = reader.Error();
        return std::nullopt;
    }

    PremiumPurchaseCatalogue catalogue;
    std::map<std::string, PremiumPurchaseConfig*, std::less<>> byName;
    for (std::size_t i = 0; i < record.products.size(); ++i) {
        ProductRecord& product = record.products[i];
        // The reference and the pointer kept in byName stay valid while more products are
        // appended, because a deque does not relocate its elements when it grows at the end. A
        // vector would leave both the map and the links dangling.
        PremiumPurchaseConfig& config = catalogue.configs.emplace_back();
        config.purchaseType = product.purchaseType;
        config.productId = std::move(product.productId);
        config.iosPproductId = std::move(product.iosPproductId);
        config.androidProductId = std::move(product.androidProductId);
        config.spaceCash = product.spaceCash;
        config.dailySpaceCash = product.dailySpaceCash;
        for (const BoostRecord& boost : product.premiumBoosts) config.premiumBoosts.Add({boost.boostType, boost.amount});
        // Names are the keys the links use, so they must be unique. The name was not moved out
        // above and can still be used for the message and the names list.
        if (!byName.emplace(product.name, &config).second) {
            error = "products[" + std::to_string(i) + "]: a second product \"" + product.name + "\"";
            return std::nullopt;
        }
        catalogue.names.push_back(product.name);
    }

    // Overwrites name other products of the file, so they are linked once all exist.
    const nlohmann::json& products = root["products"];
    // Configs were appended in file order, so index i here and in catalogue.configs means the same
    // product. The raw JSON is walked again because ProductRecord does not read the overwrites.
    for (std::size_t i = 0; i < products.size(); ++i) {
        const std::string where = "products[" + std::to_string(i) + "].overwrites";
        const auto overwrites = products[i].find("overwrites");
        // The list is required even when empty: a product without overwrites has to say so with
        // [].
        if (overwrites == products[i].end() || !overwrites->is_array()) {
            error = where + ": expected a list";
            return std::nullopt;
        }
        for (std::size_t j = 0; j < overwrites->size(); ++j) {
            const nlohmann::json& entry = (*overwrites)[j];
            const std::string at = where + "[" + std::to_string(j) + "]";
            PremiumPurchaseOverwrite overwrite;
            const auto target = entry.find("premiumPurchase");
            // On an entry that is not an object, find answers end(), so target is dereferenced
            // only when the key exists. A null target is valid; the entry is kept, and the walks
            // above pass over it.
            if (!entry.is_object() || target == entry.end() || !(target->is_null() || target->is_string())) {
                error = at + ".premiumPurchase: expected a product name or null";
                return std::nullopt;
            }
            if (target->is_string()) {
                const auto found = byName.find(target->get<std::string>());
                if (found == byName.end()) {
                    error = at + ".premiumPurchase: no product \"" + target->get<std::string>() + "\"";
                    return std::nullopt;
                }
                // A target may stand later in the file than the product naming it, since byName is
                // already complete.
                overwrite.premiumPurchase = found->second;
            }
            // Every parsed overwrite gets its own list, held by shared_ptr so that copies of the
            // overwrite share it.
            overwrite.condition = std::make_shared<ConditionList>();
            engine::AssetReader conditionReader(entry, engine::Assets());
            conditionReader.Field("condition", *overwrite.condition);
            // The entry's position is put before the reader's message, so an error points at, for
            // example, products[2].overwrites[0].
            if (conditionReader.Failed()) {
                error = at + "." + conditionReader.Error();
                return std::nullopt;
            }
            catalogue.configs[i].overwrites.push_back(std::move(overwrite));
        }
    }

    // Resolves a list of names to configs in the order given and stops at the first unknown name.
    // What was already added is dropped with the local catalogue when Parse fails.
    const auto link = [&](const std::vector<std::string>& listed, std::string_view listName,
                          std::vector<const PremiumPurchaseConfig*>& into) {
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const auto found = byName.find(listed[i]);
            if (found == byName.end()) {
                error = std::string(listName) + "[" + std::to_string(i) + "]: no product \"" + listed[i] + "\"";
                return false;
            }
            into.push_back(found->second);
        }
        return true;
    };
    // The || stops at the first list that fails, so error keeps that list's message.
    if (!link(record.nonConsumables, "nonConsumables", catalogue.nonConsumables) ||
        !link(record.consumables, "consumables", catalogue.consumables) ||
        !link(record.subscriptions, "subscriptions", catalogue.subscriptions)) {
        return std::nullopt;
    }
    // Moving the catalogue into the result hands over the deque's storage, so the configs keep
    // their addresses and the links stay valid.
    return catalogue;
}

std::optional<PremiumPurchaseCatalogue> PremiumPurchaseCatalogue::Load(const std::filesystem::path& assetsFolder,
                                                                       std::string& error) {
    const std::filesystem::path file = assetsFolder / FileName;
    // Binary mode passes the bytes to the parser without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": file not found";
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto catalogue = Parse(text, error);
    // Parse knows nothing of files, so the path is added here, where a maintainer can tell which
    // catalogue was refused.
    if (!catalogue) error = file.string() + ": " + error;
    return catalogue;
}

const PremiumPurchaseConfig* PremiumPurchaseCatalogue::GetConfigById(std::string_view id) const {
    // Only listed products are found: a config that is in the file but in none of the three lists
    // is not returned.
    for (const auto* list : {&nonConsumables, &consumables, &subscriptions}) {
        for (const PremiumPurchaseConfig* config : *list) {
            if (config->productId == id || config->androidProductId == id || config->iosPproductId == id) return config;
        }
    }
    return nullptr;
}

bool PremiumPurchaseCatalogue::DoSanityCheck(ISanityCheckLogger& logger) const {
    using Asset = SanityCheckUtil::Asset<PremiumPurchaseConfig>;
    std::vector<Asset> assets;
    // names and configs run in parallel, one name pushed per config, so one index serves both.
    for (std::size_t i = 0; i < configs.size(); ++i) assets.push_back({names[i], &configs[i]});
    const std::span<const Asset> all(assets);
    constexpr std::string_view typeName = "PremiumPurchaseConfig";
    bool passed = SanityCheckUtil::checkDuplicates<PremiumPurchaseConfig>(
        all, typeName, logger, [](const PremiumPurchaseConfig& c) { return c.productId; });
    // Unlike &&, &= still evaluates the call when passed is already false, so each check logs its
    // own findings.
    passed &= SanityCheckUtil::checkDuplicates<PremiumPurchaseConfig>(
        all, typeName, logger, [](const PremiumPurchaseConfig& c) { return c.iosPproductId; });
    passed &= SanityCheckUtil::checkDuplicates<PremiumPurchaseConfig>(
        all, typeName, logger, [](const PremiumPurchaseConfig& c) { return c.androidProductId; });

    // A cycle whose conditions all held would leave the shop nothing to sell; conditions change at
    // run time, so every cycle of targets is reported, whatever its conditions.
    for (std::size_t i = 0; i < configs.size(); ++i) {
        // Holds each target reached from this start and is not emptied on the way back, so a
        // config is expanded once and the recursion ends. With A to B, B to C and C to B, the
        // search from A stops at the second B and reports nothing for A; the searches from B and C
        // report the cycle.
        std::set<const PremiumPurchaseConfig*> onPath;
        std::function<bool(const PremiumPurchaseConfig&)> reachesStart = [&](const PremiumPurchaseConfig& from) {
            for (const PremiumPurchaseConfig* target : from.PossibleOverwrites()) {
                if (target == &configs[i]) return true;
                if (onPath.insert(target).second && reachesStart(*target)) return true;
            }
            return false;
        };
        if (reachesStart(configs[i])) {
            passed = false;
            // Each member of a cycle is a start once, so A to B to A is logged twice, once under
            // each name.
            logger.Log("Overwrites of " + names[i] + " lead back to it.", &configs[i]);
        }
    }
    return passed;
}
