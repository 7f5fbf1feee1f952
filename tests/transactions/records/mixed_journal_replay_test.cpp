/*
 * Writes a journal file directly and checks that a database manager started on it replays old and
 * current record versions into one known state. MixedJournal builds the records in chain order;
 * the test numbers them, links their sequence tokens and hands them to the writer without applying
 * anything itself. The manager then reads the file from the same scratch folder, and its LIVE
 * database is compared with values worked out by hand. Credits travel as the balance after a step
 * and SpaceCash as a change, so the last balance wins for the former and the sum counts for the
 * latter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/files/disk_file_system.h"
#include "statedb/partition_test_support.h"
#include "statedb/statedb_fixtures.h"
#include "statedb/transaction_db.h"
#include "statedb/transaction_manager.h"
#include "statedb/transaction_writer.h"
#include "transactions/records/admin_message_transaction.h"
#include "transactions/records/catalogue_test_support.h"
#include "transactions/records/enter_tower_records.h"
#include "transactions/records/first_start_records.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/flying_chest_records.h"
#include "transactions/records/identity_records.h"
#include "transactions/records/leave_tower_records.h"
#include "transactions/records/level_and_vip_records.h"
#include "transactions/records/session_records.h"

namespace {

const engine::DateTime T0 = Seconds(1609459200);
engine::DateTime At(std::int64_t secondsAfter) { return Seconds(1609459200 + secondsAfter); }

ShipProgressByFloor Progress(float firstShip) {
    ShipProgressByFloor progress;
    progress.InsertOrReplace(1, {firstShip});
    return progress;
}

// A journal as an old install wrote it and the current build went on writing it: records of the
// first versions, then of the current ones, in one gap-free chain.
std::vector<std::unique_ptr<TransactionV1>> MixedJournal() {
    // The position in this vector becomes the record's database version, so inserting or moving an
    // entry renumbers what follows and can change the expected balances.
    std::vector<std::unique_ptr<TransactionV1>> records;
    auto init = std::make_unique<InitGameTransaction>();
    init->SetInstallVersion(std::string("0.9"));
    records.push_back(std::move(init));
    records.push_back(std::make_unique<SessionStartTransaction>(T0));
    auto upgrade = std::make_unique<UpgradeFloorTransaction>(std::string("Tower_01"), 1, 2);
    // SetCost takes the price and the balance left after paying it, so credits stand at 900 from
    // here.
    upgrade->SetCost(100, 900, At(10));
    records.push_back(std::move(upgrade));
    records.push_back(std::make_unique<LeaveTowerTransaction>(std::string("Tower_01"), At(100), Progress(0.5f)));
    // The idle reward of 600 lifts the credits from 900 to 1500. The last argument of
    // SetOfflineData marks it as doubled by a video.
    auto enter = std::make_unique<EnterTowerTransaction_v2>(std::string("Tower_01"), 1500, At(200));
    enter->SetOfflineData(600, engine::TimeSpan{1000 * engine::TicksPerSecond}, true);
    records.push_back(std::move(enter));
    // Adds 100 credits, 1500 to 1600, while the cost set next is 10 SpaceCash.
    auto chest = std::make_unique<FlyingChestTransaction_v3>(std::string("Tower_01"), 100, 1600, At(210));
    chest->SetCost(10);
    records.push_back(std::move(chest));
    // The play time is 120.5 seconds. With the 60 seconds of the second session the test expects
    // exactly 180, so the half second is not counted.
    records.push_back(std::make_unique<SessionEndTransaction>(At(220), engine::TimeSpan{1205'000'000}, 1600));

    records.push_back(std::make_unique<ZorvekIdTransaction>(std::string("ZV_abc")));
    records.push_back(std::make_unique<SessionStartTransaction_v2>(At(1000)));
    auto upgrade2 = std::make_unique<UpgradeFloorTransaction_v2>(std::string("Tower_01"), 1, 3);
    // 1600 less 200 leaves 1400.
    upgrade2->SetCost(200, 1400, At(1010));
    records.push_back(std::move(upgrade2));
    // Earlier than the stored leave time: the time stays, the progress is replaced.
    records.push_back(std::make_unique<LeaveTowerTransaction_v3>(std::string("Tower_01"), At(50), Progress(0.75f)));
    auto enter2 = std::make_unique<EnterTowerTransaction_v6>(std::string("Tower_01"), 3000, At(1100));
    // Paid in SpaceCash, so the credits stay at the 3000 given to the constructor.
    enter2->SetCost(5);
    records.push_back(std::move(enter2));
    auto chest2 = std::make_unique<FlyingChestTransaction_v6>(std::string("Tower_01"));
    // This chest pays 20 SpaceCash instead of credits, so the credit balance is untouched.
    chest2->SetCashReward(20, At(1110));
    chest2->SetAdWatched();
    records.push_back(std::move(chest2));
    auto message = std::make_unique<AdminMessageTransaction>(std::string("m1"));
    message->AddSpaceCash(7);
    // One item here and two from the level reward below make the expected 3.
    message->AddItemReward(ItemTypes::Boost_x2_12h, 1);
    records.push_back(std::move(message));
    records.push_back(std::make_unique<PlayerLevelUpTransaction>(
        2, At(1120), RewardEntry{RewardEntry::RewardType::Item, CurrencyTypes::Credits, ItemTypes::Boost_x2_12h, 2}));
    records.push_back(std::make_unique<SessionEndTransaction_v2>(At(1130), engine::TimeSpan{60 * engine::TicksPerSecond}, 3000));
    // Carries no cost, so the credits are still 3000 when floor 3 is claimed for 500.
    records.push_back(std::make_unique<ClaimFloorTransaction>(std::string("Tower_01"), 2));
    auto claim = std::make_unique<ClaimFloorTransaction_v3>(std::string("Tower_01"), 3);
    claim->SetCost(500, 2500, At(1140));
    records.push_back(std::move(claim));
    auto ship = std::make_unique<BuyShipTransaction>(std::string("Tower_01"), 1, 1);
    // The last record to set credits: 2500 less 100 gives the 2400 at At(1150) that the test looks
    // for.
    ship->SetCost(100, 2400, At(1150));
    records.push_back(std::move(ship));
    return records;
}

class MixedJournalReplayTest : public ::testing::Test, public CatalogueTest {
protected:
    // Points the shared file system at this test's scratch folder, then drops manager instances
    // left from before, so that none carries over its state.
    MixedJournalReplayTest() {
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(env.Folder().Path()));
        TransactionManager::ResetInstances();
    }
    // The instances go first, while their file system is still set. The scratch folder belongs to
    // a member, so it outlives this body.
    ~MixedJournalReplayTest() override {
        TransactionManager::ResetInstances();
        engine::SetFiles(nullptr);
    }

    PartitionTestEnvironment env;
    FrameDriver frames;
};

TEST_F(MixedJournalReplayTest, OldAndNewVersionsReplayFromAFreshDatabaseToTheKnownState) {
    auto records = MixedJournal();
    NullableString token;  // V1 records neither carry nor change it
    {
        // The file name has to fit the "v2" given to the manager below, or the manager would not
        // find these records. The scope ends the writer before the manager opens the file.
        TransactionWriter writer("v2_transactions.dat");
        for (std::size_t version = 0; version < records.size(); ++version) {
            TransactionV1& record = *records[version];
            // A record carries the version it applies to: the first has 0, and after the last one
            // LIVE stands at records.size().
            record.SetDBVersion(version);
            // The previous token is set before the next one is asked for, so a record that
            // supports tokens links to the last one that did, even with V1 records in between.
            record.SetPreviousToken(token);
            if (record.SupportsSequenceToken()) token = record.NextSequenceToken();
            ASSERT_TRUE(writer.WriteTransaction(record)) << record.TypeName();
        }
    }

    TransactionDBManagerBase<TransactionDB> manager(std::string("v2"));
    // Fatal, as LiveDB is dereferenced right after.
    ASSERT_TRUE(frames.RunToEnd(manager.Initialize()));
    ASSERT_TRUE(manager.IsReady());
    TransactionDB& live = *manager.LiveDB();
    EXPECT_EQ(live.LatestTransaction(), records.size());
    ASSERT_TRUE(token.has_value());
    // Holds only if replay followed the token chain to the last record that carries one.
    EXPECT_EQ(live.SequenceToken(), token);

    const InventoryCurrencies& currencies = live.Inventory().currencies;
    EXPECT_EQ(currencies.Credits(), 2400);
    EXPECT_EQ(currencies.CreditsTimestamp(), At(1150));
    // Chest cost, tower visit cost, cash chest and message add up to 12.
    EXPECT_EQ(currencies.SpaceCash(), -10 - 5 + 20 + 7);
    EXPECT_EQ(live.Inventory().items.GetItemCount(ItemTypes::Boost_x2_12h), 3);

    const Statistics& stats = live.Statistics();
    EXPECT_EQ(stats.meta.InstallVersion(), "0.9");
    EXPECT_EQ(stats.meta.ZVID(), "ZV_abc");
    EXPECT_EQ(stats.sessions.Count(), 2);
    EXPECT_EQ(stats.sessions.SessionStart(), At(1000));
    EXPECT_EQ(stats.sessions.PlayTime().ticks, 180 * engine::TicksPerSecond);
    EXPECT_EQ(stats.ads.RewardedAds(), 2);  // the doubled idle reward and the video chest
    EXPECT_TRUE(stats.messageIds.ContainsId("m1"));
    EXPECT_EQ(stats.player.AcknowledgedLevel(), 2);

    TowersTower& tower = live.Towers().GetTower("Tower_01");
    EXPECT_EQ(tower.GetFloor(1).Level(), 3);
    EXPECT_TRUE(tower.GetFloor(1).IsClaimed());
    EXPECT_EQ(tower.GetFloor(1).BoughtShips(), std::vector<std::int32_t>{1});
    EXPECT_TRUE(tower.GetFloor(2).IsClaimed());
    EXPECT_EQ(tower.GetFloor(2).Level(), 1);
    EXPECT_EQ(tower.GetFloor(3).ResearchLevel(), 10);
    EXPECT_EQ(tower.SuspendState().LeaveTime(), At(100));
    // The last enter follows the last leave in the journal, so no idle reward is left waiting.
    EXPECT_FALSE(tower.SuspendState().PendingIdleReward());
    EXPECT_EQ(tower.SuspendState().GetFloor(1).GetProgress(), std::vector<float>{0.75f});
    // No record names another tower, so replay must not have created one.
    EXPECT_EQ(live.Towers().GetTowerIds(), std::vector<std::string>{"Tower_01"});
}

}  // namespace
