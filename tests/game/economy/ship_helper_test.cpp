#include "game/economy/ship_helper.h"

#include <gtest/gtest.h>

#include "game/economy/economy_fixture.h"
#include "game/economy/economy_hooks.h"

namespace {

class FixedFlightTimes final : public IShipFlightTimes {
public:
    float MinimumDuration(const std::string&) const override { return seconds; }
    float seconds = 0;
};

// One floor of three levels: (rate, seconds) = (10, 60), (20, 50), (40, 40); two docks. A floor 2
// whose level has no production time.
class ShipHelperTest : public ::testing::Test, public EconomyTest {
protected:
    ShipHelperTest()
        : tower(MakeEconomyTower("T", {MakeEconomyFloor({10, 20, 40}, {60, 50, 40}, 2), MakeEconomyFloor({5}, {0}, 1)})) {
        IShipFlightTimes::SetInstance(&flightTimes);
        ClaimFloor(LiveTowers(), "T", 1, 1, 2);
    }
    ~ShipHelperTest() override { IShipFlightTimes::SetInstance(nullptr); }

    double Income() { return ShipHelper::GetShipIncome(tower, LiveTowers(), 1, 0); }
    double Duration() { return ShipHelper::GetShipDuration(tower, LiveTowers(), 1, 0); }

    TowerBalancing tower;
    FixedFlightTimes flightTimes;
};

TEST_F(ShipHelperTest, IncomeMultipliersAreFormedInSinglePrecision) {
    EXPECT_EQ(Income(), 10);
    Crew(LiveTowers(), "T", 1, 0, {{CrewMemberPerkTypes::Income, 0.1f}, {CrewMemberPerkTypes::OfflineIncome, 0.2f}});
    // 10 × (1 + 0.1f): the float 1.1f is 1.10000002384185791, not the double 1.1.
    EXPECT_DOUBLE_EQ(Income(), 11.000000238418579);
    // The offline cycle takes the offline perk: 10 × 1.2f.
    EXPECT_DOUBLE_EQ(ShipHelper::GetOfflineShipIncome(tower, LiveTowers(), 1, 0), 12.000000476837158);
    // The premium amount joins the multiplier as a float too: 10 × (1.1f × 1.3f rounded to a
    // float) = 14.299999475479126; multiplying in double would give 14.299999785423267.
    OwnProduct("income", {{PremiumBoostTypes::OnlineIncome, 1.3f}});
    EXPECT_DOUBLE_EQ(Income(), 14.299999475479126);
}

TEST_F(ShipHelperTest, APremiumIncomeAmountMultipliesOnlyFromOneOn) {
    Crew(LiveTowers(), "T", 1, 0, {{CrewMemberPerkTypes::Income, 0.25f}});
    OwnProduct("half", {{PremiumBoostTypes::OnlineIncome, 0.5f}});
    EXPECT_EQ(Income(), 12.5);  // 10 × 1.25, the amount below 1 is left out
    OwnProduct("more", {{PremiumBoostTypes::OnlineIncome, 1.5f}});
    EXPECT_EQ(Income(), 25);  // 10 × 1.25 × (0.5 + 1.5)
    EXPECT_EQ(ShipHelper::GetOfflineShipIncome(tower, LiveTowers(), 1, 0), 10);  // the offline amount is 0
}

TEST_F(ShipHelperTest, CycleLengthTakesPerkPremiumSpeedAndOnlyANegativeSpeedBoost) {
    EXPECT_EQ(Duration(), 60);
    StoreBoost(GlobalBoostTypes::Boost_x5_Credits_BonusAd, Now(), Hours(1));  // a credits boost: no effect
    EXPECT_EQ(Duration(), 60);
    StoreBoost(GlobalBoostTypes::Boost_20_Speed_BonusAd, Now(), Hours(1));
    EXPECT_DOUBLE_EQ(Duration(), 60 * static_cast<double>(0.8f));  // 80 % of the cycle

    Crew(LiveTowers(), "T", 1, 0, {{CrewMemberPerkTypes::Duration, -0.1f}});
    OwnProduct("speed", {{PremiumBoostTypes::ShipSpeed, -0.1f}});
    // d = 1 - 0.1f = 0.899999976f; s = (1 - 0.1f) - 0.2f = 0.699999988f (floats);
    // 60 × d × s in double = 37.79999835491182 (the double formula would give 37.8).
    EXPECT_DOUBLE_EQ(Duration(), 37.79999835491182);
}

TEST_F(ShipHelperTest, NoCycleIsShorterThanTheFlightAnimations) {
    flightTimes.seconds = 70;
    EXPECT_EQ(Duration(), 70);
    Crew(LiveTowers(), "T", 1, 0, {});
    EXPECT_DOUBLE_EQ(ShipHelper::GetShipIncomePerSecond(tower, LiveTowers(), 1, 0), 10.0 / 70);
}

TEST_F(ShipHelperTest, CrewBonusLevelsAreTruncatedAndStopAtTheLastLevel) {
    struct Case {
        std::int32_t floorLevel;
        float bonus;
        double rate;
        double seconds;
    } cases[] = {
        {1, 1.9f, 20, 50},  // level 1 + trunc(1.9) = 2
        {2, 0.5f, 20, 50},  // + 0
        {3, 2.0f, 40, 40},  // level 5 is beyond the floor: the last level, 3
        {1, 7.0f, 40, 40},
    };
    for (const Case& c : cases) {
        LiveTowers().GetTower("T").GetFloor(1).SetLevel(c.floorLevel);
        Crew(LiveTowers(), "T", 1, 0, {{CrewMemberPerkTypes::BonusLevel, c.bonus}});
        EXPECT_EQ(Income(), c.rate) << c.floorLevel << " + " << c.bonus;
        EXPECT_EQ(Duration(), c.seconds) << c.floorLevel << " + " << c.bonus;
        EXPECT_DOUBLE_EQ(ShipHelper::GetShipIncomePerSecond(tower, LiveTowers(), 1, 0), c.rate / c.seconds);
    }
}

TEST_F(ShipHelperTest, ShipsWithoutCrewOrWithoutProductionEarnNothingPerSecond) {
    EXPECT_EQ(ShipHelper::GetShipIncomePerSecond(tower, LiveTowers(), 1, 0), 0);  // no crew
    ClaimFloor(LiveTowers(), "T", 2, 1);
    Crew(LiveTowers(), "T", 2, 0, {});
    // A level without production time and no flight animations: a cycle of no length, not an
    // infinite rate.
    EXPECT_EQ(ShipHelper::GetShipDuration(tower, LiveTowers(), 2, 0), 0);
    EXPECT_EQ(ShipHelper::GetShipIncomePerSecond(tower, LiveTowers(), 2, 0), 0);
    // Floors and levels the balancing does not have produce nothing.
    EXPECT_EQ(ShipHelper::GetShipIncome(tower, LiveTowers(), 3, 0), 0);
    LiveTowers().GetTower("T").GetFloor(1).SetLevel(0);
    EXPECT_EQ(Income(), 0);
    EXPECT_EQ(Duration(), 0);
}

}  // namespace
