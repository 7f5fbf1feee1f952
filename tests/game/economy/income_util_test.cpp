#include "game/economy/income_util.h"

#include <gtest/gtest.h>

#include "game/boosts/global_boost_manager.h"
#include "game/economy/economy_fixture.h"
#include "game/economy/economy_hooks.h"
#include "game/economy/ship_helper.h"

namespace {

// The hub's rule: the timed credits factor when it is above 1.
class BoostingHub final : public IBoostedTowerCredits {
public:
    double GetBoostedTowerCredits(double value) const override {
        const float factor = GlobalBoostManager::Instance().CreditsBoost.BoostFactor();
        return factor > 1 ? value * factor : value;
    }
};

class FixedFlightTimes final : public IShipFlightTimes {
public:
    float MinimumDuration(const std::string&) const override { return seconds; }
    float seconds = 0;
};

class BonusShip final : public IVipBonusShip {
public:
    bool VipBonusShipActive() const override { return active; }
    bool active = false;
};

// Floor 1: (10 per 50 s, 20 per 40 s), three docks; floor 2: 30 per 10 s, one dock; floor 3 stays
// at level 0.
class IncomeUtilTest : public ::testing::Test, public EconomyTest {
protected:
    IncomeUtilTest()
        : tower(std::make_shared<const TowerBalancing>(MakeEconomyTower(
              "T", {MakeEconomyFloor({10, 20}, {50, 40}, 3), MakeEconomyFloor({30}, {10}, 1), MakeEconomyFloor({99}, {1}, 1)},
              30))) {
        ClaimFloor(LiveTowers(), "T", 1, 1, 2);  // ships 0 and 1 bought, ship 2 not
        ClaimFloor(LiveTowers(), "T", 2, 1);
        IVipBonusShip::SetInstance(&bonusShip);
    }
    ~IncomeUtilTest() override {
        IVipBonusShip::SetInstance(nullptr);
        IBoostedTowerCredits::SetInstance(nullptr);
    }

    double PerSecond(bool ignorePilots, bool ignoreVipShip = true) {
        return IncomeUtil::getTowerIncomePerSecond(tower.get(), LiveTowers(), ignorePilots, ignoreVipShip);
    }

