/*
 * Gives the partition readers blobs that they cannot fully read and checks what is left behind.
 * Two outcomes are kept apart: an unknown version is logged and skipped without failing the
 * stream, while a cut blob, an impossible count or a repeated or null key fails the read. A whole
 * partition has to keep its earlier content through a failed read. Contents are compared through
 * HexOf, so one comparison covers the fields that a blob stores.
 */
#include <gtest/gtest.h>

#include <functional>

#include "statedb/partition_test_support.h"
#include "statedb/partitions/inventory.h"
#include "statedb/partitions/statistics.h"
#include "statedb/partitions/tower_data_entry.h"
#include "statedb/partitions/towers.h"
#include "support/recording_log.h"

namespace {

// Reads a blob whose version is 99 into a fresh record of the type and answers the log lines.
template <class Record>
std::function<std::vector<std::string>()> UnknownVersionOf() {
    // The lambda fixes the record type here, so the table below can hold readers for many types
    // under one function type. The read happens when the entry is called.
    return [] {
        // Made inside the call, so it holds the lines of this one read.
        RecordingLog log;
        Record record;
        const std::string before = HexOf(record);
        // 63 is 99 in hex, stored little-endian. The four bytes behind it are there to be left
        // unread, so the position has to stay at 4.
        MemoryStream stream(FromHex("63000000 0badf00d"));
        DataStream data(stream);
        record.Deserialize(data);
        // An unknown version is no stream failure, so an enclosing record can go on with its next
        // part.
        EXPECT_FALSE(data.Failed());
        EXPECT_EQ(stream.Position(), 4u) << "read past the version";
        EXPECT_EQ(HexOf(record), before) << "changed by a blob it could not read";
        return log.Texts();
    };
}

// Records without a blob writer of their own are checked through their reader only.
template <class Record>
std::function<std::vector<std::string>()> UnknownVersionReadOnly() {
    return [] {
        RecordingLog log;
        Record record;
        ReadBlob(record, FromHex("63000000"));
        return log.Texts();
    };
}

TEST(PartitionBlobs, UnknownVersionsLogTheRecordsOwnLineAndReadNothingMore) {
    struct Case {
        std::function<std::vector<std::string>()> read;
        std::string message;
    };
    // The texts are compared letter for letter, and their wording differs from record to record.
    const Case cases[] = {
        {UnknownVersionOf<Statistics>(), "Unknown Statistics data blob version in: 99"},
        {UnknownVersionOf<StatisticsMeta>(), "Unknown Statistics/Meta data blob version: 99"},
        {UnknownVersionOf<StatisticsSessions>(), "Unknown Statistics/Sessions data blob version: 99"},
        {UnknownVersionOf<StatisticsAds>(), "Unknown Statistics/Ads data blob version: 99"},
        {UnknownVersionOf<StatisticsAchievements>(), "Unknown Statistics/Achievements data blob version: 99"},
        {UnknownVersionOf<StatisticsAchievementEntry>(), "Unknown Statistics/AchievementsEntry data blob version: 99"},
        {UnknownVersionOf<StatisticsRating>(), "Unknown Statistics/Rating data blob version: 99"},
        {UnknownVersionOf<StatisticsPlayer>(), "Unknown Statistics/Player data blob version: 99"},
        {UnknownVersionOf<StatisticsTutorialIds>(), "Unknown Statistics/TutorialIds data blob version: 99"},
        {UnknownVersionOf<StatisticsMessageIds>(), "Unknown Statistics/MessageIds data blob version: 99"},
        {UnknownVersionOf<StatisticsSurveyIds>(), "Unknown Statistics/SurveyIds data blob version: 99"},
        {UnknownVersionOf<StatisticsVip>(), "Unknown Statistics/Vip data blob version: 99"},
        {UnknownVersionOf<StatisticsFlyingChest>(), "Unknown Statistics/FlyingChest data blob version: 99"},
        {UnknownVersionOf<Towers>(), "Unknown Tower data blob version: 99"},
        {UnknownVersionOf<TowersTower>(), "Unknown Towers/Tower data blob version: 99"},
        {UnknownVersionOf<TowersTowerFloor>(), "Unknown Towers/Tower/Floor data blob version: 99"},
        {UnknownVersionOf<TowersTowerSuspendState>(), "Unknown Towers/Tower/SuspendState data blob version: 99"},
        {UnknownVersionOf<TowersTowerFloorSuspendState>(), "Unknown Towers/Tower/FloorSuspendState data blob version: 99"},
        {UnknownVersionOf<TowersBoosts>(), "Unknown Tower/Boosts data blob version: 99"},
        {UnknownVersionOf<TowersTowerBoosts>(), "Unknown Towers/Tower/Boosts data blob version: 99"},
        {UnknownVersionOf<TowersBoostsEntry>(), "Unknown Towers/BoostsEntry data blob version: 99"},
        {UnknownVersionOf<TowersTowerCrew>(), "Unknown Towers/Tower/Crew data blob version: 99"},
        {UnknownVersionOf<TowersTowerCrewMember>(), "Unknown Towers/Tower/CrewMember data blob version: 99"},
        {UnknownVersionOf<TowersTowerCrewMemberPerk>(), "Unknown Towers/Tower/CrrewMember/Perk data blob version: 99"},
        {UnknownVersionOf<Inventory>(), "Unknown Inventory data blob version: 99"},
        {UnknownVersionOf<InventoryCurrencies>(), "Unknown Inventory/Currencies data blob version: 99"},
        {UnknownVersionOf<InventoryItems>(), "Unknown Inventory/Itenms data blob version: 99"},
        {UnknownVersionOf<InventoryPremiumPurchases>(), "Unknown Inventory/PremiumPurchases data blob version: 99"},
        {UnknownVersionOf<PremiumPurchaseEntry>(), "Unknown Inventory/PremiumPurchases/Entry data blob version: 99"},
        {UnknownVersionOf<PremiumSubscriptionEntry>(),
         "Unknown Inventory/PremiumPurchases/Subscriptionentry data blob version: 99"},
        {UnknownVersionOf<TowerDataEntry>(), "Unknown data blob version: 99"},
    };
    for (const auto& c : cases) {
        const auto lines = c.read();
        // Ends the test before lines[0] is touched when nothing was logged. A second line would
        // point to a reader that went on past the version.
        ASSERT_EQ(lines.size(), 1u) << c.message;
        EXPECT_EQ(lines[0], "[ERR] [Transaction-DB] " + c.message);
    }
}

TEST(PartitionBlobs, AnUnknownPartInsideGoesOnAtTheStreamPosition) {
    // Statistics v3 whose sessions part has version 9: the error is logged, and ads is read from
    // the bytes right after that version int.
    Statistics s;
    RecordingLog log;
    // Behind the 9, ads finds 1 as its version and 5 as its count. The bytes end there and the
    // read still succeeds, so a version 3 blob asks for nothing after ads.
    ASSERT_TRUE(ReadBlob(s, FromHex("03000000 01000000 000000 09000000 01000000 05000000")));
    EXPECT_TRUE(log.Contains("Unknown Statistics/Sessions data blob version: 9"));
    EXPECT_EQ(s.ads.RewardedAds(), 5);
    // The sessions part took nothing but its version, so the count keeps its default.
    EXPECT_EQ(s.sessions.Count(), 0);
}

// Reads each shorter beginning of the source's blob into one and the same target, then the whole
// blob. The target comes in by value, so the caller's object is not touched. It has to differ from
// the source, or a partial fill would not show.
template <class Partition>
void ExpectEveryCutFailsAndKeepsThePartition(const Partition& source, Partition target) {
    const auto bytes = BlobOf(source);
    const std::string before = HexOf(target);
    // Runs from 0 to one byte short of the whole. Each of these has to fail, so a blob has no
    // ending that may be left off.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const bool read = ReadBlob(target, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)});
        EXPECT_FALSE(read) << "cut at " << length;
        // ASSERT stops at the first change, which the later cuts would otherwise report again and
        // again.
        ASSERT_EQ(HexOf(target), before) << "cut at " << length;
    }
    // The target has been through the failed reads by now, so anything they left in it would show
    // up here.
    EXPECT_TRUE(ReadBlob(target, bytes));
    EXPECT_EQ(HexOf(target), HexOf(source));
}

