#pragma once
// The shop's entries in display order, as data: which kind of entry, its section and what it
// sells. Every field is present in the file; a kind ignores the fields it does not use (0, "" or
// null there).
//
//   {"entries": [{"kind": "pack", "type": 1, "productId": "spacecash_pack_s", "item": null,
//                 "amount": 0, "cost": 0, "minutes": 0, "background": 0}, ...]}

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "game/balancing/item_config.h"

struct ShopEntryData {
    // "pack", "product" (a one-time store product), "banner" (a one-time store product sold on
    // its own product screen), "vip", "item" (a boost item for SpaceCash),
    // "credits" (instant credits for SpaceCash), "creditsItem" (an instant-credits item for
    // microchips) or "energy".
    std::string kind;
    std::int32_t type = 0;  // the section, as ShopType
    std::string productId;
    engine::AssetRef<ItemConfig> item;
    std::int32_t amount = 0;  // items or energy units
    std::int32_t cost = 0;    // SpaceCash, or microchips for "creditsItem"
    std::int32_t minutes = 0;  // the income an instant-credits offer pays
    std::int32_t background = 0;

    void Read(engine::AssetReader& reader) {
        reader.Field("kind", kind);
        reader.Field("type", type);
        reader.Field("productId", productId);
        reader.Field("item", item);
        reader.Field("amount", amount);
        reader.Field("cost", cost);
        reader.Field("minutes", minutes);
        reader.Field("background", background);
    }
};

struct ShopEntryList {
    static constexpr std::string_view AssetFolder = "shop";

    std::vector<ShopEntryData> entries;

    void Read(engine::AssetReader& reader) { reader.Field("entries", entries); }
};
