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

    void Read(engine::AssetReader& reader) { reader.Field("items", items.data); }
};
