#include <gtest/gtest.h>

#include <functional>

#include "statedb/statedb_fixtures.h"
#include "support/recording_log.h"

// Each scenario runs once to count the bytes and write calls it makes, then again with a crash at
// byte N (every change after it is lost, as if the process died) and with each single write call
// failing; a fresh manager over the same folder must then end Ready with every accepted record
// and no refused one.

namespace {

const std::string Journal = "v2_transactions.dat";

struct Scenario {
    const char* name;
    // Lays out the folder and returns the manager that will run the action (may be null when the
    // action is the start-up itself).
    std::function<std::unique_ptr<CounterManager>(StateDbTest&)> setup;
    // The operation under test; answers the sums LIVE may hold after the next start.
    std::function<void(StateDbTest&, std::unique_ptr<CounterManager>&)> action;
    // Checks the state a fresh start finds.
    std::function<void(CounterManager&)> check;
};

class CrashTest : public ::testing::TestWithParam<int>, public StateDbTest {
protected:
    // Runs the scenario with `arm` applied just before the action, then restarts and checks.
    void RunWith(const Scenario& s, const std::function<void()>& arm) {
        ClearFolder();
        auto manager = s.setup(*this);
        arm();
        s.action(*this, manager);
        Faults().Heal();
        manager.reset();
        Restart();
        auto fresh = StartManager();
        ASSERT_TRUE(fresh->IsReady());
        s.check(*fresh);
    }

    void RunAllFaults(const Scenario& s) {
        ClearFolder();
        auto manager = s.setup(*this);
        const std::uint64_t bytesBefore = Faults().BytesWritten();
        const int callsBefore = Faults().WriteCalls();
        s.action(*this, manager);
        const std::uint64_t bytes = Faults().BytesWritten() - bytesBefore;
        const int calls = Faults().WriteCalls() - callsBefore;
        ASSERT_GT(calls, 0) << s.name;
        manager.reset();

        // Every byte for small writes; for larger ones a step that still lands inside every file.
        const std::uint64_t step = bytes > 400 ? bytes / 400 : 1;
        for (std::uint64_t n = 0; n <= bytes; n += step) {
            SCOPED_TRACE(std::string(s.name) + ": crash at byte " + std::to_string(n));
            RunWith(s, [&] { Faults().CrashAfterBytes(n); });
            if (HasFatalFailure()) return;
        }
        for (int k = 1; k <= calls; ++k) {
            SCOPED_TRACE(std::string(s.name) + ": write call " + std::to_string(k) + " fails");
            RunWith(s, [&] { Faults().FailWriteCall(k); });
            if (HasFatalFailure()) return;
        }
    }