    std::shared_ptr<const TowerBalancing> tower;
    BonusShip bonusShip;
};

TEST_F(IncomeUtilTest, OnlyCrewedShipsCountUnlessPilotsAreIgnored) {
    EXPECT_EQ(PerSecond(false), 0);
    // Uncrewed, each bought ship adds its floor level's plain rate: 10/50 + 10/50 + 30/10.
    EXPECT_DOUBLE_EQ(PerSecond(true), 0.2 + 0.2 + 3);

    // A crew member with a bonus level and an income perk: the ship now produces at level 2
    // with the perk, 20 × 1.5 per 40 s = 0.75 per second.
    Crew(LiveTowers(), "T", 1, 1, {{CrewMemberPerkTypes::BonusLevel, 1}, {CrewMemberPerkTypes::Income, 0.5f}});
    EXPECT_DOUBLE_EQ(PerSecond(false), 0.75);
    EXPECT_DOUBLE_EQ(PerSecond(true), 0.2 + 0.75 + 3);
}

TEST_F(IncomeUtilTest, PremiumBoostsDoNotReachUncrewedShips) {
    OwnProduct("income", {{PremiumBoostTypes::OnlineIncome, 2}});
    EXPECT_DOUBLE_EQ(PerSecond(true), 3.4);
    Crew(LiveTowers(), "T", 2, 0, {});
    EXPECT_DOUBLE_EQ(PerSecond(true), 0.4 + 30.0 * 2 / 10);
}

TEST_F(IncomeUtilTest, TheHubsCreditsBoostAndTheVipShipScaleTheTowerSum) {
    Crew(LiveTowers(), "T", 2, 0, {});  // 3 per second
    StoreBoost(GlobalBoostTypes::Boost_x5_Item, Now(), Hours(1));
    EXPECT_DOUBLE_EQ(PerSecond(false), 3);  // no hub: no timed boost
    BoostingHub hub;
    IBoostedTowerCredits::SetInstance(&hub);
    EXPECT_DOUBLE_EQ(PerSecond(false), 15);
    bonusShip.active = true;
    EXPECT_DOUBLE_EQ(PerSecond(false, false), 30);
    EXPECT_DOUBLE_EQ(PerSecond(false, true), 15);
}

TEST_F(IncomeUtilTest, TheVipShipEarnsTheTowersRatePerSecondOverItsCycle) {
    Crew(LiveTowers(), "T", 2, 0, {});
    bonusShip.active = true;  // the VIP ship's own rate never counts itself
    EXPECT_DOUBLE_EQ(ShipHelper::GetVipShipIncomePerSecond(*tower, LiveTowers()), 3);
    EXPECT_EQ(ShipHelper::GetVipShipDuration(*tower), 30);
    EXPECT_DOUBLE_EQ(ShipHelper::GetVipShipIncome(*tower, LiveTowers()), 3 * 30);
    // A premium online amount of 2 applies on top of the crewed rate that already holds it:
    // (30 × 2 / 10) × 30 × 2.
    OwnProduct("income", {{PremiumBoostTypes::OnlineIncome, 2}});
    EXPECT_DOUBLE_EQ(ShipHelper::GetVipShipIncome(*tower, LiveTowers()), 360);
}

TEST_F(IncomeUtilTest, TheTowerSumIsTheSumOfItsShipsOwnRatesBitForBit) {
    // Every input of the ship formulas at once, with values whose float rounding shows: perks,
    // a bonus level, premium income and speed, a negative speed boost and a minimum flight time
    // that holds back one ship.
    FixedFlightTimes flightTimes;
    flightTimes.seconds = 24.5f;
    IShipFlightTimes::SetInstance(&flightTimes);
    OwnProduct("boosts", {{PremiumBoostTypes::OnlineIncome, 1.3f}, {PremiumBoostTypes::ShipSpeed, -0.15f}});
    StoreBoost(GlobalBoostTypes::Boost_20_Speed_BonusAd, Now(), Hours(1));
    Crew(LiveTowers(), "T", 1, 0, {{CrewMemberPerkTypes::Income, 0.3f}, {CrewMemberPerkTypes::Duration, -0.07f}});
    Crew(LiveTowers(), "T", 1, 1, {{CrewMemberPerkTypes::BonusLevel, 1.9f}, {CrewMemberPerkTypes::OfflineIncome, 0.6f}});
    Crew(LiveTowers(), "T", 2, 0, {{CrewMemberPerkTypes::Income, 0.11f}, {CrewMemberPerkTypes::Duration, -0.3f}});
    GlobalBoostManager::Instance().SetDirty();

    double expected = 0;
    for (const auto& [floorId, ship] : {std::pair{1, 0}, {1, 1}, {2, 0}}) {
        expected += ShipHelper::GetShipIncomePerSecond(*tower, LiveTowers(), floorId, ship);
    }
    EXPECT_EQ(ShipHelper::GetShipDuration(*tower, LiveTowers(), 2, 0), 24.5) << "the minimum holds this ship back";
    EXPECT_EQ(PerSecond(false), expected);
    EXPECT_EQ(PerSecond(true), expected);  // every bought ship is crewed
    IShipFlightTimes::SetInstance(nullptr);
}

TEST_F(IncomeUtilTest, TheGameWideRateSumsTheTowersInListOrder) {
    auto second = std::make_shared<const TowerBalancing>(MakeEconomyTower("U", {MakeEconomyFloor({8}, {4}, 1)}));
    ClaimFloor(LiveTowers(), "U", 1, 1);
    const std::vector<std::shared_ptr<const TowerBalancing>> towers{tower, second, nullptr};
    EXPECT_DOUBLE_EQ(IncomeUtil::GetIncomePerSecond(towers, LiveTowers(), true, true), 3.4 + 2);
    EXPECT_EQ(IncomeUtil::GetIncomePerSecond({}, LiveTowers(), true, false), 0);
    EXPECT_EQ(IncomeUtil::getTowerIncomePerSecond(nullptr, LiveTowers(), true, false), 0);
}

}  // namespace
