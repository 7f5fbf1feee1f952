/*
 * Tests two helpers that depend on how far the database has come: the group lookup answers from
 * the player's data once the start-up is done, and the developer log holds its lines back until a
 * transaction exists. Both run against a LiveGameDatabase, and the log tests read their results
 * back from the journal.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/system/random.h"
#include "game/support/ab_group_util.h"
#include "game/support/dev_log_manager.h"
#include "game/support/live_game_database.h"
#include "transactions/records/tracking_records.h"

namespace {

using ::testing::ElementsAre;

TEST(ABGroupUtil, TheStoredGroupIsReadOnlyOnceTheDatabaseIsReady) {
    {
        LiveGameDatabase database;
        database.Manager().Statistics().meta.SetABGroup(std::string("gameplay_v12_minigame"));
        EXPECT_EQ(ABGroupUtil::ABGroup(), "<none>") << "before the start-up has finished";
    }
    LiveGameDatabase database;
    ASSERT_TRUE(database.Start());
    EXPECT_EQ(ABGroupUtil::ABGroup(), std::nullopt) << "a player who never got a group";
    database.Manager().Statistics().meta.SetABGroup(std::string("gameplay_v12_minigame"));
    EXPECT_EQ(ABGroupUtil::ABGroup(), "gameplay_v12_minigame");
}

TEST(ABGroupUtil, TheOnlyGroupOnOfferIsTheReferenceGroup) {
    EXPECT_THAT(ABGroupUtil::AvailableGroups(), ElementsAre("gameplay_v22_ref"));
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        // With a single group on offer, the draw must not depend on the seed.
        engine::SetRandom(std::make_shared<engine::SeededRandom>(seed));
        EXPECT_EQ(ABGroupUtil::GetRandomABGroup(), "gameplay_v22_ref");
    }
    engine::SetRandom(nullptr);
}

// The (category, message) of every developer log record in the journal, in order.
std::vector<std::pair<std::string, std::string>> DevLogLines(const LiveGameDatabase& database) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const TransactionPtr& record : database.JournalRecords()) {
        // The journal also holds other records, such as the one from ApplySomeTransaction, which
        // have to be skipped.
        if (!dynamic_cast<const DevLogTransaction*>(record.get())) continue;
        const nlohmann::json json = nlohmann::json::parse(record->ToJson());
        lines.emplace_back(json.at("ca").get<std::string>(), json.at("me").get<std::string>());
    }
    return lines;
}

class DevLogManagerTest : public ::testing::Test {
protected:
    // The manager is a singleton that outlives the test, so it is reset on both sides. devLog is
    // bound before this body runs, which relies on ResetForTests keeping the same object.
    DevLogManagerTest() { DevLogManager::Instance().ResetForTests(); }
    ~DevLogManagerTest() override { DevLogManager::Instance().ResetForTests(); }

    LiveGameDatabase database;
    DevLogManager& devLog = DevLogManager::Instance();
};

TEST_F(DevLogManagerTest, LinesWaitForTheFirstLiveTransactionAndGoOutInTheOrderLogged) {
    EXPECT_FALSE(devLog.Log("boot", "one")) << "database not ready";
    ASSERT_TRUE(database.Start());
    EXPECT_FALSE(devLog.Log("boot", "two")) << "ready, but no transaction yet";
    EXPECT_FALSE(devLog.Log("sync", "three"));
    EXPECT_EQ(devLog.Cache().size(), 3u);
    EXPECT_TRUE(DevLogLines(database).empty());

    ASSERT_TRUE(database.ApplySomeTransaction());
    // This call writes the three waiting lines first and then its own, so the cache ends up empty.
    EXPECT_TRUE(devLog.Log("sync", "four"));
    EXPECT_TRUE(devLog.Cache().empty());
    EXPECT_THAT(DevLogLines(database), ElementsAre(std::pair{"boot", "one"}, std::pair{"boot", "two"},
                                                   std::pair{"sync", "three"}, std::pair{"sync", "four"}));

    EXPECT_TRUE(devLog.Log("shop", "five"));
    EXPECT_EQ(DevLogLines(database).size(), 5u);
    // One transaction from ApplySomeTransaction plus five lines makes 6.
    EXPECT_EQ(database.Manager().LatestLiveTransaction(), 6u) << "each line is one transaction";
}

TEST_F(DevLogManagerTest, ALineTheJournalRefusesStaysWaitingInsteadOfBeingLost) {
    ASSERT_TRUE(database.Start());
    ASSERT_TRUE(database.ApplySomeTransaction());
    // Set after the start-up and the first transaction, so that the failure hits the write of the
    // log line.
    database.Faults().FailWriteCall(1);
    EXPECT_FALSE(devLog.Log("sync", "refused"));
    EXPECT_EQ(devLog.Cache().size(), 1u);
    EXPECT_TRUE(DevLogLines(database).empty());

    // Logging again retries the waiting line first, which keeps the order.
    EXPECT_TRUE(devLog.Log("sync", "next"));
    EXPECT_THAT(DevLogLines(database), ElementsAre(std::pair{"sync", "refused"}, std::pair{"sync", "next"}));
}

}  // namespace