    // Applies records with amounts 1, 2, 4, ... through the manager; answers the sum of those
    // that were accepted.
    static std::int64_t ApplyPowers(CounterManager& manager, int count, int firstBit = 0) {
        std::int64_t accepted = 0;
        for (int i = 0; i < count; ++i) {
            AddAmountRecord record(1 << (firstBit + i));
            if (manager.ApplyTransaction(record)) accepted += record.amount;
        }
        return accepted;
    }
};

TEST_F(CrashTest, AppendingRecordsLosesNoAcceptedRecord) {
    std::int64_t accepted = 0;
    Scenario s{
        "apply",
        [](StateDbTest& t) { return t.StartManager(); },
        [&](StateDbTest&, std::unique_ptr<CounterManager>& m) { accepted = ApplyPowers(*m, 6); },
        [&](CounterManager& m) {
            EXPECT_EQ(m.LiveDB()->sum, accepted);
            EXPECT_EQ(m.LatestLiveTransaction(), static_cast<std::uint64_t>(__builtin_popcountll(accepted)));
        },
    };
    RunAllFaults(s);
}

TEST_F(CrashTest, StartUpRepairAndRebuildEndWithTheValidBeginning) {
    Scenario s{
        "repair",
        [](StateDbTest& t) -> std::unique_ptr<CounterManager> {
            t.SaveImage("ACK", 0, 0);
            t.WriteJournal(Journal, {0, 1, 2, 3, 4, 5});
            auto bytes = t.Read(Journal);
            bytes[bytes.size() / 2] ^= 0x55;  // damages one entry in the middle
            t.WriteFile(Journal, bytes);
            t.Restart();
            return nullptr;
        },
        [](StateDbTest& t, std::unique_ptr<CounterManager>& m) { m = t.StartManager(); },
        [](CounterManager& m) {
            // Entries 0..2 precede the damaged one (amount = version).
            EXPECT_EQ(m.LatestLiveTransaction(), 3u);
            EXPECT_EQ(m.LiveDB()->sum, 0 + 1 + 2);
        },
    };
    RunAllFaults(s);
}

TEST_F(CrashTest, AcknowledgementLosesNothingWhereverItStops) {
    std::int64_t accepted = 0;
    Scenario s{
        "acknowledgement",
        [&](StateDbTest& t) {
            auto m = t.StartManager();
            accepted = ApplyPowers(*m, 10);
            return m;
        },
        [](StateDbTest&, std::unique_ptr<CounterManager>& m) { m->ApplyAckTransactions(6); },
        [&](CounterManager& m) {
            EXPECT_EQ(m.LatestLiveTransaction(), 10u);
            EXPECT_EQ(m.LiveDB()->sum, accepted);
            EXPECT_TRUE(m.LatestAckTransaction() == 0 || m.LatestAckTransaction() == 6) << m.LatestAckTransaction();
            EXPECT_EQ(m.AckDB()->sum, m.LatestAckTransaction() == 6 ? 63 : 0);
        },
    };
    RunAllFaults(s);
}

TEST_F(CrashTest, RepeatedAcknowledgementsKeepAnIntactAck) {
    // Two acknowledgements in a row: a save that broke off in the first must not make the second
    // overwrite the only intact ACK copy.
    std::int64_t accepted = 0;
    Scenario s{
        "two acknowledgements",
        [&](StateDbTest& t) {
            auto m = t.StartManager();
            accepted = ApplyPowers(*m, 10);
            m->ApplyAckTransactions(3);
            return m;
        },
        [](StateDbTest&, std::unique_ptr<CounterManager>& m) {
            m->ApplyAckTransactions(6);
            m->ApplyAckTransactions(9);
        },
        [&](CounterManager& m) {
            EXPECT_EQ(m.LatestLiveTransaction(), 10u);
            EXPECT_EQ(m.LiveDB()->sum, accepted);
            EXPECT_GE(m.LatestAckTransaction(), 3u);
        },
    };
    RunAllFaults(s);
}

TEST_F(CrashTest, ServerRecoveryNeverReplaysRefusedRecords) {
    Scenario s{
        "server recovery",
        [](StateDbTest& t) {
            auto m = t.StartManager();
            ApplyPowers(*m, 3);
            m->ApplyAckTransactions(3);
            // These the backend refused; the recovery replaces them.
            ApplyPowers(*m, 4, 10);
            return m;
        },
        [](StateDbTest&, std::unique_ptr<CounterManager>& m) {
            m->ResetDBs();
            CounterDB& recovery = m->BeginServerRecovery();
            recovery.SetLatestTransaction(40);
            recovery.sum = 1 << 20;
            m->EndServerRecovery();
        },
        [](CounterManager& m) {
            // Exactly the recovered image or exactly the old database; never an empty one, never
            // anything built on refused records.
            const bool recovered = m.LatestLiveTransaction() == 40 && m.LiveDB()->sum == (1 << 20) &&
                                   m.LatestAckTransaction() == 40 && m.AckDB()->sum == (1 << 20);
            const bool untouched = m.LatestLiveTransaction() == 7 && m.LiveDB()->sum == 7 + (15 << 10);
            EXPECT_TRUE(recovered || untouched)
                << "live " << m.LatestLiveTransaction() << " sum " << m.LiveDB()->sum;
        },
    };
    RunAllFaults(s);
}

}  // namespace
