/*
 * Answers questions about a boost kind from one constant table. Each lookup goes through `KindOf`,
 * which maps values outside the table to the Unknown row, so callers need no range check of their
 * own.
 */
#include "game/boosts/global_boost_types_extension.h"

#include <iterator>

namespace {

// One row of the table. There is no item flag, because `IsItemBoost` derives that group from the
// other fields. A new kind needs its row at the index equal to its value, and also a place in
// `AllGlobalBoostTypes`, or the loops over the kinds pass it by.
struct BoostKind {
    float factor;
    GlobalBoostEffect effect;
    bool ad;
    bool bonusAd;
    PremiumBoostTypes premium;
};

// Indexed by the kind's value; entry 0 stands for Unknown.
constexpr BoostKind Kinds[] = {
    {0.0f, GlobalBoostEffect::Unknown, false, false, PremiumBoostTypes::None},
    {2.0f, GlobalBoostEffect::Credits, true, false, PremiumBoostTypes::None},     // Boost_x2_Ad
    {2.0f, GlobalBoostEffect::Credits, false, false, PremiumBoostTypes::None},    // Boost_x2_Item
    {5.0f, GlobalBoostEffect::Credits, false, false, PremiumBoostTypes::None},    // Boost_x5_Item
    {10.0f, GlobalBoostEffect::Credits, false, false, PremiumBoostTypes::None},   // Boost_x10_Item
    {100.0f, GlobalBoostEffect::Credits, false, false, PremiumBoostTypes::None},  // Boost_x100_Item
    {2.0f, GlobalBoostEffect::Credits, true, false, PremiumBoostTypes::None},     // Boost_x2_Vip_Ad
    {2.0f, GlobalBoostEffect::Credits, true, false, PremiumBoostTypes::NoAds},    // Boost_x2_No_Ads
    {-0.2f, GlobalBoostEffect::ShipSpeed, false, true, PremiumBoostTypes::None},  // Boost_20_Speed_BonusAd
    {5.0f, GlobalBoostEffect::Credits, false, true, PremiumBoostTypes::None},     // Boost_x5_Credits_BonusAd
    {2.0f, GlobalBoostEffect::VipShip, true, true, PremiumBoostTypes::None},      // Boost_VipShip_BonusAd
};

// The rows cover values 0 to 10, so -1 or 11 yields row 0: factor 0, effect Unknown, no group and
// no premium boost.
const BoostKind& KindOf(GlobalBoostTypes type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(Kinds))) return Kinds[0];
    return Kinds[index];
}

}  // namespace

float GlobalBoostTypesExtension::GetBoostFactor(GlobalBoostTypes type) { return KindOf(type).factor; }

GlobalBoostEffect GlobalBoostTypesExtension::GetBoostEffect(GlobalBoostTypes type) { return KindOf(type).effect; }

bool GlobalBoostTypesExtension::IsAdBoost(GlobalBoostTypes type) { return KindOf(type).ad; }

bool GlobalBoostTypesExtension::IsBonusBoost(GlobalBoostTypes type) { return KindOf(type).bonusAd; }

bool GlobalBoostTypesExtension::IsItemBoost(GlobalBoostTypes type) {
    const BoostKind& kind = KindOf(type);
    // The effect test is needed because the Unknown row has both ad flags false and would
    // otherwise count as an item boost.
    return kind.effect != GlobalBoostEffect::Unknown && !kind.ad && !kind.bonusAd;
}

PremiumBoostTypes GlobalBoostTypesExtension::GetMatchingPremiumBoostType(GlobalBoostTypes type) {
    return KindOf(type).premium;
}

bool GlobalBoostTypesExtension::IsPremiumBoost(GlobalBoostTypes type) {
    return GetMatchingPremiumBoostType(type) != PremiumBoostTypes::None;
}
