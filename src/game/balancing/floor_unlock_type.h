#pragma once

#include <cstdint>

// A floor feature that switches on at a floor level.
enum class FloorUnlockType : std::int32_t {
    None = 0,
    Auto_Unload = 1,
    New_Ship = 2,
    Bonus_50 = 3,
    Bonus_100 = 4,
};
