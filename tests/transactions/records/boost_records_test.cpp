/*
 * Checks what the boost records change in the database when boosts are added, extended, reduced,
 * removed or migrated, for all towers or for a single one. The tests apply records in order to the
 * fixture's db and then read the stored boosts, the item counts and the number of rewarded ads. A
 * later record works on what the earlier ones left, so the order in the lists matters. Expected
 * times are written as seconds after AtJune1st.
 */
#include "family_record_test.h"

namespace {

using family_records_test::AtJune1st;
using family_records_test::FamilyRecordTest;
using engine::TimeSpan;

const TimeSpan OneHour = TimeSpan::FromSeconds(3600);

TEST_F(FamilyRecordTest, AddGlobalBoostLeavesAStoredEntryAloneButStillCountsTheAdAndUsesTheItems) {
    db.Inventory().items.AddItem(ItemTypes::Boost_x2_1h, 3);
    // The last argument decides whether the record counts a rewarded ad.
    AddGlobalBoostTransaction first(GlobalBoostTypes::Boost_x2_Item, AtJune1st(), OneHour, false);
    ASSERT_TRUE(Apply(first));
    const TowersBoostsEntry* boost = db.Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Item);
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->StartTime(), AtJune1st());
    EXPECT_EQ(boost->EndTime(), AtJune1st(3600));
    EXPECT_EQ(db.Statistics().ads.RewardedAds(), 0);
    EXPECT_EQ(db.Inventory().items.GetItemCount(ItemTypes::Boost_x2_1h), 3);  // no item cost set

    // This record starts at 7200, long after the stored boost ended at 3600, and still does not
    // replace it: an expired entry counts as stored. The ad and the items are booked all the same,
    // which leaves 3 - 2 = 1 item.
    AddGlobalBoostTransaction second(GlobalBoostTypes::Boost_x2_Item, AtJune1st(7200), OneHour, true);
    second.SetCost(ItemTypes::Boost_x2_1h, 2);
    ASSERT_TRUE(Apply(second));
    // Looked up afresh, so the check does not rest on a pointer taken before the second record was
    // applied.
    boost = db.Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Item);
    EXPECT_EQ(boost->StartTime(), AtJune1st());
    EXPECT_EQ(boost->EndTime(), AtJune1st(3600));
    EXPECT_EQ(db.Statistics().ads.RewardedAds(), 1);
    EXPECT_EQ(db.Inventory().items.GetItemCount(ItemTypes::Boost_x2_1h), 1);
}

TEST_F(FamilyRecordTest, ExtendMovesTheEndOfAStoredBoostAndCountsAdAndItemsEvenWithoutOne) {
    db.Inventory().items.AddItem(ItemTypes::Boost_x5_7d, 1);
    // With no boost of this type stored, the extension creates none, yet its ad is counted and its
    // one item is used up.
    ExtendGlobalBoostTransaction noEntry(GlobalBoostTypes::Boost_x5_Item, OneHour, true);
    noEntry.SetCost(ItemTypes::Boost_x5_7d, 1);
    ASSERT_TRUE(Apply(noEntry));
    EXPECT_EQ(db.Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x5_Item), nullptr);
    EXPECT_EQ(db.Statistics().ads.RewardedAds(), 1);
    EXPECT_EQ(db.Inventory().items.GetItemCount(ItemTypes::Boost_x5_7d), 0);

    AddGlobalBoostTransaction add(GlobalBoostTypes::Boost_x2_Ad, AtJune1st(), OneHour, false);
    // The fraction of a second is dropped, so 90.7 adds 90, and a negative time brings the end
    // forward: 3600 + 90 - 600 = 3090 seconds after the start.
    ExtendGlobalBoostTransaction longer(GlobalBoostTypes::Boost_x2_Ad, TimeSpan::FromSeconds(90.7), false);
    ExtendGlobalBoostTransaction shorter(GlobalBoostTypes::Boost_x2_Ad, TimeSpan::FromSeconds(-600), false);
    // The element type is spelled out because the pointers have different classes, from which no
    // common list type can be deduced.
    for (ITransaction* record : std::initializer_list<ITransaction*>{&add, &longer, &shorter}) ASSERT_TRUE(Apply(*record));
    EXPECT_EQ(db.Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Ad)->EndTime(), AtJune1st(3600 + 90 - 600));
}

TEST_F(FamilyRecordTest, ReduceMovesTheStartByWholeSecondsNeverPastTheEnd) {
    AddGlobalBoostTransaction add(GlobalBoostTypes::Boost_x2_Ad, AtJune1st(), OneHour, false);
    // 59.9 seconds move the start by 59, and the end stays where it is.
    ReduceGlobalBoostTransaction bit(GlobalBoostTypes::Boost_x2_Ad, TimeSpan::FromSeconds(59.9));
    // A reduction for a type without an entry applies without an error and creates nothing.
    ReduceGlobalBoostTransaction otherType(GlobalBoostTypes::Boost_x10_Item, OneHour);
    for (ITransaction* record : std::initializer_list<ITransaction*>{&add, &bit, &otherType}) ASSERT_TRUE(Apply(*record));
    const TowersBoostsEntry* boost = db.Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Ad);
    EXPECT_EQ(boost->StartTime(), AtJune1st(59));
    EXPECT_EQ(db.Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x10_Item), nullptr);

    // A whole day is more than is left of the one hour boost, so the start stops at the end, 3600,
    // and the boost has length zero instead of a negative one.
    ReduceGlobalBoostTransaction pastTheEnd(GlobalBoostTypes::Boost_x2_Ad, TimeSpan::FromSeconds(86400));
    ASSERT_TRUE(Apply(pastTheEnd));
    boost = db.Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Ad);
    EXPECT_EQ(boost->StartTime(), boost->EndTime());
    EXPECT_EQ(db.Statistics().ads.RewardedAds(), 0);
}

