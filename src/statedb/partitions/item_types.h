#pragma once
// The inventory items (stored as int32) and their fixed tables: which are boost items, which pay
// instant credits, how long each lasts, and which boost a boost item starts.

#include <cstdint>

#include "engine/system/date_time.h"
#include "statedb/partitions/global_boost_types.h"

enum class ItemTypes : std::int32_t {
    Unknown = 0,
    Boost_x2_1h = 1,
    Boost_x2_12h = 2,
    Boost_x5_7d = 3,
    Boost_x10_2h = 4,
    Boost_x10_12h = 5,
    Boost_x100_30m = 6,
    Credits_1h = 7,
    Credits_3h = 8,
};

class ItemTypesExtension {
public:
    // For a boost item how long the boost runs, for an instant-credits item the span of income it
    // pays; zero for any other value.
    static engine::TimeSpan Duration(ItemTypes type);
    static bool IsBoost(ItemTypes type);
    static bool IsInstantCredits(ItemTypes type);
};

class BoostItemHelper {
public:
    // Unknown for items that are no boost items.
    static GlobalBoostTypes GetBoostType(ItemTypes type);
    static engine::TimeSpan GetBoostDuration(ItemTypes type);
};