TEST(PartitionBlobs, TruncatedBlobsFailWithoutHalfFillingThePartition) {
    Towers towers;
    // The nested lists get entries, so that the cuts also fall inside strings and inner records
    // and not just between the parts.
    auto& tower = towers.GetTower("T");
    tower.GetFloor(2).AssignCrewMember(1, 1, "m");
    tower.GetFloor(2).MarkShipBought(1);
    tower.SuspendState().GetFloor(2).SetProgress({0.25f});
    const PerkPair perks[] = {{CrewMemberPerkTypes::Duration, -0.1f}};
    tower.Crew().SetCrewMember("m", "n", "c", 2, 3.0, perks);
    towers.GlobalBoosts().AddBoost(GlobalBoostTypes::Boost_x2_Ad, Seconds(1), {10'000'000});
    // Holds tower "old" and no "T", so content from either side can be told apart.
    Towers kept;
    kept.GetTower("old").GetFloor(1).SetLevel(3);
    ExpectEveryCutFailsAndKeepsThePartition(towers, kept);

    Statistics statistics;
    statistics.achievements.MarkAchievementUnlocked("a");
    statistics.surveyIds.SetId("s");
    statistics.vip.SetLastDailyRewardCheck("v", Seconds(4));
    Statistics keptStatistics;
    // One counted session sets this target apart from the source, whose count is 0.
    keptStatistics.sessions.IncCount();
    ExpectEveryCutFailsAndKeepsThePartition(statistics, keptStatistics);

    Inventory inventory;
    inventory.currencies.DepositDailyReward("d", 1);
    inventory.premiumPurchases.AddConsumable(std::string("p"), std::string("t"), Seconds(1));
    inventory.premiumPurchases.UpdateSubscription(std::string("s"), std::string("u"), Seconds(1), Seconds(2), Seconds(3), true);
    inventory.items.AddItem(ItemTypes::Credits_1h, 1);
    Inventory keptInventory;
    keptInventory.currencies.AddSpaceCash(77);
    ExpectEveryCutFailsAndKeepsThePartition(inventory, keptInventory);
}