TEST_F(FamilyRecordTest, RemoveDropsTheEntryOfItsTypeOnly) {
    AddGlobalBoostTransaction ad(GlobalBoostTypes::Boost_x2_Ad, AtJune1st(), OneHour, false);
    AddGlobalBoostTransaction vip(GlobalBoostTypes::Boost_x2_Vip_Ad, AtJune1st(), OneHour, false);
    RemoveGlobalBoostTransaction removeAd(GlobalBoostTypes::Boost_x2_Ad);
    // Removing a type that has no entry still succeeds and leaves the others in place.
    RemoveGlobalBoostTransaction removeMissing(GlobalBoostTypes::Boost_x100_Item);
    for (ITransaction* record : std::initializer_list<ITransaction*>{&ad, &vip, &removeAd, &removeMissing}) {
        ASSERT_TRUE(Apply(*record));
    }
    const auto entries = db.Towers().GlobalBoosts().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Type(), GlobalBoostTypes::Boost_x2_Vip_Ad);
}

TEST_F(FamilyRecordTest, TowerBoostRecordsWorkOnTheTowersOwnBoostsAndCreateAMissingTower) {
    // The tower records come in two versions, mixed here on one boost: the extension moves the end
    // to 3600 + 600 = 4200, and the reduction moves the start to 60.
    AddTowerBoostTransaction add("T2", GlobalBoostTypes::Boost_x2_Ad, AtJune1st(), OneHour);
    ExtendTowerBoostTransaction_v2 extend("T2", GlobalBoostTypes::Boost_x2_Ad, TimeSpan::FromSeconds(600));
    ReduceTowerBoostTransaction reduce("T2", GlobalBoostTypes::Boost_x2_Ad, TimeSpan::FromSeconds(60));
    ExtendTowerBoostTransaction extendMissing("T3", GlobalBoostTypes::Boost_x2_Ad, OneHour);
    for (ITransaction* record : std::initializer_list<ITransaction*>{&add, &extend, &reduce, &extendMissing}) {
        ASSERT_TRUE(Apply(*record));
    }
    const TowersBoostsEntry* boost = db.Towers().GetTower("T2").Boosts().GetBoost(GlobalBoostTypes::Boost_x2_Ad);
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->StartTime(), AtJune1st(60));
    EXPECT_EQ(boost->EndTime(), AtJune1st(4200));
    // The tower's boost is kept apart from a global one of the same type.
    EXPECT_TRUE(db.Towers().GlobalBoosts().Entries().empty());
    // Add and both extends count an ad, the reduce does not.
    EXPECT_EQ(db.Statistics().ads.RewardedAds(), 3);
    // T3 is named by nothing but the extension, which found no boost to extend but still
    // registered the tower.
    EXPECT_EQ(db.Towers().GetTowerIds(), (std::vector<std::string>{"T2", "T3"}));

    RemoveTowerBoostTransaction_v2 remove("T2", GlobalBoostTypes::Boost_x2_Ad);
    ASSERT_TRUE(Apply(remove));
    EXPECT_EQ(db.Towers().GetTower("T2").Boosts().GetBoost(GlobalBoostTypes::Boost_x2_Ad), nullptr);
}

TEST_F(FamilyRecordTest, TowerBoostOfTheV1AndTheV2BaseChangeTheSameBoost) {
    // The second version gets a database of its own, so both records start from an empty state and
    // the whole tower JSON can be compared.
    TransactionDB v2db;
    AddTowerBoostTransaction v1("T1", GlobalBoostTypes::Boost_x2_Ad, AtJune1st(), OneHour);
    AddTowerBoostTransaction_v2 v2("T1", GlobalBoostTypes::Boost_x2_Ad, AtJune1st(), OneHour);
    ASSERT_TRUE(Apply(v1));
    ASSERT_TRUE(ApplyTo(v2db, v2));
    EXPECT_EQ(db.Towers().ToJson(), v2db.Towers().ToJson());
    EXPECT_EQ(db.Statistics().ads.RewardedAds(), v2db.Statistics().ads.RewardedAds());
}

TEST_F(FamilyRecordTest, MigrationMovesTheFirstTowersDoubleIncomeBoostToTheGlobalOnes) {
    AddTowerBoostTransaction old("Tower_01", GlobalBoostTypes::Boost_x2_Ad, AtJune1st(), OneHour);
    // The migration names neither tower nor type; it takes the double income boost from Tower_01.
    // The global boost gets its times from the migration, 100 to 100 + 1800 = 1900, and not the
    // old 0 to 3600.
    MigrateTowerBoostTransaction migrate(AtJune1st(100), TimeSpan::FromSeconds(1800));
    ASSERT_TRUE(Apply(old));
    ASSERT_TRUE(Apply(migrate));
    EXPECT_EQ(db.Towers().GetTower("Tower_01").Boosts().GetBoost(GlobalBoostTypes::Boost_x2_Ad), nullptr);
    const TowersBoostsEntry* global = db.Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Ad);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->StartTime(), AtJune1st(100));
    EXPECT_EQ(global->EndTime(), AtJune1st(1900));
}

}  // namespace
