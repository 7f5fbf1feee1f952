#pragma once
// A fixture for the crew, boost and purchase records: a fresh game database image to apply
// records to, the registry filled from the whole catalogue, a manual clock at
// 2021-01-01T00:00:00 UTC, the build hash "test-build", and a scratch data folder for journals
// and database files.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "statedb/partition_test_support.h"
#include "statedb/statedb_fixtures.h"
#include "statedb/transaction_db.h"
#include "transactions/records/crew_records.h"
#include "transactions/records/global_boost_records.h"
#include "transactions/records/premium_purchase_records.h"
#include "transactions/records/shop_purchase_records.h"
#include "transactions/records/tower_boost_records.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_v1_manager.h"

namespace family_records_test {

class FamilyRecordTest : public ::testing::Test, public StateDbTest {
protected:
    FamilyRecordTest() {
        InstallTransactionCatalogue();
        TransactionV1Manager::ResetInstance();
    }

    // Stamps the record with the database's version and applies it; false when the version step
    // refused it.
    bool Apply(ITransaction& record, bool reapply = false) { return ApplyTo(db, record, reapply); }
    static bool ApplyTo(TransactionDBBase& target, ITransaction& record, bool reapply = false) {
        record.SetDBVersion(target.LatestTransaction());
        return reapply ? target.ReapplyTransaction(record) : target.ApplyTransaction(record);
    }

    // The journal payload of a record, as lower-case hex.
    static std::string PayloadHex(const ITransaction& record) {
        MemoryStream stream;
        EXPECT_TRUE(TransactionV1Manager::Instance().Serialize(stream, record));
        return ToHex(stream.Bytes());
    }

    // The record a journal payload reads as, or null.
    static TransactionPtr FromPayloadHex(const std::string& hex) {
        MemoryStream stream(FromHex(hex));
        return TransactionV1Manager::Instance().Deserialize(stream);
    }

    PartitionTestEnvironment environment;
    TransactionDB db;
};

// 2021-06-01T12:00:00 UTC and seconds after it.
inline constexpr std::int64_t June1st = 1622548800;
inline engine::DateTime AtJune1st(std::int64_t plusSeconds = 0) { return Seconds(June1st + plusSeconds); }

}  // namespace family_records_test
