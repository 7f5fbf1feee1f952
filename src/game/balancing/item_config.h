#pragma once
// How an inventory item is shown: pictures (by image name), the particle effect flown to the HUD
// when it is granted (a template name) and its texts.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "foundation/generic_list.h"
#include "statedb/partitions/item_types.h"
#include "ui/framework/localizable_text_property.h"

struct ItemConfig {
    static constexpr std::string_view AssetFolder = "items";

    ItemTypes type = ItemTypes::Unknown;
    std::string image;
    std::string smallImage;
    std::string hudParticle;
    LocalizableTextProperty durationText;
    LocalizableTextProperty title;
    LocalizableTextProperty description;

    ItemTypes Type() const { return type; }
    const std::string& Image() const { return image; }
    const std::string& SmallImage() const { return smallImage; }
    const std::string& Particle() const { return hudParticle; }
    const LocalizableTextProperty& DurationText() const { return durationText; }
    const LocalizableTextProperty& Title() const { return title; }
    const LocalizableTextProperty& Description() const { return description; }

    void Read(engine::AssetReader& reader) {
        reader.Field("type", type);
        reader.Field("image", image);
        reader.Field("smallImage", smallImage);
        reader.Field("hudParticle", hudParticle);
        reader.Field("durationText", durationText);
        reader.Field("title", title);
        reader.Field("description", description);
    }
};

class ItemConfigList : public GenericList<engine::AssetRef<ItemConfig>> {};

struct ItemListConfig {
    static constexpr std::string_view AssetFolder = "item_lists";

    ItemConfigList items;

    // The configs in asset order; empty references are left out.
    std::vector<const ItemConfig*> Items() const {
        std::vector<const ItemConfig*> configs;
        for (const auto& item : items) {
            if (item) configs.push_back(item.Get());
        }
        return configs;
    }
    // The first config of the type in asset order, or null.
    const ItemConfig* GetConfig(ItemTypes type) const {
        for (const auto& item : items) {
            if (item && item->type == type) return item.Get();
        }
        return nullptr;
    }

    void Read(engine::AssetReader& reader) { reader.Field("items", items.data); }
};
