/*
 * Tests how a TransactionDBBase image is named, saved, loaded, reset and moved on by records,
 * using CounterDB as a small concrete database. An image is kept in two files, a and b, and many
 * tests damage, remove or cut off one of them to show that loading still finds an intact one. The
 * version in LatestTransaction ties the rest together: it picks the better file on load and
 * decides whether a record fits. Files, injected write failures and frames come from the
 * StateDbTest base.
 */
#include <gtest/gtest.h>

#include "foundation/hashed_file_util.h"
#include "statedb/statedb_fixtures.h"
#include "support/recording_log.h"

namespace {

class TransactionDBBaseTest : public ::testing::Test, public StateDbTest {
protected:
    // Prefix and name together choose the files, so both are set before the first TryLoad or Save.
    // Two objects made with the same name therefore stand for the same saved copy, as before and
    // after a restart.
    static std::unique_ptr<CounterDB> Copy(const char* name) {
        auto db = std::make_unique<CounterDB>();
        db->SetPrefix(std::string("v2"));
        db->SetName(std::string(name));
        return db;
    }
    // Writes one copy file by hand: image version 1, latestTransaction, CounterDB blob.
    void WriteCopy(const std::string& file, std::uint64_t version, std::int64_t sum) {
        MemoryStream stream;
        DataStream data(stream);
        // The braces fix the width of each number. Width and order have to match what TryLoad
        // reads, or the fields after it shift.
        data.Write(std::int32_t{1});
        data.Write(version);
        data.Write(std::int32_t{1});
        data.Write(sum);
        data.Write(NullableString{});
        WriteFile(file, HashedFileUtil::Encode(stream.Bytes()));
    }
};

TEST_F(TransactionDBBaseTest, FilePathsFollowPrefixNameAndCopy) {
    EXPECT_EQ(TransactionDBBase::GetDBFilePath(std::string("v2"), "LIVE", 0), "v2_LIVEa.db");
    EXPECT_EQ(TransactionDBBase::GetDBFilePath(std::string("v2"), "ACK", 1), "v2_ACKb.db");
    // Indexes above 1 also give file b; there is no third file.
    EXPECT_EQ(TransactionDBBase::GetDBFilePath(std::string("v2"), "ACK", 7), "v2_ACKb.db");
    EXPECT_EQ(TransactionDBBase::GetDBFilePath(std::nullopt, "LIVE", 0), "LIVEa.db");
    // An empty prefix acts like a missing one: the underscore goes too.
    EXPECT_EQ(TransactionDBBase::GetDBFilePath(std::string(""), "LIVE", 1), "LIVEb.db");
}

TEST_F(TransactionDBBaseTest, LoadTakesTheBetterCopy) {
    struct Case {
        const char* what;
        int versionA;  // -1: missing, -2: damaged
        int versionB;
        bool loads;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"7 and 9", 7, 9, true, 9},      {"9 and 7", 9, 7, true, 9},  {"tie takes b", 8, 8, true, 8},
        {"only a", 4, -1, true, 4},      {"only b", -1, 5, true, 5},  {"damaged a", -2, 3, true, 3},
        {"damaged b", 6, -2, true, 6},   {"neither", -1, -2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so both files go first; otherwise "only a" could still find
        // the b of the case before.
        std::filesystem::remove(PathOf("v2_LIVEa.db"));
        std::filesystem::remove(PathOf("v2_LIVEb.db"));
        const int versions[2] = {c.versionA, c.versionB};
        const char* files[2] = {"v2_LIVEa.db", "v2_LIVEb.db"};
        for (int i = 0; i < 2; ++i) {
            // The sum tells the copies apart on a tie: a holds 100 + version, b 200 + version.
            if (versions[i] >= 0) WriteCopy(files[i], static_cast<std::uint64_t>(versions[i]), 100 * (i + 1) + versions[i]);
            if (versions[i] == -2) {
                // The damaged file claims version 50, above all intact ones, so a loader that
                // compared versions before checking the content would pick it and fail the case.
                WriteCopy(files[i], 50, 0);
                auto bytes = Read(files[i]);
                // Flips a single bit, the smallest damage the check has to notice.
                bytes[6] ^= 1;
                WriteFile(files[i], bytes);
            }
        }
        auto db = Copy("LIVE");
        // A marker that no written file contains: if it is still there after a failed load, the
        // load did not touch the content.
        db->sum = -1;
        EXPECT_EQ(db->TryLoad(), c.loads);
        EXPECT_EQ(db->LatestTransaction(), c.expected);
        EXPECT_EQ(db->LastSavedTransaction(), c.expected);
        if (!c.loads) {
            EXPECT_EQ(db->sum, -1);  // untouched
        }
        if (std::string(c.what) == "tie takes b") {
            // 208 is 100 * 2 + 8, the sum written to b; a holds 108.
            EXPECT_EQ(db->sum, 208);
        }
    }
}

// The name passed to TryLoad chooses only the source. The object stays "LIVE", so Save writes the
// LIVE files and leaves the borrowed name behind.
TEST_F(TransactionDBBaseTest, LoadingAnotherCopysFilesKeepsTheOwnName) {
    SaveImage("ACK", 12, 5);
    auto live = Copy("LIVE");
    ASSERT_TRUE(live->TryLoad(std::string("ACK")));
    EXPECT_EQ(live->LatestTransaction(), 12u);
    ASSERT_TRUE(live->Save());
    EXPECT_TRUE(FileExists("v2_LIVEa.db"));
    EXPECT_TRUE(FileExists("v2_LIVEb.db"));
}

TEST_F(TransactionDBBaseTest, SaveAndLoadRoundTrip) {
    auto db = Copy("ACK");
    db->SetLatestTransaction(41);
    db->sum = 99;
    db->token = "T";
    ASSERT_TRUE(db->Save());
    EXPECT_EQ(db->LastSavedTransaction(), 41u);
    auto back = Copy("ACK");
    ASSERT_TRUE(back->TryLoad());
    EXPECT_EQ(back->LatestTransaction(), 41u);
    EXPECT_EQ(back->sum, 99);
    EXPECT_EQ(back->token, "T");
}

TEST_F(TransactionDBBaseTest, FailedSaveReportsFalseAndKeepsAnIntactCopy) {
    SaveImage("ACK", 3, 3);
    auto db = Copy("ACK");
    ASSERT_TRUE(db->TryLoad());
    db->SetLatestTransaction(4);
    // A save writes two files, so failing call 1 and then call 2 covers each of them.
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        Faults().FailWriteCall(call);
        EXPECT_FALSE(db->Save());
        EXPECT_EQ(db->LastSavedTransaction(), 3u);
        Faults().Heal();
        auto back = Copy("ACK");
        ASSERT_TRUE(back->TryLoad());
        // At least 3, not exactly 3: the file whose write went through may already hold version 4.
        EXPECT_GE(back->LatestTransaction(), 3u);
    }
}

