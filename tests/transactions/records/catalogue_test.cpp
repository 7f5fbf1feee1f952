/*
 * Checks that the table of record ids, the registry and the catalogue agree, by walking the table
 * and creating, writing and reading back a record of each id. The fixture inherits CatalogueTest,
 * whose constructor installs the catalogue before a test body runs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "statedb/partition_test_support.h"
#include "statedb/transaction_db.h"
#include "transactions/records/catalogue_test_support.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_v1_manager.h"

namespace {

class CatalogueIdsTest : public ::testing::Test, public CatalogueTest {};

TEST_F(CatalogueIdsTest, TheIdTableRunsFromOneToNinetyWithUniqueNames) {
    const auto table = TransactionIdTable();
    ASSERT_EQ(table.size(), 90u);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Ids start at 1, so the entry at index i has the id i + 1.
        EXPECT_EQ(table[i].id, static_cast<std::int32_t>(i + 1));
        // insert reports false in second for a name that is already in the set.
        EXPECT_TRUE(names.insert(table[i].className).second) << table[i].className;
    }
    EXPECT_EQ(TransactionClassName(47), "UpgradeFloorTransaction_v2");
    // The ids just outside the table give an empty name.
    EXPECT_EQ(TransactionClassName(0), "");
    EXPECT_EQ(TransactionClassName(91), "");
}

TEST_F(CatalogueIdsTest, EveryIdResolvesToItsClassAndBackThroughTheJournalPayload) {
    TransactionRegistry& registry = TransactionV1Manager::Instance().Registry();
    for (const TransactionIdEntry& entry : TransactionIdTable()) {
        SCOPED_TRACE(std::string(entry.className));
        auto record = NewRecord(entry.id);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->TypeName(), entry.className);
        EXPECT_EQ(registry.GetTypeOfTransaction(*record), entry.id);
        EXPECT_EQ(record->DBIncrement(), 1);
        // Not even a second record of the same type can be merged.
        EXPECT_FALSE(record->CanBeMerged(*NewRecord(entry.id)));
        // Ids 1 to 26 carry no sequence tokens.
        EXPECT_EQ(record->SupportsSequenceToken(), entry.id >= 27);

        MemoryStream stream;
        ASSERT_TRUE(TransactionV1Manager::Instance().Serialize(stream, *record));
        // Writing leaves the position behind the payload, so it goes back to the start before
        // reading.
        stream.SetPosition(0);
        const TransactionPtr back = TransactionV1Manager::Instance().Deserialize(stream);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->TypeName(), entry.className);
    }
    EXPECT_EQ(TransactionCatalogue().size(), 90u);
}

TEST_F(CatalogueIdsTest, PayloadsOfIdZeroOrNinetyOneYieldNoRecord) {
    // The type id is stored as four bytes, lowest first: 5b is 5 * 16 + 11 = 91, one past the last
    // id.
    for (const char* hex : {"00000000", "5b000000"}) {
        SCOPED_TRACE(hex);
        MemoryStream stream(FromHex(hex));
        EXPECT_EQ(TransactionV1Manager::Instance().Deserialize(stream), nullptr);
    }
}

TEST_F(CatalogueIdsTest, OnlyTheCrewAssignmentAndFirstItemPurchaseHaveAPrecondition) {
    PartitionTestEnvironment env;
    TransactionDB db;
    for (const TransactionIdEntry& entry : TransactionIdTable()) {
        // These three ids are left out as the records with a precondition; the others must accept
        // an empty database.
        if (entry.id == 16 || entry.id == 31 || entry.id == 54) continue;
        SCOPED_TRACE(std::string(entry.className));
        EXPECT_TRUE(NewRecord(entry.id)->CheckPreConditions(db));
    }
}

}  // namespace
