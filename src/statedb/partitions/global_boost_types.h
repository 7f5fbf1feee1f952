#pragma once
// The kinds of timed boost, stored as int32 in boost entries and records.

#include <cstdint>

enum class GlobalBoostTypes : std::int32_t {
    Unknown = 0,
    Boost_x2_Ad = 1,
    Boost_x2_Item = 2,
    Boost_x5_Item = 3,
    Boost_x10_Item = 4,
    Boost_x100_Item = 5,
    Boost_x2_Vip_Ad = 6,
    Boost_x2_No_Ads = 7,
    Boost_20_Speed_BonusAd = 8,
    Boost_x5_Credits_BonusAd = 9,
    Boost_VipShip_BonusAd = 10,
};
