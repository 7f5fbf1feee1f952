/*
 * Starts the manager on prepared files and checks what it makes of them. LIVE and ACK are two
 * saved copies of a counter, and the journal holds the transactions that carry ACK forward to
 * LIVE. A copy's version is the next transaction it needs, so a journal 8-14 leads to version 15.
 * Start-up replays the journal onto LIVE, or rebuilds LIVE from ACK when the files do not fit
 * together. Later, applying adds to the journal, an acknowledgement moves ACK and trims, and
 * server recovery replaces both copies.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "statedb/statedb_fixtures.h"
#include "support/recording_log.h"
#include "transactions/transaction_registry.h"

namespace {

using Versions = std::vector<std::uint64_t>;
const std::string Journal = "v2_transactions.dat";

class ManagerTest : public ::testing::Test, public StateDbTest {
protected:
    // Journal entries carry amount = version, so a replay of versions a..b adds their sum.
    static std::int64_t SumOf(std::uint64_t from, std::uint64_t to) {
        // Both ends count, so SumOf(8, 14) is 77.
        std::int64_t sum = 0;
        for (std::uint64_t v = from; v <= to; ++v) sum += static_cast<std::int64_t>(v);
        return sum;
    }
    static Versions Range(std::uint64_t from, std::uint64_t to) {
        Versions versions;
        for (std::uint64_t v = from; v <= to; ++v) versions.push_back(v);
        return versions;
    }
};

TEST_F(ManagerTest, FirstStartWithNoFilesEndsReadyAndEmpty) {
    RecordingLog log;
    auto manager = StartManager();
    EXPECT_TRUE(manager->IsReady());
    EXPECT_EQ(manager->LatestLiveTransaction(), 0u);
    EXPECT_EQ(manager->LatestAckTransaction(), 0u);
    EXPECT_TRUE(JournalVersions().empty());
    const std::vector<std::string> expected = {
        "[INF] [TransactionDBManagerBase] Switch DB State: Initializing",
        "[INF] [TransactionDBManagerBase] Switch DB State: Loading_DB",
        "[INF] [TransactionDBManagerBase] Switch DB State: Verifying_Transactions",
        "[INF] [TransactionDBManagerBase] Switch DB State: Ready  Transaction State:  live: 0  ack: 0",
    };
    std::vector<std::string> switches;
    // Other lines may lie between the switches, so they are filtered out first; comparing the
    // whole list then fixes the order too.
    for (const auto& text : log.Texts()) {
        if (text.find("Switch DB State") != std::string::npos) switches.push_back(text);
    }
    EXPECT_EQ(switches, expected);
}

TEST_F(ManagerTest, StartUpReplaysAndRebuildsLiveAsNeeded) {
    struct Case {
        const char* what;
        int live;  // saved LIVE version, -1: no LIVE files
        std::int64_t liveSum;
        int ack;
        std::uint64_t journalFrom, journalTo;  // journalTo < journalFrom: empty journal
        bool rebuilt;
        std::uint64_t expectedLive;
        std::int64_t expectedSum;
    };
    // In the first case LIVE already has 8 and 9 (sum 17) and takes 10 to 14 from the journal
    // (60), which gives 77. LIVE 20 is ahead of the journal's end, and LIVE 10 is behind ACK 12
    // with nothing to replay. Both are rebuilt from ACK, whose sum is 0, so the 999 and the 5 must
    // disappear.
    const Case cases[] = {
        {"LIVE 10 ACK 8 journal 8-14: replay, no rebuild", 10, SumOf(8, 9), 8, 8, 14, false, 15, SumOf(8, 14)},
        {"LIVE damaged, ACK 8 journal 8-14: rebuilt", -1, 0, 8, 8, 14, true, 15, SumOf(8, 14)},
        {"LIVE 20 ACK 8 journal 8-14: rebuilt", 20, 999, 8, 8, 14, true, 15, SumOf(8, 14)},
        {"journal empty, LIVE 12 ACK 12: no rebuild", 12, 5, 12, 1, 0, false, 12, 5},
        {"journal empty, LIVE 10 ACK 12: rebuilt", 10, 5, 12, 1, 0, true, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the second case, which saves no LIVE, would find the image of the first.
        for (const char* f : {"v2_LIVEa.db", "v2_LIVEb.db", "v2_ACKa.db", "v2_ACKb.db", "v2_transactions.dat"}) {
            std::filesystem::remove(PathOf(f));
        }
        if (c.live >= 0) SaveImage("LIVE", static_cast<std::uint64_t>(c.live), c.liveSum);
        SaveImage("ACK", static_cast<std::uint64_t>(c.ack), 0);
        // The empty journal, given as 1 to 0, means no journal file at all.
        if (c.journalTo >= c.journalFrom) WriteJournal(Journal, Range(c.journalFrom, c.journalTo));
        Restart();
        RecordingLog log;
        auto manager = StartManager();
        EXPECT_TRUE(manager->IsReady());
        EXPECT_EQ(manager->LatestLiveTransaction(), c.expectedLive);
        EXPECT_EQ(manager->LiveDB()->sum, c.expectedSum);
        EXPECT_EQ(log.Contains("Switch DB State: Recover_Live_DB"), c.rebuilt);
        if (c.rebuilt) {
            // The rebuilt LIVE was saved: the next start needs no rebuild.
            Restart();
            // A second log, since the first already holds the Recover_Live_DB line of the rebuild.
            RecordingLog again;
            auto next = StartManager();
            EXPECT_EQ(next->LatestLiveTransaction(), c.expectedLive);
            EXPECT_FALSE(again.Contains("Recover_Live_DB"));
        }
    }
}

// Each record object made says so on the log while no build hash is set, which counts them.
TEST_F(ManagerTest, StartUpDecodesEachJournalEntryOnceForRepairAndReplay) {
    struct Case {
        const char* what;
        bool strayByte;  // one byte between the fifth and sixth entry, which the repair removes
    };
    for (const Case c : {Case{"clean journal", false}, Case{"journal the repair rewrites", true}}) {
        SCOPED_TRACE(c.what);
        ClearFolder();
        WriteJournal(Journal, Range(0, 9));
        if (c.strayByte) {
            auto bytes = Read(Journal);
            // Relies on the ten entries being of equal size; five times that is where the sixth
            // one starts.
            const std::size_t entrySize = bytes.size() / 10;
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(5 * entrySize), 0x07);
            WriteFile(Journal, bytes);
        }
        Restart();
        // The registry keeps this setting beyond the test, so it is put back below. The checks in
        // between are EXPECTs, which do not leave the test early.
        TransactionRegistry::SetBuildHash(std::nullopt);
        RecordingLog log;
        auto manager = StartManager();
        const auto texts = log.Texts();
        // Ten entries, ten records: the replay has to use the records that the repair decoded.
        // Decoding for each of them would give 20.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "No buildHash defined!"), 10);
        EXPECT_EQ(manager->LatestLiveTransaction(), 10u);
        EXPECT_EQ(manager->LiveDB()->sum, SumOf(0, 9));
        TransactionRegistry::SetBuildHash(std::string("test-build"));
        EXPECT_EQ(JournalVersions(), Range(0, 9));
    }
}

TEST_F(ManagerTest, ApplyBeforeReadyChangesNothing) {
    // Built directly and not through StartManager, so the start-up has not run.
    CounterManager manager(std::string("v2"));
    auto record = RecordAt(0, 1);
    EXPECT_FALSE(manager.ApplyTransaction(*record));
    EXPECT_FALSE(FileExists(Journal));
}

TEST_F(ManagerTest, ApplyStampsJournalsAndChainsTokens) {
    auto manager = StartManager();
    AddAmountRecord first(5), second(6);
    ASSERT_TRUE(manager->ApplyTransaction(first));
    ASSERT_TRUE(manager->ApplyTransaction(second));
    // The manager numbers the records from LIVE's version, 0 and then 1. The second takes over the
    // token that the first ended with, and LIVE keeps the latest for the record to come.
    EXPECT_EQ(first.DBVersion(), 0u);
    EXPECT_EQ(second.DBVersion(), 1u);
    EXPECT_EQ(second.PreviousSequenceToken(), first.NextSequenceToken());
    EXPECT_EQ(manager->LiveDB()->token, second.NextSequenceToken());
    EXPECT_EQ(manager->LiveDB()->sum, 11);
    EXPECT_EQ(JournalVersions(), (Versions{0, 1}));
    // LIVE is not saved by applying.
    EXPECT_FALSE(FileExists("v2_LIVEa.db"));
}

TEST_F(ManagerTest, RefusedApplyLeavesLiveAndJournalAsTheyWere) {
    auto manager = StartManager();
    struct Case {
        const char* what;
        bool refusePrecondition;
        bool failWrite;
    };
    for (const Case c : {Case{"precondition", true, false}, Case{"journal write", false, true}}) {
        SCOPED_TRACE(c.what);
        AddAmountRecord record(3);
        record.refuse = c.refusePrecondition;
        if (c.failWrite) Faults().FailWriteCall(1);
        EXPECT_FALSE(manager->ApplyTransaction(record));
        Faults().Heal();
        // One manager serves both rounds, so a refused record must neither use up version 0 nor
        // add its 3 to the sum.
        EXPECT_EQ(manager->LatestLiveTransaction(), 0u);
        EXPECT_EQ(manager->LiveDB()->sum, 0);
        EXPECT_TRUE(JournalVersions().empty());
    }
}

TEST_F(ManagerTest, MissingTokenOnNonEmptyLiveIsReportedAndStillApplied) {
    // Images saved here carry no token. Both copies stand at 3, so LIVE is not empty when the
    // record arrives.
    SaveImage("LIVE", 3, 0);
    SaveImage("ACK", 3, 0);
    auto manager = StartManager();
    RecordingLog log;
    AddAmountRecord record(1);
    EXPECT_TRUE(manager->ApplyTransaction(record));
    EXPECT_TRUE(log.Contains("Sequence Token is null! Did you serialize the partition correctly?"));
    EXPECT_FALSE(record.PreviousSequenceToken().has_value());
}

TEST_F(ManagerTest, AcknowledgementReplaysOntoAckAndTrimsWhatAckSaved) {
    struct Case {
        const char* what;
        std::uint64_t journalFrom;
        std::uint64_t ackId;
        bool answer;
        std::uint64_t ackAfter;
        Versions journalAfter;
    };
    // ACK stands at 8. Over 8-14 it takes 8 to 12 and reaches 13, so the entries from 13 on stay.
    // The journal 10-14 lacks 8 and 9, so ACK cannot move and no entry may go.
    const Case cases[] = {
        {"ack 13 over 8-14", 8, 13, true, 13, {13, 14}},
        {"ack 13 beyond the journal 10-14", 10, 13, false, 8, {10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"v2_LIVEa.db", "v2_LIVEb.db", "v2_ACKa.db", "v2_ACKb.db", "v2_transactions.dat"}) {
            std::filesystem::remove(PathOf(f));
        }
        SaveImage("ACK", 8, 0);
        WriteJournal(Journal, Range(c.journalFrom, 14));
        Restart();
        auto manager = StartManager();
        // The question itself does the replay: ACK already stands at 13 when it returns, before
        // ApplyAckTransactions is called.
        EXPECT_EQ(manager->CanReapplyAcknowledgedDB(c.ackId), c.answer);
        EXPECT_EQ(manager->LatestAckTransaction(), c.ackAfter);
        manager->ApplyAckTransactions(c.ackId);
        EXPECT_EQ(JournalVersions(), c.journalAfter);
        Restart();
        // A new start reads ACK from its file, which shows that the move was saved and not just
        // held in memory.
        auto next = StartManager();
        EXPECT_EQ(next->LatestAckTransaction(), c.ackAfter);
    }
}

TEST_F(ManagerTest, AcknowledgementWhoseSaveFailsKeepsTheJournal) {
    SaveImage("ACK", 8, 0);
    WriteJournal(Journal, Range(8, 14));
    auto manager = StartManager();
    Faults().FailWriteCall(1);
    manager->ApplyAckTransactions(13);
    Faults().Heal();
    EXPECT_FALSE(manager->LastAckSaved());
    // The saved ACK is still at 8, so a later replay onto it needs the entries 8 to 12 that a trim
    // would have removed.
    EXPECT_EQ(JournalVersions(), Range(8, 14));
}

TEST_F(ManagerTest, ServerRecoveryReplacesBothCopiesAndDropsTheJournal) {
    SaveImage("ACK", 8, 0);
    WriteJournal(Journal, Range(8, 14));
    WriteJournal("v2_transactions.bak", Range(8, 9));
    auto manager = StartManager();
    ASSERT_TRUE(manager->ResetDBs());
    // The caller fills the returned database in place. The order is ResetDBs, BeginServerRecovery,
    // fill, EndServerRecovery, Initialize; a transaction applied in between is refused.
    CounterDB& recovery = manager->BeginServerRecovery();
    EXPECT_EQ(manager->CurrentState(), State::Server_Recovery);
    recovery.SetLatestTransaction(40);
    recovery.sum = 4000;
    AddAmountRecord refused(1);
    EXPECT_FALSE(manager->ApplyTransaction(refused));
    ASSERT_TRUE(manager->EndServerRecovery());
    // Ending the recovery does not make the manager ready; Initialize has to run first.
    EXPECT_EQ(manager->CurrentState(), State::Server_Recovery);
    EXPECT_EQ(manager->LatestAckTransaction(), 40u);
    EXPECT_EQ(manager->LatestLiveTransaction(), 40u);
    // Entries 8 to 14 and the backup belong to the state just replaced, and the next start must
    // not meet them.
    EXPECT_FALSE(FileExists(Journal));
    EXPECT_FALSE(FileExists("v2_transactions.bak"));
    for (const char* f : {"v2_LIVEa.db", "v2_LIVEb.db", "v2_ACKa.db", "v2_ACKb.db"}) EXPECT_TRUE(FileExists(f)) << f;

    ASSERT_TRUE(frames.RunToEnd(manager->Initialize()));
    EXPECT_TRUE(manager->IsReady());
    EXPECT_EQ(manager->LiveDB()->sum, 4000);
}

}  // namespace
