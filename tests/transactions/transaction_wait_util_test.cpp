/*
 * Drives TransactionWaitUtil against a stub manager whose acknowledged id the tests set by hand.
 * Callbacks are queued under a transaction id, and a later ProcessUpdates runs those whose id the
 * manager has reached and leaves the others queued. Raising the stub's ack between calls stands in
 * for the progress of acknowledgement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statedb/i_transaction_db_manager.h"
#include "statedb/transaction_manager.h"
#include "transactions/transaction_wait_util.h"

namespace {

// A manager that only answers its acknowledged id.
class AckOnlyManager : public ITransactionDBManager {
public:
    std::uint64_t ack = 0;
    std::uint64_t LatestAckTransaction() const override { return ack; }
    std::uint64_t LatestLiveTransaction() const override { return ack; }
    bool CanReapplyAcknowledgedDB(std::uint64_t) override { return false; }
    void ApplyAckTransactions(std::uint64_t) override {}
    ::TransactionManager& TransactionManager() override { return ::TransactionManager::GetInstance(std::string("wait")); }
};

TEST(TransactionWaitUtil, RunsAcknowledgedCallbacksNewestFirstAndKeepsTheRest) {
    AckOnlyManager manager;
    TransactionWaitUtil wait(manager);
    std::vector<int> ran;
    wait.ProcessUpdates();  // nothing waiting: nothing happens
    wait.AddCallback(5, [&] { ran.push_back(5); });
    wait.AddCallback(12, [&] { ran.push_back(12); });
    wait.AddCallback(10, [&] { ran.push_back(10); });

    // An id equal to the acknowledged one counts as reached: with ack at 10, entries 10 and 5 run
    // and 12 stays queued.
    manager.ack = 10;
    wait.ProcessUpdates();
    EXPECT_EQ(ran, (std::vector<int>{10, 5}));
    EXPECT_EQ(wait.WaitingCount(), 1u);
    wait.ProcessUpdates();
    EXPECT_EQ(ran.size(), 2u);  // each callback runs once

    manager.ack = 12;
    wait.ProcessUpdates();
    EXPECT_EQ(ran, (std::vector<int>{10, 5, 12}));
    EXPECT_EQ(wait.WaitingCount(), 0u);
}

TEST(TransactionWaitUtil, ComparesIdsAsUnsignedAndDefersEntriesAddedByACallback) {
    AckOnlyManager manager;
    // Ids above the signed range. The entry with id 1 shows the comparison: unsigned, 1 is below
    // this ack and runs, while as a signed number the ack would be negative and 1 would wait.
    manager.ack = 0x8000000000000001ull;
    TransactionWaitUtil wait(manager);
    int runs = 0;
    wait.AddCallback(0x8000000000000000ull, [&] {
        ++runs;
        // Added while ProcessUpdates is running, so the queue must bear growth during a pass. The
        // entry is already due but waits for the next pass, hence runs is 1 and then 2.
        wait.AddCallback(1, [&] { ++runs; });
    });
    wait.AddCallback(0xFFFFFFFFFFFFFFFFull, [&] { runs += 100; });
    wait.ProcessUpdates();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(wait.WaitingCount(), 2u);
    wait.ProcessUpdates();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(wait.WaitingCount(), 1u);
}

}  // namespace
