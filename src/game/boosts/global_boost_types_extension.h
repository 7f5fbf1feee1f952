#pragma once
// The fixed tables of the timed boost kinds: the factor each adds, the effect it raises, the groups
// it belongs to (ad, bonus-ad, item) and the permanent premium boost that grants it without a
// stored entry.

#include <cstdint>

#include "statedb/partitions/global_boost_types.h"
#include "statedb/partitions/premium_purchase_config.h"

enum class GlobalBoostEffect : std::int32_t {
    Unknown = 0,
    Credits = 1,
    ShipSpeed = 2,
    VipShip = 3,
};

class GlobalBoostTypesExtension {
public:
    // The ship-speed factor is a fraction added to a cycle's duration multiplier (-0.2 is 20 %
    // faster); every other factor multiplies credits. 0 for Unknown and values outside the kinds.
    static float GetBoostFactor(GlobalBoostTypes type);
    static GlobalBoostEffect GetBoostEffect(GlobalBoostTypes type);
    static bool IsAdBoost(GlobalBoostTypes type);
    static bool IsBonusBoost(GlobalBoostTypes type);
    // Any known kind that is neither an ad nor a bonus-ad boost.
    static bool IsItemBoost(GlobalBoostTypes type);
    static PremiumBoostTypes GetMatchingPremiumBoostType(GlobalBoostTypes type);
    static bool IsPremiumBoost(GlobalBoostTypes type);
};

// Every kind other than Unknown, in ascending order: the order in which boosts are summed.
inline constexpr GlobalBoostTypes AllGlobalBoostTypes[] = {
    GlobalBoostTypes::Boost_x2_Ad,           GlobalBoostTypes::Boost_x2_Item,
    GlobalBoostTypes::Boost_x5_Item,         GlobalBoostTypes::Boost_x10_Item,
    GlobalBoostTypes::Boost_x100_Item,       GlobalBoostTypes::Boost_x2_Vip_Ad,
    GlobalBoostTypes::Boost_x2_No_Ads,       GlobalBoostTypes::Boost_20_Speed_BonusAd,
    GlobalBoostTypes::Boost_x5_Credits_BonusAd, GlobalBoostTypes::Boost_VipShip_BonusAd,
};
