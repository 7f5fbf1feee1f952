/*
 * Pins down how Statistics and its sections are stored as binary blobs and JSON, and the rules
 * their setters keep. One populated object is compared with a hand-derived blob; further tests
 * feed in older layouts, repeated JSON entries and times finer than a second. The older-layout
 * tests rely on fields absent from the input keeping the value they had before the read. The level
 * test installs a static lookup, which has to be cleared again before its local bus goes away.
 */
#include "statedb/partitions/statistics.h"

#include <gtest/gtest.h>

#include "foundation/bus_messages.h"
#include "foundation/event_bus.h"
#include "statedb/partition_test_support.h"
#include "transactions/json_fields.h"

namespace {

// Must stay in step with the hex text below: a changed value here changes the expected bytes. Ads,
// rating, messageIds and surveyIds are left alone on purpose of coverage, so the blob also shows
// how untouched sections are written.
Statistics PopulatedStatistics() {
    Statistics s;
    s.SetSequenceToken(std::string("t"));
    s.meta.SetInstallVersion(std::string("1.0"));
    s.meta.SetPlatform(std::string("L"));
    s.meta.SetPreviewUser(true);
    s.meta.SetFirstStart(Seconds(100));
    s.sessions.IncCount();
    s.sessions.IncCount();
    s.achievements.MarkAchievementUnlocked("a");
    s.player.SetAcknowledgedLevel(3);
    s.tutorialIds.SetId("x");
    s.vip.SetLastDailyRewardCheck("vip", Seconds(10));
    s.flyingChest.SetLastCashReward(Seconds(7));
    return s;
}

// Derived by hand from the Statistics blob tables for PopulatedStatistics().
const char* const PopulatedStatisticsHex =
    "0c000000 01 01000000 74"                                   // v12, token "t"
    "05000000 01 03000000 312e30 00 01 01000000 4c 00 00 00"    // meta: "1.0", null, "L", 3 nulls
    "01 64000000"                                               //   preview flag, firstStart 100
    "01000000 02000000 00000000 00000000"                       // sessions: count 2
    "01000000 00000000"                                         // ads
    "01000000 01000000 01000000 01 01000000 61 01 00"           // achievements: "a" unlocked
    "01000000 00000000 00000000 00"                             // rating
    "01000000 03000000"                                         // player: ackLevel 3
    "01000000 01000000 01 01000000 78"                          // tutorialIds: "x"
    "01000000 00000000"                                         // messageIds
    "01000000 00000000"                                         // surveyIds
    "01000000 01000000 01 03000000 766970 0061abfdf57f9f08"     // vip: "vip" at the ticks of 10 s
    "00000000 00000000"                                         //   lastPopup, showCount
    "01000000 07000000";                                        // flyingChest: 7

TEST(Statistics, PopulatedPartitionWritesTheGoldenBlobAndReadsItBack) {
    const Statistics s = PopulatedStatistics();
    // The expected text goes through FromHex and ToHex to drop its grouping blanks, since HexOf
    // writes none. Integers are little-endian, so version 12 appears as 0c000000.
    EXPECT_EQ(HexOf(s), ToHex(FromHex(PopulatedStatisticsHex)));

    Statistics readBack;
    ASSERT_TRUE(ReadBlob(readBack, FromHex(PopulatedStatisticsHex)));
    EXPECT_EQ(readBack.SequenceToken(), "t");
    EXPECT_TRUE(readBack.meta.IsPreviewUser());
    EXPECT_EQ(readBack.meta.FirstStart(), Seconds(100));
    EXPECT_TRUE(readBack.achievements.IsAchievementUnlocked("a"));
    EXPECT_TRUE(readBack.tutorialIds.ContainsId("x"));
    EXPECT_EQ(readBack.vip.GetLastDailyRewardCheck("vip"), Seconds(10));
    // Writing the copy again also covers values without a check of their own above, such as the
    // session count and the flying chest time.
    EXPECT_EQ(HexOf(readBack), HexOf(s));
}

// A version 3 blob ends after ads. The reader has to stop there without failing the stream, and
// the sections that follow keep the state of a new object, which is why the acknowledged level is
// 1 and not the source's 3. The sections are written by their current Serialize, so their own
// version numbers are independent of the outer one.
TEST(Statistics, BlobOfVersion3LeavesTokenAndLaterPartsFresh) {
    const Statistics source = PopulatedStatistics();
    MemoryStream stream;
    {
        DataStream data(stream);
        data.Write(std::int32_t{3});
        source.meta.Serialize(data);
        source.sessions.Serialize(data);
        source.ads.Serialize(data);
    }
    Statistics s;
    ASSERT_TRUE(ReadBlob(s, stream.TakeBytes()));
    EXPECT_EQ(s.meta.InstallVersion(), "1.0");
    EXPECT_EQ(s.sessions.Count(), 2);
    EXPECT_FALSE(s.SequenceToken().has_value());
    EXPECT_FALSE(s.achievements.IsAchievementUnlocked("a"));
    EXPECT_EQ(s.player.AcknowledgedLevel(), 1);
    EXPECT_FALSE(s.tutorialIds.ContainsId("x"));

    // Version 4 puts the token before meta.
    MemoryStream v4;
    {
        DataStream data(v4);
        data.Write(std::int32_t{4});
        // The token sits between the version and meta, so a reader that took this layout for
        // version 3 would start reading meta at the token's bytes.
        data.Write("tok");
        source.meta.Serialize(data);
        source.sessions.Serialize(data);
        source.ads.Serialize(data);
    }
    Statistics withToken;
    ASSERT_TRUE(ReadBlob(withToken, v4.TakeBytes()));
    EXPECT_EQ(withToken.SequenceToken(), "tok");
    EXPECT_EQ(withToken.meta.InstallVersion(), "1.0");
}

// The three values are set before the read so that a reset would show. On a new object, an
// untouched field and one reset to its default would look the same.
TEST(Statistics, MetaOfVersion2LeavesZvidFlagAndFirstStartUntouched) {
    StatisticsMeta meta;
    meta.SetZVID(std::string("ZV_keep"));
    meta.SetPreviewUser(true);
    meta.SetFirstStart(Seconds(55));
    // Version 2: five strings.
    ASSERT_TRUE(ReadBlob(meta, FromHex("02000000 01 01000000 61 00 00 01 01000000 62 00")));
    EXPECT_EQ(meta.InstallVersion(), "a");
    EXPECT_EQ(meta.AppsFlyerId(), "b");
    EXPECT_FALSE(meta.IDFA().has_value());
    EXPECT_EQ(meta.ZVID(), "ZV_keep");
    EXPECT_TRUE(meta.IsPreviewUser());
    EXPECT_EQ(meta.FirstStart(), Seconds(55));
    EXPECT_TRUE(meta.HasFirstStart());
    // Shows that HasFirstStart is false by default, so the true result above comes from the kept
    // value.
    EXPECT_FALSE(StatisticsMeta().HasFirstStart());
}

// Lives outside the test because the lookup lambda captures nothing and so cannot reach the test's
// local bus.
EventBus* towerBusForTest = nullptr;

TEST(Statistics, AcknowledgedLevelRisesOnlyAndTellsTheTowerSceneOnly) {
    StatisticsPlayer player;
    EXPECT_EQ(player.AcknowledgedLevel(), 1);  // stored 0 reads as 1
    // The blob is section version 1 followed by level 1. Together with the new player above, it
    // shows that stored 0 and stored 1 are read alike.
    ASSERT_TRUE(ReadBlob(player, FromHex("01000000 01000000")));
    EXPECT_EQ(player.AcknowledgedLevel(), 1);  // stored 1 reads as 1

    // Without a tower scene the level is stored and nothing is posted.
    player.SetAcknowledgedLevel(4);
    EXPECT_EQ(player.AcknowledgedLevel(), 4);

    EventBus bus;
    int posted = 0;
    auto subscription = bus.Subscribe<PlayerLevelChangedMessage>(
        EventBus::Listener<PlayerLevelChangedMessage>::Lambda([&](const PlayerLevelChangedMessage&) { ++posted; }));
    towerBusForTest = &bus;
    // The lookup is static and outlives this test, while the bus is a local. Past this point there
    // are EXPECT checks but no ASSERT, so a failed check cannot return early and skip the call
    // that clears the lookup.
    StatisticsPlayer::SetTowerBusLookup([] { return towerBusForTest; });
    player.SetAcknowledgedLevel(4);
    player.SetAcknowledgedLevel(2);
    // With 4 stored, setting 4 again and then 2 changes nothing and posts nothing; a message needs
    // a real rise, such as the 5 that follows.
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(player.AcknowledgedLevel(), 4);
    player.SetAcknowledgedLevel(5);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(player.AcknowledgedLevel(), 5);
    StatisticsPlayer::SetTowerBusLookup(nullptr);
}

// Marking an unknown id as submitted creates its entry and counts it as unlocked too. The reverse
// does not hold: "b" is unlocked but not submitted. Asking about an id without an entry gives
// false.
TEST(Statistics, AchievementMarksCreateMissingEntries) {
    StatisticsAchievements achievements;
    achievements.MarkAchievementSubmitted("never-seen");
    EXPECT_TRUE(achievements.IsAchievementUnlocked("never-seen"));
    EXPECT_TRUE(achievements.IsAchievementSubmitted("never-seen"));
    achievements.MarkAchievementUnlocked("b");
    EXPECT_TRUE(achievements.IsAchievementUnlocked("b"));
    EXPECT_FALSE(achievements.IsAchievementSubmitted("b"));
    EXPECT_FALSE(achievements.IsAchievementUnlocked("missing"));
}

// Starts from the JSON of a new Statistics and replaces one section, so the other sections stay
// complete and a test's outcome depends on the section it passes in.
std::string WithSection(const std::string& key, const std::string& value) {
    OrderedJson json = OrderedJson::parse(Statistics().ToJson());
    json[key] = OrderedJson::parse(value);
    return json.dump();
}

TEST(Statistics, JsonListsWithRepeatsKeepTheFirstEntryAndWriteEachIdOnce) {
    std::string error;
    auto s = Statistics::FromJson(
        WithSection("achievements", R"({"entries":[{"id":"a","unlocked":true,"submitted":false},
                                                     {"id":"a","unlocked":false,"submitted":true}]})"),
        error);
    ASSERT_TRUE(s) << error;
    // The repeats are not merged: the second "a" says submitted, yet the first entry's unlocked
    // true and submitted false both stand.
    EXPECT_TRUE(s->achievements.IsAchievementUnlocked("a"));
    EXPECT_FALSE(s->achievements.IsAchievementSubmitted("a"));

    // The third item repeats "s1", so the section's blob must hold a count of 2 with s1 before s2.
    auto ids = Statistics::FromJson(WithSection("surveyIds", R"({"entries":["s1","s2","s1"]})"), error);
    ASSERT_TRUE(ids) << error;
    EXPECT_TRUE(ids->surveyIds.ContainsId("s2"));
    // The next blob holds each id once, in first-seen order.
    EXPECT_EQ(HexOf(ids->surveyIds), ToHex(FromHex("01000000 02000000 01 02000000 7331 01 02000000 7332")));
}