TEST_F(TransactionDBBaseTest, NameBeforeItIsSetLogsAnError) {
    RecordingLog log;
    CounterDB db;
    EXPECT_FALSE(db.Name().has_value());
    EXPECT_TRUE(log.Contains("[ERR] [TransactionDBBase] Accessing Name before setting it!"));
}

TEST_F(TransactionDBBaseTest, ResetDeletesFilesAndEmpties) {
    RecordingLog log;
    SaveImage("LIVE", 9, 9);
    auto db = Copy("LIVE");
    ASSERT_TRUE(db->TryLoad());
    EXPECT_TRUE(db->ResetDB());
    EXPECT_EQ(db->LatestTransaction(), 0u);
    EXPECT_EQ(db->sum, 0);
    EXPECT_FALSE(FileExists("v2_LIVEa.db"));
    EXPECT_FALSE(FileExists("v2_LIVEb.db"));
    EXPECT_TRUE(log.Contains("[INF] [TransactionDBBase] Reseting Database."));
}

TEST_F(TransactionDBBaseTest, ApplyStepTakesOnlyTheMatchingVersion) {
    const LogSeverity threshold = Logger::maxLogSeverity;
    // The "Ignoring Transaction" line has Debug severity and would not pass a lower threshold. The
    // threshold is static, so the old value is put back at the end; the checks in between are
    // EXPECTs, which do not leave the test early.
    Logger::maxLogSeverity = LogSeverity::Debug;
    struct Case {
        std::uint64_t recordVersion;
        bool applied;
        std::uint64_t after;
    };
    // At version 5 only a record for version 5 fits and moves the image on to 6. An older record
    // (4) and one from ahead (6) are both ignored.
    for (const Case c : {Case{5, true, 6}, Case{4, false, 5}, Case{6, false, 5}}) {
        SCOPED_TRACE(c.recordVersion);
        RecordingLog log;
        auto db = Copy("LIVE");
        db->SetLatestTransaction(5);
        auto record = RecordAt(c.recordVersion, 3);
        EXPECT_EQ(db->ApplyTransaction(*record), c.applied);
        EXPECT_EQ(db->LatestTransaction(), c.after);
        EXPECT_EQ(db->sum, c.applied ? 3 : 0);
        EXPECT_EQ(db->token, c.applied ? record->NextSequenceToken() : std::nullopt);
        EXPECT_EQ(log.Contains("[DBG] [TransactionDBBase] Ignoring Transaction AddAmountRecord " +
                               std::to_string(c.recordVersion)),
                  !c.applied);
        EXPECT_FALSE(db->InTransaction());
    }
    Logger::maxLogSeverity = threshold;
}

