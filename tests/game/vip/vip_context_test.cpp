/*
 * Checks how subscription periods turn into membership, a timed credits boost, daily deposits and
 * doubled earnings. Tests store periods and boosts directly in the database, set the clock, then
 * either step the engine, which brings the cached membership and the stored boost into line, or
 * call a method for an immediate result. Deposits depend on the last check stored per product, so
 * tests of them set or read that time along with the amount. Transaction numbers are compared
 * before and after to show how many records a step took.
 */
#include "game/vip/vip_context.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "game/balancing/global_balancing.h"
#include "game/boosts/global_boost_manager.h"
#include "game/economy/economy_fixture.h"
#include "game/economy/economy_hooks.h"
#include "game/economy/income_util.h"
#include "game/economy/offline_factor_timeline.h"
#include "support/recording_log.h"

namespace {

// Sets up one monthly product worth 10 SpaceCash a day and one VipContext. The world owns the
// context, so vip is a plain pointer, and the stepper refers to world, which must therefore be
// declared before it.
class VipContextTest : public ::testing::Test, public EconomyTest {
protected:
    VipContextTest() {
        InstallClock();
        monthly = Subscription("vip_month", 10);
        vip = world.GetWorld().CreateObject("Vip")->AddComponent<VipContext>();
    }

    std::shared_ptr<PremiumPurchaseConfig> Subscription(const std::string& productId, std::int32_t daily) {
        auto config = std::make_shared<PremiumPurchaseConfig>();
        config->productId = productId;
        config->dailySpaceCash = daily;
        shop.subscriptions.push_back(config);
        return config;
    }
    // Reusing a transaction id moves the period already stored, as in a renewal with a new expiry;
    // a different id adds a second period, which may overlap the first.
    void Period(const std::string& productId, const std::string& transactionId, engine::DateTime start, engine::DateTime expires) {
        Db().Inventory().premiumPurchases.UpdateSubscription(productId, transactionId, start, expires, start, true);
    }
    // Null when no boost of the type is stored. A boost that has run out can still be returned, so
    // a test that cares must ask IsActive as well.
    const TowersBoostsEntry* Stored(GlobalBoostTypes type) { return LiveTowers().GlobalBoosts().GetBoost(type); }
    engine::DateTime LastCheck(const std::string& productId) {
        return Db().Statistics().vip.GetLastDailyRewardCheck(productId);
    }
    std::int32_t Deposit(const std::string& productId) { return Db().Inventory().currencies.GetDepositAmount(productId); }