TEST(Statistics, DailyRewardCheckKeepsTicksThroughTheBlobAndWholeSecondsFromJson) {
    StatisticsVip vip;
    // An id with no recorded check reads as zero ticks.
    EXPECT_EQ(vip.GetLastDailyRewardCheck("vip_monthly").ticks, 0);
    // The extra ticks are a fraction of a second, so a path that rounds to whole seconds would
    // lose them and fail the comparison.
    const engine::DateTime precise = engine::DateTime::Utc(Seconds(1'700'000'000).ticks + 1234567);
    vip.SetLastDailyRewardCheck("vip_monthly", precise);
    EXPECT_EQ(vip.GetLastDailyRewardCheck("vip_monthly"), precise);

    StatisticsVip readBack;
    ASSERT_TRUE(ReadBlob(readBack, BlobOf(vip)));
    const auto check = readBack.GetLastDailyRewardCheck("vip_monthly");
    EXPECT_EQ(check.ticks, precise.ticks);
    // The kind is checked apart from the ticks, as the time must come back marked as UTC as well
    // as with the right count.
    EXPECT_EQ(check.kind, engine::DateTimeKind::Utc);

    std::string error;
    auto fromJson = Statistics::FromJson(
        WithSection("vip", R"({"dailyRewardChecks":[{"id":"vip_monthly","lastCheck":1700000000}],"lastPopup":0,"showCount":0})"),
        error);
    ASSERT_TRUE(fromJson) << error;
    // JSON carries the check as Unix seconds, so 1700000000 comes back as exactly that second,
    // without the fraction that the blob kept.
    EXPECT_EQ(fromJson->vip.GetLastDailyRewardCheck("vip_monthly"), Seconds(1'700'000'000));
}

}  // namespace