TEST_F(TransactionDBBaseTest, ApplyInsideApplyIsRefused) {
    RecordingLog log;
    auto db = Copy("LIVE");
    NestingRecord outer;
    EXPECT_TRUE(db->ApplyTransaction(outer));
    // The inner record is refused while the outer one is being applied, so the sum stays 0 and the
    // version rises by the outer record alone, to 1.
    EXPECT_FALSE(outer.innerApplied);
    EXPECT_EQ(db->sum, 0);
    EXPECT_EQ(db->LatestTransaction(), 1u);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_TRUE(log.Contains("Cannot interrupt current Transaction!"));
}

// Each read of this clock moves it on by 4 ms, so the 10 ms budget runs out every third record.
class SteppingClock : public engine::Clock {
public:
    engine::DateTime UtcNow() override {
        // Time moves before it is returned, so even two reads in a row differ by 4 ms.
        now = now + engine::TimeSpan::FromMilliseconds(4);
        return now;
    }
    engine::DateTime now = engine::DateTime::Utc(637450560000000000);
};

TEST_F(TransactionDBBaseTest, ReplaySpreadsOverFramesAndSkipsRecordsThatDoNotFit) {
    std::vector<TransactionPtr> records;
    // Record 7 arrives while the image is at version 2 and is dropped, not kept for later. The
    // other seven records fit in turn and add 1 each, so both version and sum end at 7; a kept
    // record 7 would give 8.
    for (std::uint64_t v : {0, 1, 7, 2, 3, 4, 5, 6}) records.push_back(RecordAt(v, 1));
    auto db = Copy("LIVE");
    ASSERT_TRUE(frames.RunToEnd(db->ReapplyTransactionsCo(records)));
    EXPECT_EQ(frames.FramesUsed(), 0);  // the manual clock stands still: no wait
    EXPECT_EQ(db->LatestTransaction(), 7u);
    EXPECT_EQ(db->sum, 7);

    engine::SetClock(std::make_shared<SteppingClock>());
    auto slow = Copy("LIVE");
    ASSERT_TRUE(frames.RunToEnd(slow->ReapplyTransactionsCo(records)));
    // With eight records and a pause about every third one, the replay has to wait at least twice.
    EXPECT_GE(frames.FramesUsed(), 2);
    EXPECT_EQ(slow->LatestTransaction(), 7u);
}

}  // namespace

namespace {

TEST_F(TransactionDBBaseTest, SaveAfterAHalfFinishedSaveNeverLeavesNoIntactCopy) {
    auto db = Copy("ACK");
    db->SetLatestTransaction(3);
    ASSERT_TRUE(db->Save());
    // Both files hold images of this size, so it serves to place a crash inside the first or the
    // second write.
    const std::uint64_t fileSize = Read("v2_ACKa.db").size();
    for (std::uint64_t cut = 1; cut < fileSize; cut += 5) {
        SCOPED_TRACE("second save crashes after " + std::to_string(cut) + " bytes");
        // Copy a takes the new image, copy b runs out of room half way.
        db->SetLatestTransaction(4);
        // The budget covers all of file a and 10 bytes of b, which leaves a as the only intact
        // file, at version 4.
        Faults().CrashAfterBytes(fileSize + 10);
        ASSERT_FALSE(db->Save());
        Faults().Heal();
        // The next save dies inside its first write.
        db->SetLatestTransaction(5);
        Faults().CrashAfterBytes(cut);
        // This save has to begin with the broken file b. Beginning with a could tear the last
        // intact image, and the load below would find nothing.
        EXPECT_FALSE(db->Save());
        Restart();
        auto back = Copy("ACK");
        ASSERT_TRUE(back->TryLoad());
        EXPECT_GE(back->LatestTransaction(), 4u);
        // Brings both files back to an intact version 3, so each cut starts from the same state.
        db->SetLatestTransaction(3);
        ASSERT_TRUE(db->Save());
    }
}

}  // namespace
