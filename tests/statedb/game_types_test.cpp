/*
 * Checks the perk and item helper functions against tables of literal expected values, so a
 * changed mapping or text format shows up as the row that broke. The perk tests cover how a value
 * turns into text and which types count as percentages. The item test asks two helper classes
 * about the same item, and their durations have to agree.
 */
#include <gtest/gtest.h>

#include "statedb/partitions/crew_member_perk_types.h"
#include "statedb/partitions/item_types.h"

namespace {

TEST(CrewMemberPerkTypes, ValuesPrintWithSignAndHalfToEvenRounding) {
    struct Case {
        CrewMemberPerkTypes type;
        float value;
        const char* text;
    };
    // The exact halves settle the rounding: 2.5 goes down to +2, 3.5 up to +4 and -1.5 to -2,
    // where rounding halves away from zero would give +3 for the first. Zero takes a plus sign.
    const Case cases[] = {
        {CrewMemberPerkTypes::Income, 0.25f, "+25%"},    {CrewMemberPerkTypes::Duration, -0.1f, "-10%"},
        {CrewMemberPerkTypes::BonusLevel, 3.0f, "+3"},   {CrewMemberPerkTypes::Duration, -0.05f, "-5%"},
        {CrewMemberPerkTypes::Income, 0.0f, "+0%"},      {CrewMemberPerkTypes::BonusLevel, 2.5f, "+2"},
        {CrewMemberPerkTypes::BonusLevel, 3.5f, "+4"},   {CrewMemberPerkTypes::None, -1.5f, "-2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrewMemberPerkTypesExtension::formatValueString(c.type, c.value), c.text) << c.value;
    }
}

TEST(CrewMemberPerkTypes, OnlyDurationIsLowerIsBetterAndNoneAndBonusLevelAreNoPercentages) {
    using E = CrewMemberPerkTypesExtension;
    EXPECT_FALSE(E::isPercentage(CrewMemberPerkTypes::BonusLevel));
    EXPECT_FALSE(E::isPercentage(CrewMemberPerkTypes::None));
    for (auto type : {CrewMemberPerkTypes::Income, CrewMemberPerkTypes::OfflineIncome, CrewMemberPerkTypes::Duration,
                      CrewMemberPerkTypes::ExtraLootChance}) {
        EXPECT_TRUE(E::isPercentage(type));
        EXPECT_EQ(E::isNegative(type), type == CrewMemberPerkTypes::Duration);
    }
}

TEST(ItemTypes, TablesGiveKindDurationAndBoost) {
    using engine::TicksPerHour;
    using engine::TicksPerMinute;
    struct Case {
        ItemTypes item;
        bool boost;
        bool credits;
        std::int64_t ticks;
        GlobalBoostTypes boostType;
    };
    // Unknown and the number 42 share one expectation: neither boost nor credits, zero ticks and
    // no boost type, so an unlisted value has to be answered rather than rejected.
    const Case cases[] = {
        {ItemTypes::Unknown, false, false, 0, GlobalBoostTypes::Unknown},
        {ItemTypes::Boost_x2_1h, true, false, TicksPerHour, GlobalBoostTypes::Boost_x2_Item},
        {ItemTypes::Boost_x2_12h, true, false, 12 * TicksPerHour, GlobalBoostTypes::Boost_x2_Item},
        {ItemTypes::Boost_x5_7d, true, false, 7 * 24 * TicksPerHour, GlobalBoostTypes::Boost_x5_Item},
        {ItemTypes::Boost_x10_2h, true, false, 2 * TicksPerHour, GlobalBoostTypes::Boost_x10_Item},
        {ItemTypes::Boost_x10_12h, true, false, 12 * TicksPerHour, GlobalBoostTypes::Boost_x10_Item},
        {ItemTypes::Boost_x100_30m, true, false, 30 * TicksPerMinute, GlobalBoostTypes::Boost_x100_Item},
        {ItemTypes::Credits_1h, false, true, TicksPerHour, GlobalBoostTypes::Unknown},
        {ItemTypes::Credits_3h, false, true, 3 * TicksPerHour, GlobalBoostTypes::Unknown},
        {static_cast<ItemTypes>(42), false, false, 0, GlobalBoostTypes::Unknown},
    };
    for (const auto& c : cases) {
        const int id = static_cast<int>(c.item);
        EXPECT_EQ(ItemTypesExtension::IsBoost(c.item), c.boost) << id;
        EXPECT_EQ(ItemTypesExtension::IsInstantCredits(c.item), c.credits) << id;
        EXPECT_EQ(ItemTypesExtension::Duration(c.item).ticks, c.ticks) << id;
        // Holds for the credit items too: Credits_3h gives three hours here although its boost
        // type is Unknown.
        EXPECT_EQ(BoostItemHelper::GetBoostDuration(c.item).ticks, c.ticks) << id;
        EXPECT_EQ(BoostItemHelper::GetBoostType(c.item), c.boostType) << id;
    }
}

}  // namespace
