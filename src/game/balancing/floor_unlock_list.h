#pragma once
// The features of a floor that switch on at given levels, kept sorted by level.

#include <cstdint>

#include "engine/assets/asset_reader.h"
#include "foundation/generic_list.h"
#include "game/balancing/floor_unlock_type.h"

struct FloorUnlockEntry {
    std::int32_t level = 0;
    FloorUnlockType type = FloorUnlockType::None;

    void Read(engine::AssetReader& reader) {
        reader.Field("level", level);
        reader.Field("type", type);
    }
};

class FloorUnlockList : public GenericList<FloorUnlockEntry> {
public:
    // The first feature above `level`, with the level span the tower view shows progress over:
    // `maxLevel` is that feature's level, `minLevel` the level of the feature before it (1 for the
    // first). None, with both levels 0, when every feature is at or below `level`.
    FloorUnlockType GetNextUnlock(std::int32_t level, std::int32_t& minLevel, std::int32_t& maxLevel) const;
    // True when a feature of `type` is listed at or below `level` (the walk stops at the first
    // entry above it, so the list must be sorted).
    bool IsUnlocked(FloorUnlockType type, std::int32_t level) const;
    // Sorts the entries by level, ascending; entries of one level keep their order.
    void Sort();
};