TEST(PartitionBlobs, HostileCountsAndRepeatedKeysFailTheRead) {
    // As little-endian int32, ffffff7f is 2147483647 and ffffffff is -1; a count has to be checked
    // against what the blob can hold, and a negative one is not an empty list. In the tower
    // entries 01 01000000 41 is the string "A": present, length 1, one letter. A single 00 in that
    // place is a null id. The last text claims 2147483647 letters and has one.
    const char* const bad[] = {
        "03000000 00 01000000 00000000 ffffff7f",          // Towers: 2^31-1 towers in a few bytes
        "03000000 00 01000000 00000000 ffffffff",          // Towers: negative tower count
        "03000000 00 01000000 00000000 02000000"           // Towers: tower "A" twice
        "  03000000 01 01000000 41 01000000 00 00000000 00000000 00000000 01000000 00000000 01000000 00000000"
        "  03000000 01 01000000 41 01000000 00 00000000 00000000 00000000 01000000 00000000 01000000 00000000",
        "03000000 00 01000000 00000000 01000000"           // Towers: a tower with a null id
        "  03000000 00 01000000 00 00000000 00000000 00000000 01000000 00000000 01000000 00000000",
        "03000000 00 01000000 00000000 01000000"           // Towers: a string length past the end
        "  03000000 01 ffffff7f 41",
    };
    for (const char* hex : bad) {
        Towers towers;
        // With a tower already there, a partition emptied by the failed read would be noticed.
        towers.GetTower("kept");
        EXPECT_FALSE(ReadBlob(towers, FromHex(hex))) << hex;
        EXPECT_EQ(towers.GetTowerIds(), std::vector<std::string>{"kept"}) << hex;
    }

    InventoryItems items;
    // Two entries that both have the key 1, with the amounts 1 and 2. Neither of them wins; the
    // read fails.
    EXPECT_FALSE(ReadBlob(items, FromHex("01000000 02000000 01000000 01000000 01000000 02000000")));
    StatisticsVip vip;
    // One reward check whose id is null, the 00 after the count.
    EXPECT_FALSE(ReadBlob(vip, FromHex("01000000 01000000 00 0000000000000000 00000000 00000000")));
}

}  // namespace