    engine::Engine world;
    engine::FrameStepper stepper{world};
    std::shared_ptr<PremiumPurchaseConfig> monthly;
    VipContext* vip = nullptr;
};

TEST_F(VipContextTest, MembershipNeedsARunningPeriodAndTheUnlockCondition) {
    EXPECT_FALSE(vip->GetVipMemberStatus());
    EXPECT_EQ(vip->VipExpiry(), engine::DateTime{});
    Period("vip_month", "t1", Now() - Days(40), Now() - Days(10));  // expired
    EXPECT_FALSE(vip->GetVipMemberStatus());

    Period("vip_month", "t2", Now() - Days(1), Now() + Hours(2));
    EXPECT_TRUE(vip->GetVipMemberStatus());
    EXPECT_EQ(IVipStatus::Instance(), vip);
    // The limits are relative to the time passed in: a period begun yesterday that ends in two
    // hours gives minus one day and plus two hours.
    const VipContext::ShipBoostTable table = vip->GetShipBoostTables(Now());
    EXPECT_EQ(table.from, -Days(1));
    EXPECT_EQ(table.till, Hours(2));
    EXPECT_EQ(table.factor, 2);

    auto balancing = std::make_shared<GlobalBalancing>();
    balancing->vip.unlockCondition.conditions.emplace_back();  // a stored condition that does not decode
    vip->globalBalancing = balancing;
    // The period is still running, so the condition alone ends the membership, and this query
    // shows it without a frame being stepped.
    EXPECT_FALSE(vip->GetVipMemberStatus());
}

TEST_F(VipContextTest, AtStartAMemberGetsTheVipBoostUntilExpiryInPlaceOfTheAdBoost) {
    Period("vip_month", "t1", Now() - Days(1), Now() + Days(29));
    // This boost would run two more hours. It has to go all the same, so that the two doublings do
    // not stand side by side.
    StoreBoost(GlobalBoostTypes::Boost_x2_Ad, Now() - Hours(1), Hours(3));
    stepper.Step();
    EXPECT_TRUE(vip->CachedVipStatus());
    EXPECT_EQ(Stored(GlobalBoostTypes::Boost_x2_Ad), nullptr);
    ASSERT_NE(Stored(GlobalBoostTypes::Boost_x2_Vip_Ad), nullptr);
    EXPECT_EQ(Stored(GlobalBoostTypes::Boost_x2_Vip_Ad)->EndTime(), Now() + Days(29));
    EXPECT_FLOAT_EQ(GlobalBoostManager::Instance().CreditsBoost.BoostFactor(), 2);

    // A renewal moves the expiry: the next frame replaces the boost by one to the new expiry.
    const std::uint64_t before = Db().LatestLiveTransaction();
    Period("vip_month", "t1", Now() - Days(1), Now() + Days(59));
    stepper.Step();
    EXPECT_EQ(Stored(GlobalBoostTypes::Boost_x2_Vip_Ad)->EndTime(), Now() + Days(59));
    // Replacing the boost takes two transactions. Without the check for an unchanged expiry, each
    // frame would add more of them.
    EXPECT_EQ(Db().LatestLiveTransaction(), before + 2);
    stepper.Step();
    EXPECT_EQ(Db().LatestLiveTransaction(), before + 2);  // in line: nothing more to do
}

TEST_F(VipContextTest, MembershipEndsOnTheFirstFrameAfterExpiryWithOneEvent) {
    Period("vip_month", "t1", Now() - Days(1), Now() + Minutes(1));
    std::vector<bool> changes;
    // Listens from before the first frame, so an event sent while the start takes the membership
    // in would be caught.
    vip->VipStatusChanged.Add(engine::Delegate<void(bool)>::Lambda([&](bool member) { changes.push_back(member); }));
    stepper.Step();
    EXPECT_TRUE(changes.empty());  // the start takes membership in silently
    Clock().Advance(Minutes(2));
    // Several frames after the expiry still give one event, because the change is reported and not
    // the state.
    stepper.Step(3);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    // The VIP boost ended with the period and is left for the boost clean-up.
    ASSERT_NE(Stored(GlobalBoostTypes::Boost_x2_Vip_Ad), nullptr);
    EXPECT_FALSE(Stored(GlobalBoostTypes::Boost_x2_Vip_Ad)->IsActive(Now()));
}

TEST_F(VipContextTest, ARunningVipBoostGoesWhenTheUnlockConditionFails) {
    Period("vip_month", "t1", Now() - Days(1), Now() + Days(29));
    // Started a day ago and lasting thirty, the boost ends with the period and is still running.
    // It is therefore removed, unlike one that has already run out.
    StoreBoost(GlobalBoostTypes::Boost_x2_Vip_Ad, Now() - Days(1), Days(30));
    auto balancing = std::make_shared<GlobalBalancing>();
    balancing->vip.unlockCondition.conditions.emplace_back();
    vip->globalBalancing = balancing;
    stepper.Step();
    EXPECT_FALSE(vip->CachedVipStatus());
    EXPECT_EQ(Stored(GlobalBoostTypes::Boost_x2_Vip_Ad), nullptr);
}

TEST_F(VipContextTest, APeriodStartingInTheAfternoonDepositsItsFirstDayAtOnceAndOneMoreEachMidnight) {
    // The device is in UTC. Start is 2021-01-01 00:00; the period begins at 15:00.
    Clock().Set(Start + Hours(15));
    Period("vip_month", "t1", Now(), Now() + Days(30));
    vip->updateDeposit();
    EXPECT_EQ(Deposit("vip_month"), 10);
    EXPECT_EQ(LastCheck("vip_month"), Start);  // day0 is 2020-12-31 00:00; one day on

    // One minute before midnight no new day has begun, so nothing is added.
    Clock().Set(Start + Hours(23) + Minutes(59));
    vip->updateDeposit();
    EXPECT_EQ(Deposit("vip_month"), 10);
    // The second day is due nine hours after the period began at 15:00: the days are counted from
    // midnight to midnight, not in steps of 24 hours from the purchase.
    Clock().Set(Start + Days(1));
    vip->updateDeposit();
    EXPECT_EQ(Deposit("vip_month"), 20);
    EXPECT_EQ(LastCheck("vip_month"), Start + Days(1));
}

TEST_F(VipContextTest, WholeDaysSinceTheLastCheckArePaidInOneRecord) {
    Period("vip_month", "t1", Now() - Days(20), Now() + Days(10));
    // The check moves by whole paid days and not to the present. After one day and five hours it
    // moves one day, so the five hours still count towards the next payment; after 23 hours it
    // stays where it is.
    struct Case {
        engine::TimeSpan sinceCheck;
        std::int32_t deposit;
        engine::TimeSpan checkMovedBy;
    } cases[] = {
        {Days(1) + Hours(5), 10, Days(1)},
        {Days(3), 30, Days(3)},
        {Hours(23), 0, {}},
    };
    for (const Case& c : cases) {
        // Empties the deposit left by the case before, so each amount stands for one update.
        Db().Inventory().currencies.WithdrawDailyReward("vip_month");
        const engine::DateTime check = Now() - c.sinceCheck;
        Db().Statistics().vip.SetLastDailyRewardCheck("vip_month", check);
        const std::uint64_t before = Db().LatestLiveTransaction();
        vip->updateDeposit();
        EXPECT_EQ(Deposit("vip_month"), c.deposit);
        // Three days due are one record of 30 and not three of 10, and an update with nothing due
        // writes none.
        EXPECT_EQ(Db().LatestLiveTransaction(), before + (c.deposit > 0 ? 1 : 0));
        EXPECT_EQ(LastCheck("vip_month"), check + c.checkMovedBy);
    }
}

// A check ahead of the clock, as after the device's time was set back, must not pay or count
// negative days.
TEST_F(VipContextTest, ALastCheckInTheFutureStopsTheDepositWithAWarning) {
    RecordingLog recording;
    Period("vip_month", "t1", Now() - Days(20), Now() + Days(10));
    Db().Statistics().vip.SetLastDailyRewardCheck("vip_month", Now() + Hours(1));
    vip->updateDeposit();
    EXPECT_EQ(Deposit("vip_month"), 0);
    EXPECT_TRUE(recording.Contains("[VipContext] Last reward is in future!"));
}

TEST_F(VipContextTest, OverlappingPeriodsOfOneProductPayEachDayOnce) {
    // A renewal recorded as a second period that overlaps the first: three days since the last
    // check are three days, not three for each period.
    Period("vip_month", "t1", Now() - Days(10), Now() + Days(20));
    Period("vip_month", "t2", Now() - Days(5), Now() + Days(50));
    Db().Statistics().vip.SetLastDailyRewardCheck("vip_month", Now() - Days(3));
    vip->updateDeposit();
    // Three days at 10 each; counting them for both periods would give 60.
    EXPECT_EQ(Deposit("vip_month"), 30);
    EXPECT_EQ(LastCheck("vip_month"), Now());
}

TEST_F(VipContextTest, ARenewalRecordedBeforeItBeginsPaysNoDayTwice) {
    // The next period is recorded already and begins in an hour. Its day before the start is
    // today, which the running period pays: three days are due, not four.
    Period("vip_month", "t1", Now() - Days(20), Now() + Hours(1));
    Period("vip_month", "t2", Now() + Hours(1), Now() + Days(30));
    Db().Statistics().vip.SetLastDailyRewardCheck("vip_month", Now() - Days(3));
    vip->updateDeposit();
    EXPECT_EQ(Deposit("vip_month"), 30);
    EXPECT_EQ(LastCheck("vip_month"), Now());
}

TEST_F(VipContextTest, EachSubscriptionProductPaysOnlyItsOwnPeriods) {
    Subscription("vip_year", 20);
    Period("vip_month", "t1", Now() - Days(10), Now() + Days(20));
    Db().Statistics().vip.SetLastDailyRewardCheck("vip_month", Now() - Days(2));
    // The yearly product has two days since its check but no period of its own, so it pays
    // nothing, although the monthly one makes the player a member.
    Db().Statistics().vip.SetLastDailyRewardCheck("vip_year", Now() - Days(2));
    vip->updateDeposit();
    EXPECT_EQ(Deposit("vip_month"), 20);
    EXPECT_EQ(Deposit("vip_year"), 0);
    EXPECT_TRUE(vip->GetVipMemberStatus());
}

TEST_F(VipContextTest, CollectingMovesEveryDepositIntoSpaceCash) {
    Subscription("vip_year", 20);
    Db().Inventory().currencies.DepositDailyReward("vip_month", 10);
    Db().Inventory().currencies.DepositDailyReward("vip_year", 20);
    EXPECT_EQ(vip->TotalDeposit(), 30);
    const std::uint64_t before = Db().LatestLiveTransaction();
    ASSERT_TRUE(vip->WithdrawDeposits());
    // One transaction for each product that held a deposit; together they bring 10 + 20 = 30.
    EXPECT_EQ(Db().LatestLiveTransaction(), before + 2);
    EXPECT_EQ(Db().Inventory().currencies.SpaceCash(), 30);
    EXPECT_EQ(vip->TotalDeposit(), 0);
}

TEST_F(VipContextTest, ADuplicateContextRemovesItself) {
    RecordingLog recording;
    engine::Object* other = world.GetWorld().CreateObject("Other");
    other->AddComponent<VipContext>();
    // The whole object goes, not just the added component, and the first context stays registered.
    EXPECT_TRUE(other->IsDestroyed());
    EXPECT_EQ(VipContext::Instance(), vip);
    EXPECT_TRUE(recording.Contains("Found duplicate VipContext."));
}

// The hub's rule for the timed credits boost.
class BoostingHub final : public IBoostedTowerCredits {
public:
    double GetBoostedTowerCredits(double value) const override {
        const float factor = GlobalBoostManager::Instance().CreditsBoost.BoostFactor();
        return factor > 1 ? value * factor : value;
    }
};

TEST_F(VipContextTest, AMembersTowerEarnsTheTimedFactorAndThenTwice) {
    BoostingHub hub;
    IBoostedTowerCredits::SetInstance(&hub);
    const TowerBalancing tower = MakeEconomyTower("T", {MakeEconomyFloor({30}, {10}, 1)});
    ClaimFloor(LiveTowers(), "T", 1, 1);
    Crew(LiveTowers(), "T", 1, 0, {});
    Period("vip_month", "t1", Now() - Days(1), Now() + Days(29));
    StoreBoost(GlobalBoostTypes::Boost_x5_Item, Now(), Hours(1));
    // The crewed floor earns 3 per second, the timed boost makes it 15 and the membership 30. With
    // the last argument true the membership's doubling is left out and 15 remains.
    EXPECT_DOUBLE_EQ(IncomeUtil::getTowerIncomePerSecond(&tower, LiveTowers(), false, false), 3 * 5 * 2);
    EXPECT_DOUBLE_EQ(IncomeUtil::getTowerIncomePerSecond(&tower, LiveTowers(), false, true), 3 * 5);
    IBoostedTowerCredits::SetInstance(nullptr);
}

TEST_F(VipContextTest, OfflineEarningsAreDoubledFromTheLeaveTimeUpToTheExpiryMinusNow) {
    // Ten hours away, the subscription expires two hours from now: only the first two hours of
    // the timeline are doubled.
    GlobalOfflineEarningsBalancing phases;
    OfflineEarningsPhase phase;
    // One phase of twelve hours at factor 1 covers the whole absence, so any other factor in the
    // timeline comes from the membership.
    phase.phaseTime.hours = 12;
    phase.phaseFactor = 1;
    phases.phases.Add(phase);
    Period("vip_month", "t1", Now() - Days(30), Now() + Hours(2));
    const TimeList timeline = BuildOfflineFactorTimeline(phases, Now() - Hours(10), Now());
    ASSERT_EQ(timeline.Entries().size(), 2u);
    EXPECT_EQ(timeline.Entries()[0].Timespan(), Hours(2));
    EXPECT_FLOAT_EQ(timeline.Entries()[0].Value, 2);
    // An entry's time span is its end measured from the leave, not its length: factor 2 holds up
    // to hour 2 and factor 1 from there to hour 10, which is eight hours.
    EXPECT_EQ(timeline.Entries()[1].Timespan(), Hours(10));
    EXPECT_FLOAT_EQ(timeline.Entries()[1].Value, 1);
}

}  // namespace
