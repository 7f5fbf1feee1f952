#include <gtest/gtest.h>

#include <string>

#include "statedb/partition_test_support.h"
#include "statedb/transaction_db.h"
#include "transactions/records/catalogue_test_support.h"
#include "transactions/records/level_and_vip_records.h"

namespace {

class VipRecordsTest : public ::testing::Test, public CatalogueTest {
protected:
    std::string State() const {
        return HexOf(db.Statistics()) + "|" + HexOf(db.Towers()) + "|" + HexOf(db.Inventory());
    }

    PartitionTestEnvironment env;
    TransactionDB db;
};

// Deposits are keyed by product; a stored record without one has nothing to book under, so
// neither the deposit nor the collection touches the wallet or the last check.
TEST_F(VipRecordsTest, DepositAndCollectionWithoutAProductChangeNothing) {
    db.Inventory().currencies.DepositDailyReward("vip_1", 10);
    const std::string before = State();

    DepositDailyVipRewardTransaction deposit(std::nullopt, Seconds(1609545600), 10);
    WithdrawDailyVipRewardTransaction collect(std::nullopt, 10);
    deposit.Apply(db, false);
    collect.Apply(db, false);

    EXPECT_EQ(State(), before);
    EXPECT_EQ(db.Inventory().currencies.GetDepositAmount("vip_1"), 10);
    EXPECT_EQ(db.Inventory().currencies.SpaceCash(), 0);
}

}  // namespace
