#pragma once

#include <cstdint>

#include "engine/assets/asset_reader.h"
#include "foundation/generic_list.h"

// When the ship of one dock can be bought, and for how many credits.
struct ShipUnlockEntry {
    std::int32_t level = 0;  // the floor level from which the ship can be bought
    double cost = 0;

    void Read(engine::AssetReader& reader) {
        reader.Field("level", level);
        reader.Field("cost", cost);
    }
};

// One entry per dock, by dock index.
class ShipUnlockEntryList : public GenericList<ShipUnlockEntry> {};
