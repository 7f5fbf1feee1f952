/*
 * Checks how running boosts turn into factors, remaining times and offline timetables. The tests
 * put boosts into the live towers, or grant one through an owned product, and then read the
 * manager singleton, whose per-effect caches add up what runs at the clock's current time. Reading
 * a factor is also what recomputes a stale cache and raises the update event, so the order of
 * storing, stepping and reading matters. Tests that spend items or clean up look at the stored
 * entries and the live transaction number instead.
 */
#include "game/boosts/global_boost_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/economy_fixture.h"

namespace {

using engine::TimeSpan;

class GlobalBoostManagerTest : public ::testing::Test, public EconomyTest {
protected:
    GlobalBoostManager& Boosts() { return GlobalBoostManager::Instance(); }
    // Null when the towers hold no entry of this kind. The entry is looked up again on each call,
    // because activating an item or cleaning up can remove or replace it.
    const TowersBoostsEntry* Stored(GlobalBoostTypes type) { return LiveTowers().GlobalBoosts().GetBoost(type); }
};

TEST_F(GlobalBoostManagerTest, WithoutBoostsEveryFactorAndDurationIsZero) {
    for (GlobalBoostEffectManager* cache : {&Boosts().CreditsBoost, &Boosts().ShipSpeedBoost, &Boosts().VipShipBoost}) {
        EXPECT_EQ(cache->BoostFactor(), 0);
        EXPECT_EQ(cache->ItemBoostFactor(), 0);
        EXPECT_EQ(cache->BoostDuration(), TimeSpan{});
        EXPECT_EQ(cache->AdBoostDuration(), TimeSpan{});
        EXPECT_FALSE(cache->IsAdBoostActive(Now()));
    }
    EXPECT_EQ(Boosts().BoostDuration(), TimeSpan{});
}

TEST_F(GlobalBoostManagerTest, ActiveKindsOfAnEffectSumTheirFactorsAndKeepTheShortestTimePerGroup) {
    StoreBoost(GlobalBoostTypes::Boost_x2_Ad, Now() - Hours(1), Hours(4));      // 3 h left
    StoreBoost(GlobalBoostTypes::Boost_x10_Item, Now(), Hours(1));              // 1 h left
    StoreBoost(GlobalBoostTypes::Boost_20_Speed_BonusAd, Now(), Minutes(30));   // another effect
    StoreBoost(GlobalBoostTypes::Boost_x5_Item, Now() + Hours(1), Hours(1));    // not begun

    GlobalBoostEffectManager& credits = Boosts().CreditsBoost;
    EXPECT_FLOAT_EQ(credits.BoostFactor(), 12);  // 2 + 10
    EXPECT_FLOAT_EQ(credits.ItemBoostFactor(), 10);
    EXPECT_EQ(credits.AdBoostDuration(), Hours(3));
    EXPECT_EQ(credits.ItemBoostDuration(), Hours(1));
    EXPECT_EQ(credits.BonusDuration(), TimeSpan{});
    // Within one effect the shortest running group wins: the item's 1 h beats the ad's 3 h. The
    // bonus group has nothing running, and its zero is left out of the minimum.
    EXPECT_EQ(credits.BoostDuration(), Hours(1));
    EXPECT_FALSE(credits.OnlyAdBoostActive());

    GlobalBoostEffectManager& speed = Boosts().ShipSpeedBoost;
    // Speed boosts carry a negative factor. This one stays out of the credits sum above, which
    // would otherwise be 11.8 instead of 12.
    EXPECT_FLOAT_EQ(speed.BoostFactor(), -0.2f);
    EXPECT_EQ(speed.BonusDuration(), Minutes(30));
    // The smaller of the two effects' durations.
    EXPECT_EQ(Boosts().BoostDuration(), Minutes(30));
    EXPECT_TRUE(Boosts().IsBonusBoostActive(Now()));
    EXPECT_TRUE(Boosts().IsItemBoostActive(Now()));
    // Five hours on, both items are over: the x10 item ended after 1 h and the x5 item ran from 1
    // h to 2 h.
    EXPECT_FALSE(Boosts().IsItemBoostActive(Now() + Hours(5)));
}

// A start two hours ago plus a length of two hours gives an end equal to Now(). That moment still
// counts for the factor, but the time left is zero and the ad-only check already answers no.
TEST_F(GlobalBoostManagerTest, ABoostEndingNowStillCountsButAddsNoDuration) {
    StoreBoost(GlobalBoostTypes::Boost_x2_Ad, Now() - Hours(2), Hours(2));
    EXPECT_FLOAT_EQ(Boosts().CreditsBoost.BoostFactor(), 2);
    EXPECT_EQ(Boosts().CreditsBoost.AdBoostDuration(), TimeSpan{});
    EXPECT_EQ(Boosts().CreditsBoost.BoostDuration(), TimeSpan{});
    EXPECT_FALSE(Boosts().CreditsBoost.OnlyAdBoostActive());
}

TEST_F(GlobalBoostManagerTest, OwningNoAdsCountsAsAYearLongAdBoostAtAnyTime) {
    OwnProduct("no_ads", {{PremiumBoostTypes::NoAds, 0}});
    GlobalBoostEffectManager& credits = Boosts().CreditsBoost;
    EXPECT_FLOAT_EQ(credits.BoostFactor(), 2);
    // The two bounds accept a remaining time of up to a day less than the full year, so the test
    // does not depend on an exact span.
    EXPECT_LE(credits.AdBoostDuration(), Days(365));
    EXPECT_GT(credits.AdBoostDuration(), Days(364));
    EXPECT_TRUE(credits.OnlyAdBoostActive());
    // A thousand days is far past the year reported above, so that year is not an end after which
    // the boost stops.
    EXPECT_TRUE(credits.IsAdBoostActive(Now() + Days(1000)));
    // Premium-granted boosts are not stored, so the offline tables do not see them.
    EXPECT_TRUE(Boosts().GetCreditsBoostTables(Now()).Entries().empty());
}

TEST_F(GlobalBoostManagerTest, TheCacheHoldsUntilMarkedStaleAndTheTimerMarksItEveryFrame) {
    // The old instance goes first, so that the Instance() call below builds a new manager while
    // the engine exists and its per-frame timer can run under the stepper.
    GlobalBoostManager::ResetInstance();
    engine::Engine world;
    engine::FrameStepper stepper(world);
    InstallClock();
    GlobalBoostEffectManager& credits = GlobalBoostManager::Instance().CreditsBoost;
    EXPECT_EQ(credits.BoostFactor(), 0);

    // Written straight into the towers, which leaves the manager's cache as it was; only the frame
    // step below makes the next read recompute.
    LiveTowers().GlobalBoosts().AddBoost(GlobalBoostTypes::Boost_x5_Item, Now(), Hours(1));
    EXPECT_EQ(credits.BoostFactor(), 0);  // same frame: the cached value
    stepper.Step();
    EXPECT_FLOAT_EQ(credits.BoostFactor(), 5);
    // Drops the manager before the stepper and the engine, which are destroyed when the test body
    // ends. The credits reference must not be used after this.
    GlobalBoostManager::ResetInstance();
}

TEST_F(GlobalBoostManagerTest, BoostsUpdatedIsRaisedOnlyWhenTheFactorMovesByMoreThanAHundredth) {
    // The handler reads the factor while the event is being raised. The recomputed value has to be
    // in place by then, and the nested read must not raise the event again, or the count would
    // pass 1.
    int raised = 0;
    float seenInHandler = -1;
    engine::Subscription listening = Boosts().BoostsUpdated.Subscribe(engine::Action::Lambda([&] {
        ++raised;
        seenInHandler = Boosts().CreditsBoost.BoostFactor();  // recomputes once more, raises nothing
    }));
    StoreBoost(GlobalBoostTypes::Boost_x2_Ad, Now(), Hours(1));
    EXPECT_FLOAT_EQ(Boosts().CreditsBoost.BoostFactor(), 2);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(seenInHandler, 2);

    // From 2 to 2: another kind of the same factor takes over.
    LiveTowers().GlobalBoosts().RemoveBoost(GlobalBoostTypes::Boost_x2_Ad);
    // No factor is read between the removal and this boost, so the moment without a boost goes
    // unnoticed and the manager compares the old 2 with the new 2.
    StoreBoost(GlobalBoostTypes::Boost_x2_Item, Now(), Hours(1));
    EXPECT_FLOAT_EQ(Boosts().CreditsBoost.BoostFactor(), 2);
    EXPECT_EQ(raised, 1);
}

// An extension adds to the old end: the boost has 1 h left, the item brings 12 h, so it ends 13 h
// from now. Spending the item belongs to the same transaction, since the count drops while the
// transaction number rises by just one.
TEST_F(GlobalBoostManagerTest, ABoostItemLengthensARunningBoostOfItsKindOrStartsAFreshOne) {
    Db().Inventory().items.AddItem(ItemTypes::Boost_x10_12h, 2);
    StoreBoost(GlobalBoostTypes::Boost_x10_Item, Now() - Hours(1), Hours(2));  // from the 2 h item
    const std::uint64_t before = Db().LatestLiveTransaction();

    ASSERT_TRUE(Boosts().ActivateBoostItem(ItemTypes::Boost_x10_12h, Now()));
    EXPECT_EQ(Db().LatestLiveTransaction(), before + 1);  // one extension
    EXPECT_EQ(Stored(GlobalBoostTypes::Boost_x10_Item)->EndTime(), Now() + Hours(13));
    EXPECT_EQ(Db().Inventory().items.GetItemCount(ItemTypes::Boost_x10_12h), 1);

    // After it ended: the old entry goes and a new boost runs from the given time.
    const engine::DateTime later = Now() + Hours(20);
    ASSERT_TRUE(Boosts().ActivateBoostItem(ItemTypes::Boost_x10_12h, later));
    EXPECT_EQ(Db().LatestLiveTransaction(), before + 3);  // removal and start
    EXPECT_EQ(Stored(GlobalBoostTypes::Boost_x10_Item)->StartTime(), later);
    EXPECT_EQ(Stored(GlobalBoostTypes::Boost_x10_Item)->EndTime(), later + Hours(12));
    EXPECT_EQ(Db().Inventory().items.GetItemCount(ItemTypes::Boost_x10_12h), 0);
}

// Covers an item that is no boost, the Unknown value and a number cast into the enum. Each is
// turned down before anything is written, as the unchanged transaction number shows.
TEST_F(GlobalBoostManagerTest, ItemsThatStartNoBoostChangeNothing) {
    const std::uint64_t before = Db().LatestLiveTransaction();
    EXPECT_FALSE(Boosts().ActivateBoostItem(ItemTypes::Credits_3h, Now()));
    EXPECT_FALSE(Boosts().ActivateBoostItem(ItemTypes::Unknown, Now()));
    EXPECT_FALSE(Boosts().ActivateBoostItem(static_cast<ItemTypes>(99), Now()));
    EXPECT_EQ(Db().LatestLiveTransaction(), before);
}

TEST_F(GlobalBoostManagerTest, CleanupRemovesEndedBoostsTrimsRunningOnesAndLeavesFutureOnes) {
    // Ending one second ago keeps this clear of the exact end, at which a boost still counts.
    StoreBoost(GlobalBoostTypes::Boost_x2_Ad, Now() - Hours(1), Hours(1) - Seconds(1));  // ended 1 s ago
    StoreBoost(GlobalBoostTypes::Boost_x5_Item, Now() - Minutes(30), Hours(2));          // running
    StoreBoost(GlobalBoostTypes::Boost_x2_Item, Now() + Hours(1), Hours(1));             // not begun

    Boosts().CleanupBoosts(Now());
    EXPECT_EQ(Stored(GlobalBoostTypes::Boost_x2_Ad), nullptr);
    ASSERT_NE(Stored(GlobalBoostTypes::Boost_x5_Item), nullptr);
    // Trimming moves the start up to now and keeps the end: 30 minutes of the 2 h are gone, so 90
    // minutes remain.
    EXPECT_EQ(Stored(GlobalBoostTypes::Boost_x5_Item)->StartTime(), Now());
    EXPECT_EQ(Stored(GlobalBoostTypes::Boost_x5_Item)->EndTime(), Now() + Minutes(90));
    EXPECT_EQ(Stored(GlobalBoostTypes::Boost_x2_Item)->StartTime(), Now() + Hours(1));
}

TEST_F(GlobalBoostManagerTest, BoostTablesLayStoredWindowsFromTheReferenceTime) {
    const engine::DateTime leave = Now();
    StoreBoost(GlobalBoostTypes::Boost_x2_Ad, leave - Hours(1), Hours(4));          // [0, 3h) from leave
    StoreBoost(GlobalBoostTypes::Boost_x5_Item, leave - Hours(3), Hours(1));        // ended before leave
    StoreBoost(GlobalBoostTypes::Boost_x5_Credits_BonusAd, leave + Hours(1), Hours(1));  // [1h, 2h)
    StoreBoost(GlobalBoostTypes::Boost_VipShip_BonusAd, leave, Minutes(30));
    StoreBoost(GlobalBoostTypes::Boost_20_Speed_BonusAd, leave, Hours(1));           // in neither table

    // The ad boost covers 0 to 3 h and the bonus boost lies on top of it from 1 h to 2 h, which
    // gives 2, then 2 + 5 = 7, then 2 again, one hour each. The item that ended before the
    // reference time leaves no segment.
    const TimeList credits = Boosts().GetCreditsBoostTables(leave);
    ASSERT_EQ(credits.Entries().size(), 3u);
    EXPECT_EQ(credits.Entries()[0].Timespan(), Hours(1));
    EXPECT_FLOAT_EQ(credits.Entries()[0].Value, 2);
    EXPECT_FLOAT_EQ(credits.Entries()[1].Value, 7);
    EXPECT_EQ(credits.Entries()[2].Timespan(), Hours(1));
    EXPECT_FLOAT_EQ(credits.Entries()[2].Value, 2);

    const TimeList vip = Boosts().GetVipBoostTables(leave);
    ASSERT_EQ(vip.Entries().size(), 1u);
    EXPECT_EQ(vip.Entries()[0].Timespan(), Minutes(30));
    EXPECT_FLOAT_EQ(vip.Entries()[0].Value, 2);
    // An hour after leaving, the 30 minute window lies wholly before the reference time, so the
    // table has no entries at all rather than a zero one.
    EXPECT_TRUE(Boosts().GetVipBoostTables(leave + Hours(1)).Entries().empty());
}

TEST(GlobalBoostTypesExtensionTest, GroupsFollowTheKindTables) {
    using Ext = GlobalBoostTypesExtension;
    // Groups can overlap: this kind is in both the ad and the bonus group, but not in the item
    // group.
    EXPECT_TRUE(Ext::IsAdBoost(GlobalBoostTypes::Boost_VipShip_BonusAd));
    EXPECT_TRUE(Ext::IsBonusBoost(GlobalBoostTypes::Boost_VipShip_BonusAd));
    EXPECT_FALSE(Ext::IsItemBoost(GlobalBoostTypes::Boost_VipShip_BonusAd));
    EXPECT_TRUE(Ext::IsItemBoost(GlobalBoostTypes::Boost_x100_Item));
    EXPECT_FLOAT_EQ(Ext::GetBoostFactor(GlobalBoostTypes::Boost_x100_Item), 100);
    // Values outside the kind tables must give neutral answers, with factor 0, an Unknown effect
    // and no group, instead of reading past either end of a table.
    for (GlobalBoostTypes none : {GlobalBoostTypes::Unknown, static_cast<GlobalBoostTypes>(11), static_cast<GlobalBoostTypes>(-1)}) {
        EXPECT_EQ(Ext::GetBoostFactor(none), 0);
        EXPECT_EQ(Ext::GetBoostEffect(none), GlobalBoostEffect::Unknown);
        EXPECT_FALSE(Ext::IsAdBoost(none) || Ext::IsBonusBoost(none) || Ext::IsItemBoost(none) || Ext::IsPremiumBoost(none));
    }
    int premium = 0;
    for (GlobalBoostTypes type : AllGlobalBoostTypes) premium += Ext::IsPremiumBoost(type) ? 1 : 0;
    EXPECT_EQ(premium, 1);
    EXPECT_EQ(Ext::GetMatchingPremiumBoostType(GlobalBoostTypes::Boost_x2_No_Ads), PremiumBoostTypes::NoAds);
}

}  // namespace
