/*
 * Applies single records to an in-memory database and checks what each changes in its statistics,
 * towers and inventory, and what it must leave alone. Most tests seed a few values, apply one or
 * more record versions and read the partitions back; table tests build a new database per case so
 * that results cannot add up. Where nothing may change, the serialized partitions are compared as
 * text. Two patterns recur: credit balances travel in the record and are stored as given, while
 * SpaceCash, chips, items and ad counts are added to what is there, so applying twice matters for
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "statedb/partition_test_support.h"
#include "statedb/transaction_db.h"
#include "transactions/records/admin_message_transaction.h"
#include "transactions/records/catalogue_test_support.h"
#include "transactions/records/enter_tower_records.h"
#include "transactions/records/first_start_records.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/flying_chest_records.h"
#include "transactions/records/identity_records.h"
#include "transactions/records/leave_tower_records.h"
#include "transactions/records/level_and_vip_records.h"
#include "transactions/records/minigame_records.h"
#include "transactions/records/progress_records.h"
#include "transactions/records/session_records.h"
#include "transactions/records/tracking_records.h"

namespace {

// A whole second, so tests can add a part of a second to it and see whether the fraction is
// dropped.
const engine::DateTime T0 = Seconds(1609459200);  // 2021-01-01T00:00:00 UTC

class RecordEffectsTest : public ::testing::Test, public CatalogueTest {
protected:
    // Everything the three partitions hold, as blob hex.
    std::string State() const {
        // Equal text means that no serialized field moved, including fields a test does not think
        // to check. Take the snapshot after seeding values, or the seeds themselves will show up
        // as a difference.
        return HexOf(db.Statistics()) + "|" + HexOf(db.Towers()) + "|" + HexOf(db.Inventory());
    }
    // Passes false on each call, so a test that applies a record twice repeats the ordinary path,
    // not a journal replay.
    void Apply(ITransaction& record) { record.Apply(db, false); }
    InventoryCurrencies& Currencies() { return db.Inventory().currencies; }
    // Asking for a tower or floor that is not there creates it, so this serves for setup as well
    // as for reading.
    TowersTowerFloor& Floor(const std::string& tower, std::int32_t floor) { return db.Towers().GetTower(tower).GetFloor(floor); }
    std::int32_t RewardedAds() const { return db.Statistics().ads.RewardedAds(); }

    // Declared before db, so the environment is set up before the database is built and torn down
    // after it is destroyed.
    PartitionTestEnvironment env;
    TransactionDB db;
};

// --- first start, sessions, identity -------------------------------------------------------

TEST_F(RecordEffectsTest, FirstStartClaimsFloorOneAtLevelOneWhateverItHeld) {
    // Each maker calls the setters on the concrete type before the record is returned as a plain
    // ITransaction, through which the loop could no longer reach them.
    const std::function<std::unique_ptr<ITransaction>()> makers[] = {
        [] {
            auto r = std::make_unique<InitGameTransaction>();
            r->SetInstallVersion(std::string("1.2.0"));
            r->SetABGroup(std::string("B"));
            r->SetPlatform(std::string("Android"));
            return r;
        },
        [] {
            auto r = std::make_unique<InitGameTransaction_v2>();
            r->SetInstallVersion(std::string("1.2.0"));
            r->SetABGroup(std::string("B"));
            r->SetPlatform(std::string("Android"));
            return r;
        },
        [] {
            auto r = std::make_unique<InitGameTransaction_v3>();
            r->SetInstallVersion(std::string("1.2.0"));
            r->SetABGroup(std::string("B"));
            r->SetPlatform(std::string("Android"));
            r->SetFirstStartDate(engine::DateTime::Utc(T0.ticks + 9'000'000));
            return r;
        },
    };
    for (const auto& make : makers) {
        TransactionDB fresh;
        auto record = make();
        SCOPED_TRACE(std::string(record->TypeName()));
        record->Apply(fresh, false);
        const TowersTowerFloor& floor = fresh.Towers().GetTower("Tower_01").GetFloor(1);
        EXPECT_TRUE(floor.IsClaimed());
        EXPECT_EQ(floor.Level(), 1);
        EXPECT_EQ(fresh.Statistics().meta.InstallVersion(), "1.2.0");
        EXPECT_EQ(fresh.Statistics().meta.ABGroup(), "B");
        EXPECT_EQ(fresh.Statistics().meta.Platform(), "Android");

        // Floor 1 starts at level 5 with research 3. The record forces the level back to 1 but
        // leaves research alone, so it resets the level without replacing the whole floor.
        TransactionDB upgraded;
        upgraded.Towers().GetTower("Tower_01").GetFloor(1).SetLevel(5);
        upgraded.Towers().GetTower("Tower_01").GetFloor(1).SetResearchLevel(3);
        record->Apply(upgraded, false);
        EXPECT_EQ(upgraded.Towers().GetTower("Tower_01").GetFloor(1).Level(), 1);
        EXPECT_EQ(upgraded.Towers().GetTower("Tower_01").GetFloor(1).ResearchLevel(), 3);
    }
    InitGameTransaction_v3 v3;
    // 9'000'000 ticks are 0.9 s. The stored start is T0, so the fraction is cut off; rounding
    // would give the next second.
    v3.SetFirstStartDate(engine::DateTime::Utc(T0.ticks + 9'000'000));
    Apply(v3);
    EXPECT_EQ(db.Statistics().meta.FirstStart(), T0);
}

TEST_F(RecordEffectsTest, SessionEndAddsWholeSecondsEachTimeAndSetsTheBalance) {
    SessionEndTransaction_v2 end(T0, engine::TimeSpan{599'000'000}, 1500.5);  // 59.9 s
    Apply(end);
    // The fraction is lost per record, not on the total: 59 + 59 = 118 s, whereas summing first
    // would give 119.8 s. The balance is set, so it stays at 1500.5 after the second pass.
    Apply(end);
    EXPECT_EQ(db.Statistics().sessions.PlayTime().ticks, 118 * engine::TicksPerSecond);
    EXPECT_EQ(Currencies().Credits(), 1500.5);
    EXPECT_EQ(Currencies().CreditsTimestamp(), T0);
    // The written record already holds 59, so a record read back from its text gives the same play
    // time.
    EXPECT_NE(end.ToJson().find(R"("pt":59})"), std::string::npos);
}

TEST_F(RecordEffectsTest, SessionStartCountsAndMovesTheStartEvenWithoutAnEnd) {
    SessionStartTransaction first(T0);
    // 300 s after the first start, with no session end between them. The count still rises and the
    // later start replaces the earlier one.
    SessionStartTransaction_v2 second(Seconds(1609459500));
    Apply(first);
    Apply(second);
    EXPECT_EQ(db.Statistics().sessions.Count(), 2);
    EXPECT_EQ(db.Statistics().sessions.SessionStart(), Seconds(1609459500));
}

TEST_F(RecordEffectsTest, IdentityRecordsStoreTheirIdAndNullAsNull) {
    // Old values are seeded so that the first three records are seen to replace an id, not just
    // fill an empty field.
    db.Statistics().meta.SetZVID(std::string("old"));
    db.Statistics().meta.SetIDFA(std::string("old"));
    db.Statistics().meta.SetAppsFlyerId(std::string("old"));
    ZorvekIdTransaction zv(std::string("ZV_1"));
    IDFATransaction_v2 idfa(std::string("ad-id"));
    AppsFlyerIdTransaction af(std::string("af-id"));
    Apply(zv);
    Apply(idfa);
    Apply(af);
    EXPECT_EQ(db.Statistics().meta.ZVID(), "ZV_1");
    EXPECT_EQ(db.Statistics().meta.IDFA(), "ad-id");
    EXPECT_EQ(db.Statistics().meta.AppsFlyerId(), "af-id");

    // Built without an id, these records overwrite the stored one with null. An apply that skipped
    // null would leave "ZV_1", "ad-id" and "af-id" in place.
    ZorvekIdTransaction nullZv;
    IDFATransaction nullIdfa;
    AppsFlyerIdTransaction_v2 nullAf;
    Apply(nullZv);
    Apply(nullIdfa);
    Apply(nullAf);
    EXPECT_FALSE(db.Statistics().meta.ZVID().has_value());
    EXPECT_FALSE(db.Statistics().meta.IDFA().has_value());
    EXPECT_FALSE(db.Statistics().meta.AppsFlyerId().has_value());
}

TEST_F(RecordEffectsTest, BackendOnlyRecordsLeaveEveryPartitionAlone) {
    // A non-zero balance gives a record something to disturb; the snapshot is taken after it.
    Currencies().SetCredits(5, T0);
    const std::string before = State();
    TrackingTransaction tracking(std::string("lvl"), 1.5f);
    TrackingTransaction_v2 tracking2(std::string("lvl"), 1.5f);
    AttributionTransaction attribution(std::string("{}"));
    AttributionTransaction_v2 attribution2(std::string("adj"), std::string("{}"));
    AttributionTransaction_v3 attribution3(std::string("adj"), std::string("{}"));
    DevLogTransaction log(std::string("cat"), std::string("line"));
    for (ITransaction* record : std::initializer_list<ITransaction*>{&tracking, &tracking2, &attribution, &attribution2,
                                                                     &attribution3, &log}) {
        Apply(*record);
        // The increment is 1 even for a record that changes no partition, so it cannot be used to
        // tell whether state moved.
        EXPECT_EQ(record->DBIncrement(), 1);
    }
    EXPECT_EQ(State(), before);
}

// --- rewards -------------------------------------------------------------------------------

TEST_F(RecordEffectsTest, FlyingChestCashRewardForVipAddsCashAndStampsTheLastCashReward) {
    // A balance and a time unlike T0, so a cash chest that wrongly wrote credits would show.
    Currencies().SetCredits(42, Seconds(5));
    FlyingChestTransaction_v6 chest(std::string("Tower_01"));
    // The time given here becomes LastCashReward and does not touch the credits.
    chest.SetCashReward(5, T0);
    chest.SetVip();
    Apply(chest);
    EXPECT_EQ(Currencies().SpaceCash(), 5);
    EXPECT_EQ(db.Statistics().flyingChest.LastCashReward(), T0);
    EXPECT_EQ(Currencies().Credits(), 42);
    EXPECT_EQ(RewardedAds(), 0);
}

TEST_F(RecordEffectsTest, FlyingChestCreditsRewardCountsAnAdOnlyForAVideo) {
    struct Case {
        const char* how;
        // A pointer to member lets each row settle the same kind of chest in its own way, so the
        // ad count is the one expected value that varies.
        void (FlyingChestTransaction_v6::*settle)();
        std::int32_t ads;
    };
    const Case cases[] = {
        {"video", &FlyingChestTransaction_v6::SetAdWatched, 1},
        {"no ads", &FlyingChestTransaction_v6::SetNoAds, 0},
        {"vip", &FlyingChestTransaction_v6::SetVip, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TransactionDB fresh;
        FlyingChestTransaction_v6 chest(std::string("Tower_01"));
        // 100 is the reward and 600 the resulting balance. The database starts at 0 credits yet
        // ends at 600, so the balance is stored as given and the reward is not added to it.
        chest.SetCreditsReward(100, 600, T0);
        (chest.*c.settle)();
        chest.Apply(fresh, false);
        EXPECT_EQ(fresh.Inventory().currencies.Credits(), 600);
        EXPECT_EQ(fresh.Statistics().ads.RewardedAds(), c.ads);
        EXPECT_EQ(fresh.Inventory().currencies.SpaceCash(), 0);
    }
}

TEST_F(RecordEffectsTest, FlyingChestWithoutARewardChangesAtMostTheAdCount) {
    const std::string before = State();
    // Neither a reward nor a way of settling is set, so the full snapshot must match.
    FlyingChestTransaction_v6 nothing(std::string("Tower_01"));
    Apply(nothing);
    EXPECT_EQ(State(), before);
    FlyingChestTransaction_v6 watched(std::string("Tower_01"));
    // The ad is counted from the way of settling alone; no reward has to come with it.
    watched.SetAdWatched();
    Apply(watched);
    EXPECT_EQ(RewardedAds(), 1);
    EXPECT_EQ(Currencies().SpaceCash(), 0);
    EXPECT_EQ(Currencies().Credits(), 0);
}

TEST_F(RecordEffectsTest, PaidFlyingChestTakesItsCostOnlyWhenPaidWithCash) {
    FlyingChestTransaction_v3 paid(std::string("Tower_01"), 100, 600, T0);
    // With an empty purse the cost is still taken in full, 0 - 10 = -10, and a chest paid for this
    // way counts no ad.
    paid.SetCost(10);
    Apply(paid);
    EXPECT_EQ(Currencies().SpaceCash(), -10);  // no floor at 0
    EXPECT_EQ(RewardedAds(), 0);

    FlyingChestTransaction_v4 watchedAfterCost(std::string("Tower_01"), 100, 700, T0);
    watchedAfterCost.SetCost(10);
    // Watching after a cost was set leaves the 10 in the written record, but it is not charged:
    // SpaceCash stays at -10 and one ad is added. The way of settling, not the cost field, decides
    // whether cash is taken.
    watchedAfterCost.SetAdWatched();
    Apply(watchedAfterCost);
    EXPECT_NE(watchedAfterCost.ToJson().find(R"("co":10,"re":1})"), std::string::npos);
    EXPECT_EQ(Currencies().SpaceCash(), -10);
    EXPECT_EQ(RewardedAds(), 1);
    EXPECT_EQ(Currencies().Credits(), 700);

    FlyingChestTransaction_v5 noAds(std::string("Tower_01"), 100, 800, T0);
    // Counts no ad, so the total stays at the 1 from the chest before, while the balance still
    // moves to 800.
    noAds.SetNoAds();
    Apply(noAds);
    EXPECT_EQ(RewardedAds(), 1);
    EXPECT_EQ(Currencies().Credits(), 800);
}

TEST_F(RecordEffectsTest, FirstFlyingChestVersionsAlwaysCountAnAd) {
    // These versions are applied with no settling call at all and each adds one ad. The credits
    // end at 20, the balance of the last record applied, not at 30.
    FlyingChestTransaction v1(std::string("Tower_01"), 0, 10, T0);
    FlyingChestTransaction_v2 v2(std::string("Tower_01"), 0, 20, T0);
    Apply(v1);
    Apply(v2);
    EXPECT_EQ(RewardedAds(), 2);
    EXPECT_EQ(Currencies().Credits(), 20);
}

TEST_F(RecordEffectsTest, MiniGameRoundAddsChipsEvenWhenTheEnergyTimeIsNotLater) {
    Currencies().SetEnergy(2.0f, T0);
    // Half a second after T0, but still within the same second. Energy times are compared in whole
    // seconds, so the 4.0 is refused and 2.0 stays, while the 12 chips are added regardless.
    PlayMiniGameTransaction sameSecond(4.0f, engine::DateTime::Utc(T0.ticks + 5'000'000));
    sameSecond.SetMicroChips(12);
    Apply(sameSecond);
    EXPECT_EQ(Currencies().GetEnergyPrecise(T0), 2.0f);
    EXPECT_EQ(Currencies().MicroChips(), 12);

    // One full second later than the stored time, which is enough for the energy to be replaced.
    // No chips are set, so the count stays at 12.
    PlayMiniGameTransaction later(4.0f, Seconds(1609459201));
    Apply(later);
    EXPECT_EQ(Currencies().GetEnergyPrecise(Seconds(1609459201)), 4.0f);

    // Adds 7 to the 12 chips from before, giving 19, and counts one ad.
    WatchVideoMiniGameTransaction video(7);
    Apply(video);
    EXPECT_EQ(Currencies().MicroChips(), 19);
    EXPECT_EQ(RewardedAds(), 1);
}

TEST_F(RecordEffectsTest, LevelRewardGrantsItemsAndCashButNotOtherCurrencies) {
    struct Case {
        const char* what;
        std::int32_t level;
        RewardEntry reward;
        std::int32_t items;
        std::int32_t cash;
    };
    // Rows fill in both a currency and an item, and the reward type decides which is used. The
    // "credits" row also names the boost, yet grants no item, because its type is Currency.
    const Case cases[] = {
        {"items", 3, {RewardEntry::RewardType::Item, CurrencyTypes::Credits, ItemTypes::Boost_x2_12h, 3}, 3, 0},
        {"cash", 3, {RewardEntry::RewardType::Currency, CurrencyTypes::SpaceCash, ItemTypes::Unknown, 50}, 0, 50},
        {"credits", 3, {RewardEntry::RewardType::Currency, CurrencyTypes::Credits, ItemTypes::Boost_x2_12h, 100}, 0, 0},
        {"chips", 3, {RewardEntry::RewardType::Currency, CurrencyTypes::Microchips, ItemTypes::Unknown, 100}, 0, 0},
        {"below the acknowledged level", 2, {RewardEntry::RewardType::Item, CurrencyTypes::Credits, ItemTypes::Boost_x2_12h, 3}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransactionDB fresh;
        // Starting at 3 shows that the level can only rise: a record for level 2 leaves it at 3,
        // although that record's three boosts are still granted.
        fresh.Statistics().player.SetAcknowledgedLevel(3);
        PlayerLevelUpTransaction record(c.level, T0, c.reward);
        record.Apply(fresh, false);
        EXPECT_EQ(fresh.Statistics().player.AcknowledgedLevel(), 3);
        EXPECT_EQ(fresh.Inventory().items.GetItemCount(ItemTypes::Boost_x2_12h), c.items);
        EXPECT_EQ(fresh.Inventory().currencies.SpaceCash(), c.cash);
        EXPECT_EQ(fresh.Inventory().currencies.MicroChips(), 0);
    }
    // An empty reward does not stop the level from moving up to 4.
    PlayerLevelUpTransaction raise(4, T0, {});
    Apply(raise);
    EXPECT_EQ(db.Statistics().player.AcknowledgedLevel(), 4);
}

TEST_F(RecordEffectsTest, VipDepositsAddUpAndACollectionTakesThemAll) {
    // The two checks are one and two days after T0. Deposits gather per VIP id, 10 + 20 = 30,
    // while the last check is replaced by the newer time. Nothing reaches SpaceCash until a
    // collection.
    DepositDailyVipRewardTransaction first(std::string("vip_1"), Seconds(1609545600), 10);
    DepositDailyVipRewardTransaction second(std::string("vip_1"), Seconds(1609632000), 20);
    Apply(first);
    Apply(second);
    EXPECT_EQ(Currencies().GetDepositAmount("vip_1"), 30);
    EXPECT_EQ(db.Statistics().vip.GetLastDailyRewardCheck("vip_1"), Seconds(1609632000));

    // Moves the 30 from the deposit to SpaceCash. The total is checked too, so that the amount is
    // gone from the sum over all ids and not just from this one.
    WithdrawDailyVipRewardTransaction collect(std::string("vip_1"), 30);
    Apply(collect);
    EXPECT_EQ(Currencies().GetDepositAmount("vip_1"), 0);
    EXPECT_EQ(Currencies().GetTotalDepositAmount(), 0);
    EXPECT_EQ(Currencies().SpaceCash(), 30);

    VipPopupTransaction shown(T0);
    // Showing the popup twice at the same time counts twice; equal times are not merged.
    Apply(shown);
    Apply(shown);
    EXPECT_EQ(db.Statistics().vip.ShowCount(), 2);
    EXPECT_EQ(db.Statistics().vip.LastPopup(), T0);
}

// --- progress and messages -----------------------------------------------------------------

TEST_F(RecordEffectsTest, AchievementTutorialAndSurveyRecords) {
    // a1 is never unlocked by a record of its own, so submitting has to unlock it as well. The
    // reverse does not hold: a2 is unlocked but not submitted.
    MarkAchievementSubmittedTransaction submitted(std::string("a1"));
    UnlockAchievementTransaction unlocked(std::string("a2"));
    Apply(submitted);
    Apply(unlocked);
    EXPECT_TRUE(db.Statistics().achievements.IsAchievementUnlocked("a1"));
    EXPECT_TRUE(db.Statistics().achievements.IsAchievementSubmitted("a1"));
    EXPECT_TRUE(db.Statistics().achievements.IsAchievementUnlocked("a2"));
    EXPECT_FALSE(db.Statistics().achievements.IsAchievementSubmitted("a2"));

    SetTutorialIdTransaction tutorial(std::string("t1"));
    SetSurveyIdTransaction survey(std::string("s1"));
    Apply(tutorial);
    Apply(survey);
    // Taken once both ids are stored, so that repeating the tutorial record must leave the state
    // exactly as it is: an id is held once.
    const std::string once = State();
    Apply(tutorial);
    EXPECT_EQ(State(), once);
    EXPECT_TRUE(db.Statistics().tutorialIds.ContainsId("t1"));
    EXPECT_TRUE(db.Statistics().surveyIds.ContainsId("s1"));

    // A record without an id names nothing.
    SetTutorialIdTransaction none;
    Apply(none);
    EXPECT_EQ(State(), once);
}

TEST_F(RecordEffectsTest, RatingCountsEveryAnswerAndOnlyStarsSetTheFlag) {
    RatingTransaction declined(false, T0);
    Apply(declined);
    EXPECT_EQ(db.Statistics().rating.ShowCount(), 1);
    EXPECT_EQ(db.Statistics().rating.LastPopup(), T0);
    EXPECT_FALSE(db.Statistics().rating.HasRated());
    RatingTransaction rated(true, Seconds(1609459300));
    RatingTransaction declinedAgain(false, Seconds(1609459400));
    // Once set, the flag survives a later refusal, while the count includes refusals: 1 + 1 + 1 =
    // 3.
    Apply(rated);
    Apply(declinedAgain);
    EXPECT_TRUE(db.Statistics().rating.HasRated());
    EXPECT_EQ(db.Statistics().rating.ShowCount(), 3);
}

TEST_F(RecordEffectsTest, AdminMessageWithOnlyAnIdMarksItHandled) {
    // Statistics are left out of this snapshot because the handled id is stored there and must
    // change them.
    const std::string before = HexOf(db.Towers()) + HexOf(db.Inventory());
    // Switched on beforehand to show that a message which says nothing about preview leaves the
    // flag as it was.
    db.Statistics().meta.SetPreviewUser(true);
    AdminMessageTransaction message(std::string("m1"));
    Apply(message);
    EXPECT_TRUE(db.Statistics().messageIds.ContainsId("m1"));
    EXPECT_TRUE(db.Statistics().meta.IsPreviewUser());
    EXPECT_EQ(HexOf(db.Towers()) + HexOf(db.Inventory()), before);
}

TEST_F(RecordEffectsTest, AdminMessageSumsItsGiftsAndGrantsThemOnEveryApply) {
    AdminMessageTransaction message(std::string("m1"));
    // Gifts of one kind are summed while the message is built: 10 + 15 is written as 25, and the
    // two boost gifts, 1 + 2, become a single entry of 3.
    message.AddSpaceCash(10);
    message.AddSpaceCash(15);
    message.AddMicroChip(4);
    message.AddItemReward(ItemTypes::Boost_x2_12h, 1);
    message.AddItemReward(ItemTypes::Boost_x2_12h, 2);
    // An explicit false is written as 2 and turns the flag off, unlike a message that never sets
    // it.
    message.SetPreviewUser(false);
    const std::string json = message.ToJson();
    EXPECT_NE(json.find(R"("sc":25,"mc":4,"en":0.0,"time":0,"ps":2,"ir":[{"it":2,"am":3}]})"), std::string::npos)
        << json;

    db.Statistics().meta.SetPreviewUser(true);
    Apply(message);
    // The stored id does not block a second grant: cash goes 25, 50, chips 4, 8 and boosts 3, 6.
    // Whoever applies messages has to prevent repeats.
    Apply(message);
    EXPECT_EQ(Currencies().SpaceCash(), 50);
    EXPECT_EQ(Currencies().MicroChips(), 8);
    EXPECT_EQ(db.Inventory().items.GetItemCount(ItemTypes::Boost_x2_12h), 6);
    EXPECT_FALSE(db.Statistics().meta.IsPreviewUser());
    AdminMessageTransaction other(std::string("m2"));
    const std::string ids = HexOf(db.Statistics());
    Apply(other);
    EXPECT_NE(HexOf(db.Statistics()), ids);  // a new id is stored, the repeated one was not
}

TEST_F(RecordEffectsTest, AdminMessageEnergyGiftIsSkippedWhenNotLaterButOtherGiftsStay) {
    // Stored 100 s after T0, so the gift stamped T0 is older and its energy is dropped. The check
    // covers energy alone: the 3 SpaceCash of the same message is still granted.
    Currencies().SetEnergy(1.0f, Seconds(1609459300));
    AdminMessageTransaction stale(std::string("m1"));
    stale.SetEnergy(5.0f, T0);
    stale.AddSpaceCash(3);
    Apply(stale);
    EXPECT_EQ(Currencies().GetEnergyPrecise(Seconds(1609459300)), 1.0f);
    EXPECT_EQ(Currencies().SpaceCash(), 3);

    AdminMessageTransaction fresh(std::string("m2"));
    // 100 s after the stored time, so this gift replaces the energy with 5.0.
    fresh.SetEnergy(5.0f, Seconds(1609459400));
    Apply(fresh);
    EXPECT_EQ(Currencies().GetEnergyPrecise(Seconds(1609459400)), 5.0f);
}

// --- floors and ships ----------------------------------------------------------------------

TEST_F(RecordEffectsTest, UpgradeOfAnUnknownTowerCreatesItWithTheFloorUnclaimed) {
    UpgradeFloorTransaction_v2 upgrade(std::string("Tower_05"), 4, 7);
    // 750 is the new balance, not a difference: from 0 credits, taking 250 could never lead there.
    upgrade.SetCost(250, 750, T0);
    Apply(upgrade);
    EXPECT_EQ(Floor("Tower_05", 4).Level(), 7);
    // Setting a level does not claim the floor, even on a tower the record has just created.
    EXPECT_FALSE(Floor("Tower_05", 4).IsClaimed());
    EXPECT_EQ(Currencies().Credits(), 750);
    EXPECT_EQ(Currencies().CreditsTimestamp(), T0);
}

TEST_F(RecordEffectsTest, ClaimsAndTowerUnlock) {
    // This first claim carries no cost, so the 99 credits must survive it.
    Currencies().SetCredits(99, Seconds(5));
    // Research done before the claim is kept by this version at 2, whereas the paid version below
    // leaves its floor at 10.
    Floor("Tower_01", 3).SetResearchLevel(2);
    ClaimFloorTransaction claim(std::string("Tower_01"), 3);
    Apply(claim);
    EXPECT_TRUE(Floor("Tower_01", 3).IsClaimed());
    EXPECT_EQ(Floor("Tower_01", 3).Level(), 1);
    EXPECT_EQ(Floor("Tower_01", 3).ResearchLevel(), 2);
    EXPECT_EQ(Currencies().Credits(), 99);

    ClaimFloorTransaction_v3 paid(std::string("Tower_01"), 4);
    paid.SetCost(1000, 24.5, T0);
    Apply(paid);
    EXPECT_TRUE(Floor("Tower_01", 4).IsClaimed());
    EXPECT_EQ(Floor("Tower_01", 4).ResearchLevel(), 10);
    EXPECT_EQ(Currencies().Credits(), 24.5);

    // Unlocking a tower also claims its floor 1, at level 1 and research 10, and creates no floor
    // above it.
    ClaimTowerTransaction unlock(std::string("Tower_02"));
    unlock.SetCost(5000, 0.5, T0);
    Apply(unlock);
    EXPECT_TRUE(Floor("Tower_02", 1).IsClaimed());
    EXPECT_EQ(Floor("Tower_02", 1).Level(), 1);
    EXPECT_EQ(Floor("Tower_02", 1).ResearchLevel(), 10);
    EXPECT_EQ(db.Towers().GetTower("Tower_02").GetHighestFloorId(), 1);
    EXPECT_EQ(Currencies().Credits(), 0.5);
}

TEST_F(RecordEffectsTest, FloorRecordsAppliedTwiceLeaveTheSameState) {
    UpgradeFloorTransaction upgrade(std::string("Tower_01"), 2, 5);
    upgrade.SetCost(1, 2, T0);
    ResearchFloorTransaction_v2 research(std::string("Tower_01"), 2, 4);
    research.SetCost(1, 3, T0);
    ClaimFloorTransaction_v2 claim(std::string("Tower_01"), 2);
    ClaimFloorTransaction_v3 paidClaim(std::string("Tower_01"), 3);
    paidClaim.SetCost(1, 4, T0);
    ClaimTowerTransaction unlock(std::string("Tower_02"));
    unlock.SetCost(1, 5, T0);
    // Both ship records buy ship 1 on floor 2 and each runs twice, yet the floor lists it once: a
    // ship already owned is not added again.
    BuyShipTransaction ship(std::string("Tower_01"), 2, 1);
    ship.SetCost(1, 6, T0);
    BuyShipTransaction_v2 ship2(std::string("Tower_01"), 2, 1);
    ship2.SetCost(1, 7, T0);
    // The records run on one shared database, so each starts from what the earlier ones left. The
    // snapshot after the first pass is what the second must reproduce. Balances run from 2 to 7,
    // so the final 7 comes from the last record.
    for (ITransaction* record : std::initializer_list<ITransaction*>{&upgrade, &research, &claim, &paidClaim, &unlock,
                                                                     &ship, &ship2}) {
        SCOPED_TRACE(std::string(record->TypeName()));
        Apply(*record);
        const std::string once = State();
        Apply(*record);
        EXPECT_EQ(State(), once);
    }
    EXPECT_EQ(Floor("Tower_01", 2).BoughtShips(), std::vector<std::int32_t>{1});
    // The claim of floor 2 ran after its research and left the 4 in place.
    EXPECT_EQ(Floor("Tower_01", 2).ResearchLevel(), 4);
    EXPECT_EQ(Currencies().Credits(), 7);
}

// --- tower visits --------------------------------------------------------------------------

TEST_F(RecordEffectsTest, EnterWithoutDoublingSetsTheBalanceAndClearsTheFlagOnly) {
    // Sets the flag that a leave record would set, so there is something to clear on entering.
    db.Towers().GetTower("Tower_01").SuspendState().SetPendingIdleReward();
    Currencies().AddSpaceCash(5);
    EnterTowerTransaction_v6 enter(std::string("Tower_01"), 2000, T0);
    // No reward for one hour away: 36'000'000'000 ticks are 3600 s.
    enter.SetOfflineData(0, engine::TimeSpan{36'000'000'000});
    Apply(enter);
    EXPECT_FALSE(db.Towers().GetTower("Tower_01").SuspendState().PendingIdleReward());
    EXPECT_EQ(Currencies().Credits(), 2000);
    EXPECT_EQ(Currencies().SpaceCash(), 5);
    EXPECT_EQ(RewardedAds(), 0);
}

TEST_F(RecordEffectsTest, EnterPaidWithCashTakesExactlyTheCostWithoutAFloor) {
    EnterTowerTransaction_v6 enter(std::string("Tower_01"), 2000, T0);
    // Nothing is held at this point, so taking the full 30 ends at -30.
    enter.SetCost(30);
    Apply(enter);
    EXPECT_EQ(Currencies().SpaceCash(), -30);
    EXPECT_EQ(RewardedAds(), 0);
}

TEST_F(RecordEffectsTest, EnterRecordsCountTheAdByVersion) {
    EnterTowerTransaction v1(std::string("Tower_01"), 1, T0);
    // The same arguments go to all three versions. Version 1 adds no ad for them, while versions 2
    // and 3 add one each, so old records keep their own counting.
    v1.SetOfflineData(10, {}, true);
    Apply(v1);
    EXPECT_EQ(RewardedAds(), 0);
    EnterTowerTransaction_v2 v2(std::string("Tower_01"), 2, T0);
    v2.SetOfflineData(10, {}, true);
    EnterTowerTransaction_v3 v3(std::string("Tower_01"), 3, T0);
    v3.SetOfflineData(10, {}, true);
    Apply(v2);
    Apply(v3);
    EXPECT_EQ(RewardedAds(), 2);
    EXPECT_EQ(Currencies().Credits(), 3);
}

TEST_F(RecordEffectsTest, OnlyTheNewestEnterVersionClearsTheCostWhenWatched) {
    EnterTowerTransaction_v4 v4(std::string("Tower_01"), 1, T0);
    v4.SetCost(30);
    v4.SetAdWatched();
    EnterTowerTransaction_v5 v5(std::string("Tower_01"), 1, T0);
    v5.SetCost(30);
    v5.SetVip();
    EnterTowerTransaction_v6 v6(std::string("Tower_01"), 1, T0);
    // The version 6 setter for a watched ad resets the cost to 0, so its text differs from
    // versions 4 and 5, which keep 30. On apply none of the three charges cash, and the two
    // watched ones count an ad while the VIP one does not.
    v6.SetCost(30);
    v6.SetAdWatched();
    EXPECT_NE(v4.ToJson().find(R"("co":30,)"), std::string::npos);
    EXPECT_NE(v5.ToJson().find(R"("co":30,)"), std::string::npos);
    EXPECT_NE(v6.ToJson().find(R"("co":0,)"), std::string::npos);
    Apply(v4);
    Apply(v5);
    Apply(v6);
    EXPECT_EQ(Currencies().SpaceCash(), 0);
    EXPECT_EQ(RewardedAds(), 2);
}

TEST_F(RecordEffectsTest, EnterOfAnUnknownTowerCreatesItWithTheFlagClear) {
    EnterTowerTransaction_v6 enter(std::string("Tower_07"), 1, T0);
    Apply(enter);
    // The id list is read before GetTower, which would create the tower itself and hide whether
    // the record had done so.
    EXPECT_EQ(db.Towers().GetTowerIds(), std::vector<std::string>{"Tower_07"});
    EXPECT_FALSE(db.Towers().GetTower("Tower_07").SuspendState().PendingIdleReward());
}

TEST_F(RecordEffectsTest, LeaveRecordsReplaceTheProgressAndMoveTheTimeByVersion) {
    // 300 s and 301 s after T0. The first is the time already stored, and the second is just late
    // enough to replace it.
    const engine::DateTime later = Seconds(1609459500);
    const engine::DateTime evenLater = Seconds(1609459501);
    ShipProgressByFloor progress;
    progress.InsertOrReplace(1, {0.25f, 0.5f});
    progress.InsertOrReplace(3, {});

    struct Case {
        std::function<std::unique_ptr<ITransaction>()> make;
        engine::DateTime expectedTime;
    };
    // Version 1 writes its time even when that moves the stored one back to T0. Versions 2 and 3
    // keep the later of the two.
    const Case cases[] = {
        {[&] { return std::make_unique<LeaveTowerTransaction>(std::string("Tower_01"), T0, progress); }, T0},
        {[&] { return std::make_unique<LeaveTowerTransaction_v2>(std::string("Tower_01"), T0, progress); }, later},
        {[&] { return std::make_unique<LeaveTowerTransaction_v3>(std::string("Tower_01"), T0, progress); }, later},
        // A later second moves the stored time.
        {[&] { return std::make_unique<LeaveTowerTransaction_v3>(std::string("Tower_01"), evenLater, progress); },
         evenLater},
    };
    for (const Case& c : cases) {
        TransactionDB fresh;
        // The reference is taken before the record is applied and read afterwards, so it relies on
        // the tower being changed in place.
        TowersTowerSuspendState& state = fresh.Towers().GetTower("Tower_01").SuspendState();
        state.SetLeaveTime(later);
        // Floor 2 is missing from the new progress and has to disappear: the record replaces the
        // whole set of floors and does not merge into it.
        state.GetFloor(2).SetProgress({0.9f});
        auto record = c.make();
        SCOPED_TRACE(std::string(record->TypeName()));
        record->Apply(fresh, false);
        EXPECT_EQ(state.LeaveTime(), c.expectedTime);
        EXPECT_TRUE(state.PendingIdleReward());
        EXPECT_EQ(state.GetFloor(1).GetProgress(), (std::vector<float>{0.25f, 0.5f}));
        EXPECT_TRUE(state.GetFloor(3).GetProgress().empty());
        // Floor 2 was removed; asking for it again creates it empty.
        EXPECT_TRUE(state.GetFloor(2).GetProgress().empty());
    }

    db.Towers().GetTower("Tower_01").SuspendState().GetFloor(2).SetProgress({0.9f});
    LeaveTowerTransaction_v3 empty(std::string("Tower_01"), later, {});
    Apply(empty);
    // Lengths are compared, not contents, because the record also sets the leave time and the
    // reward flag, which differ from a default state. Equal length shows that floor 2 left no
    // entry behind when the new progress is empty.
    EXPECT_EQ(HexOf(db.Towers().GetTower("Tower_01").SuspendState()).size(),
              HexOf(TowersTowerSuspendState()).size());
}

}  // namespace
