/*
 * Writes journal files, damages them at chosen offsets, repairs them and reads them back as a list
 * of versions. The verifier walks a file entry by entry, while the manager appends, repairs,
 * batches and trims the same file. The damage tests share one order: write the journal, change its
 * bytes, run the repair, compare what is left. A backup file and injected write faults stand for
 * what an interrupted repair or append can leave behind.
 */
#include <gtest/gtest.h>

#include "engine/files/forwarding_file_system.h"
#include "statedb/journal_entry.h"
#include "statedb/statedb_fixtures.h"
#include "statedb/transaction_manager.h"
#include "statedb/transaction_verifier.h"

namespace {

using Versions = std::vector<std::uint64_t>;
const std::string Journal = "v2_transactions.dat";
const std::string Backup = "v2_transactions.bak";

class JournalTest : public ::testing::Test, public StateDbTest {
protected:
    // A reference to an instance that GetInstance keeps, so it is not rebuilt along with the
    // fixture.
    TransactionManager& journal = TransactionManager::GetInstance(std::string("v2"));

    // ASSERT_TRUE returns from this helper alone, so after a failed repair the test body still
    // goes on.
    void Repair() { ASSERT_TRUE(frames.RunToEnd(journal.EnsureValidTransactionFile())); }

    // Byte offsets where each entry of the journal file begins.
    std::vector<std::size_t> EntryStarts(const std::vector<std::uint8_t>& file) {
        std::vector<std::size_t> starts;
        std::size_t at = 0;
        // Follows the length fields and checks neither marker nor digest, so it needs an undamaged
        // file. A tail shorter than the 5 bytes of marker and length begins no entry. With
        // payloads of 30 bytes the starts are 0, 51, 102, since 5 + 30 + 16 = 51.
        while (at + 5 <= file.size()) {
            starts.push_back(at);
            const std::uint32_t n = file[at + 1] | file[at + 2] << 8 | file[at + 3] << 16 | file[at + 4] << 24;
            at += 5 + n + 16;
        }
        return starts;
    }
};

TEST_F(JournalTest, FileNamesFollowThePrefix) {
    EXPECT_EQ(journal.GetFileName(), "v2_transactions.dat");
    EXPECT_EQ(journal.GetBackupFileName(), "v2_transactions.bak");
    EXPECT_EQ(TransactionManager::GetInstance(std::nullopt).GetFileName(), "transactions.dat");
    // An empty prefix and no prefix name the same file, so they must lead to the same object.
    EXPECT_EQ(&TransactionManager::GetInstance(std::string("")), &TransactionManager::GetInstance(std::nullopt));
}

TEST_F(JournalTest, EntryLayoutIsMarkerLengthPayloadDigest) {
    const auto entry = journal_entry::Encode(*RecordAt(7, 3));
    ASSERT_TRUE(entry);
    const std::uint32_t n = (*entry)[1] | (*entry)[2] << 8 | (*entry)[3] << 16 | (*entry)[4] << 24;
    EXPECT_EQ((*entry)[0], 1);
    EXPECT_EQ(entry->size(), 5 + n + 16);
    // Payload starts with the type id 901 = 0x385, little-endian, then the header's dbVersion.
    EXPECT_EQ((*entry)[5], 0x85);
    EXPECT_EQ((*entry)[6], 0x03);
    // Offset 9 is the 5 bytes before the payload plus the 4 of the type id.
    EXPECT_EQ((*entry)[9], 7);
}

TEST_F(JournalTest, StoreThenReadBackInOrder) {
    for (std::uint64_t v = 0; v < 3; ++v) ASSERT_TRUE(journal.StoreTransaction(*RecordAt(v, 10)));
    EXPECT_EQ(JournalVersions(), (Versions{0, 1, 2}));
}

TEST_F(JournalTest, UnregisteredRecordIsNotWritten) {
    UnregisteredRecord record;
    EXPECT_FALSE(journal.StoreTransaction(record));
    EXPECT_FALSE(FileExists(Journal) && !Read(Journal).empty());
}

TEST_F(JournalTest, MissingOrEmptyJournalVerifiesEmpty) {
    // Nothing has written the journal here. A missing file has to read as a valid journal without
    // entries, so that a first start is not taken for damage.
    TransactionVerifier verifier(Journal);
    ASSERT_TRUE(frames.RunToEnd(verifier.ReadAllCo()));
    EXPECT_TRUE(verifier.ValidatedTransactions().empty());
    EXPECT_FALSE(verifier.HasError());
    EXPECT_EQ(verifier.HighestTransaction(), 0u);
    Repair();
    EXPECT_TRUE(Read(Journal).empty());
}

TEST_F(JournalTest, RepairKeepsTheLongestValidBeginning) {
    struct Case {
        const char* what;
        Versions written;
        int damagedEntry;  // -1: none
        Versions kept;
    };
    const Case cases[] = {
        {"third entry has a wrong digest", {1, 2, 3, 4}, 2, {1, 2}},
        {"gap in the versions", {5, 6, 8}, -1, {5, 6}},
        {"first entry damaged", {1, 2}, 0, {}},
        {"clean journal", {3, 4, 5}, -1, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteJournal(Journal, c.written);
        if (c.damagedEntry >= 0) {
            auto bytes = Read(Journal);
            const auto starts = EntryStarts(bytes);
            // Offset 9 skips marker, length and type id, so the flipped bit falls in the stored
            // version. Marker and length stay readable, which leaves the damage for the digest to
            // find.
            bytes[starts[c.damagedEntry] + 9] ^= 0x40;  // inside the payload: digest mismatch
            WriteFile(Journal, bytes);
        }
        Repair();
        // In the gap case each entry is intact, yet 8 does not follow 6 and is dropped. Damage to
        // entry 0 leaves nothing, although entry 1 is whole.
        EXPECT_EQ(JournalVersions(), c.kept);
        EXPECT_FALSE(FileExists(Backup));
    }
}

TEST_F(JournalTest, EverySingleDamagedByteCutsBackToTheEntriesBeforeIt) {
    WriteJournal(Journal, {1, 2, 3});
    const auto original = Read(Journal);
    const auto starts = EntryStarts(original);
    for (std::size_t at = 0; at < original.size(); ++at) {
        SCOPED_TRACE("byte " + std::to_string(at));
        auto damaged = original;
        damaged[at] ^= 0xFF;
        WriteFile(Journal, damaged);
        Repair();
        // Finds the entry that holds the damaged byte: the last one that starts at or before it.
        // With starts 0, 51, 102, byte 60 gives entry 1, so version 1 has to survive.
        std::size_t entry = 0;
        while (entry + 1 < starts.size() && starts[entry + 1] <= at) ++entry;
        const auto kept = JournalVersions();
        // The damaged entry and all after it are gone; every entry before it is kept. A marker
        // byte turned into a stray byte may leave the later entries readable: never more than
        // the original.
        ASSERT_GE(kept.size(), entry);
        const Versions all{1, 2, 3};
        // The assertion above has to end the test on a short list, or kept.begin() + entry would
        // run past its end.
        EXPECT_EQ(Versions(kept.begin(), kept.begin() + static_cast<long>(entry)),
                  Versions(all.begin(), all.begin() + static_cast<long>(entry)));
        if (at != starts[entry]) {
            EXPECT_EQ(kept.size(), entry);
        }
        // A fresh read of the repaired file must find no error, or the next start would have to
        // repair it again.
        TransactionVerifier after(Journal);
        while (after.Next()) {}
        EXPECT_FALSE(after.HasError());
    }
}

TEST_F(JournalTest, EveryTruncatedTailKeepsTheWholeEntriesBeforeIt) {
    WriteJournal(Journal, {1, 2, 3});
    const auto original = Read(Journal);
    const auto starts = EntryStarts(original);
    for (std::size_t length = 0; length <= original.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        WriteFile(Journal, std::vector<std::uint8_t>(original.begin(), original.begin() + static_cast<long>(length)));
        Repair();
        std::size_t whole = 0;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // An entry ends where the next one starts, the last at the end of the file. With
            // starts 0, 51, 102 a cut at 101 holds one whole entry, a cut at 102 two.
            const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : original.size();
            if (end <= length) whole = i + 1;
        }
        EXPECT_EQ(JournalVersions().size(), whole);
    }
}

TEST_F(JournalTest, StrayByteBetweenEntriesIsSteppedOverByEveryReader) {
    WriteJournal(Journal, {10, 11, 12});
    auto bytes = Read(Journal);
    const auto starts = EntryStarts(bytes);
    // 0x07 differs from the marker value 1, so it cannot pass for the start of an entry.
    bytes.insert(bytes.begin() + static_cast<long>(starts[1]), 0x07);
    WriteFile(Journal, bytes);

    TransactionVerifier verifier(Journal);
    while (verifier.Next()) {}
    EXPECT_FALSE(verifier.HasError());
    EXPECT_TRUE(verifier.StrayBytesSeen());
    EXPECT_EQ(verifier.HighestTransaction(), 12u);

    const auto batch = journal.GetTransactions(0, 10);
    ASSERT_EQ(batch.size(), 3u);

    // The repair writes the journal back clean.
    Repair();
    EXPECT_EQ(Read(Journal).size(), bytes.size() - 1);
    EXPECT_EQ(JournalVersions(), (Versions{10, 11, 12}));

    // The trim steps over it too.
    WriteFile(Journal, bytes);
    // The stray byte lies right before 11, the first entry to keep, so the trim has to find that
    // entry behind it.
    ASSERT_TRUE(journal.DeleteTransaction(11));
    EXPECT_EQ(JournalVersions(), (Versions{11, 12}));
}

TEST_F(JournalTest, BackupIsTakenBackOnlyWhenItReachesFurther) {
    struct Case {
        const char* what;
        Versions journalVersions;
        Versions backupVersions;
        Versions expected;
        bool backupStays;
    };
    const Case cases[] = {
        {"equal highest: ignored and kept", {3, 4, 5}, {5}, {3, 4, 5}, true},
        {"higher: replaces the journal", {3, 4}, {3, 4, 5, 6}, {3, 4, 5, 6}, false},
        {"lower: ignored", {3, 4, 5}, {4}, {3, 4, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteJournal(Journal, c.journalVersions);
        WriteJournal(Backup, c.backupVersions);
        // The highest version decides: 6 against 4 brings the backup in, while 5 against 5 and 4
        // against 5 leave the journal alone.
        Repair();
        EXPECT_EQ(JournalVersions(), c.expected);
        EXPECT_EQ(FileExists(Backup), c.backupStays);
        // std::filesystem::remove returns false for a missing file, so the round that used up its
        // backup passes here too.
        std::filesystem::remove(PathOf(Backup));
    }
}

TEST_F(JournalTest, UploadBatchStartsAtTheMinimumAndHoldsUpToCountPlusOne) {
    WriteJournal(Journal, {8, 9, 10, 11, 12, 13});
    struct Case {
        std::int32_t count;
        Versions expected;
    };
    // The limit is "stop once the batch holds more than count", so a negative count reads nothing.
    for (const Case& c : {Case{2, {10, 11, 12}}, Case{0, {10}}, Case{-1, {}}}) {
        SCOPED_TRACE(c.count);
        Versions got;
        // Versions 8 and 9 lie below the minimum and do not count. For count 2 the batch sizes 0,
        // 1 and 2 let another record in and 3 stops; for count 0 one record gets in, as 0 is not
        // more than 0.
        for (const auto& record : journal.GetTransactions(10, c.count)) got.push_back(record->DBVersion());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(JournalTest, UploadBatchFoldsMergeableNeighbours) {
    for (std::uint64_t v = 0; v < 3; ++v) {
        // Amounts 1, 2 and 4 give 7 when all three are folded; a record left out would lower the
        // total.
        MergingRecord record(static_cast<std::int32_t>(1 << v));
        record.SetDBVersion(v);
        ASSERT_TRUE(journal.StoreTransaction(record));
    }
    const auto batch = journal.GetTransactions(0, 10);
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(static_cast<MergingRecord&>(*batch[0]).amount, 7);
}

TEST_F(JournalTest, TrimKeepsFromTheAcknowledgedVersionOn) {
    WriteJournal(Journal, {10, 11, 12, 13, 14});
    ASSERT_TRUE(journal.DeleteTransaction(12));
    EXPECT_EQ(JournalVersions(), (Versions{12, 13, 14}));
    // 15 lies past the last entry, 14. With nothing to keep, the file is deleted and not left
    // empty.
    ASSERT_TRUE(journal.DeleteTransaction(15));
    EXPECT_FALSE(FileExists(Journal));
}

TEST_F(JournalTest, TrimToNothingDeletesTheJournalButLeavesTheBackup) {
    // A backup that a failed repair left behind is what the next start takes back.
    WriteJournal(Journal, {10, 11});
    WriteJournal(Backup, {10, 11, 12});
    ASSERT_TRUE(journal.DeleteTransaction(15));
    EXPECT_FALSE(FileExists(Journal));
    EXPECT_EQ(JournalVersions(Backup), (Versions{10, 11, 12}));
}

// Refuses to delete one file; every other call goes through.
class RefusingDelete : public engine::ForwardingFileSystem {
public:
    // In the initialiser the parameter hides the member of the same name, so the inner refused is
    // the argument.
    RefusingDelete(std::shared_ptr<engine::FileSystem> target, std::string refused)
        : ForwardingFileSystem(std::move(target)), refused(std::move(refused)) {}
    bool Delete(const std::string& name) override { return name != refused && ForwardingFileSystem::Delete(name); }

private:
    std::string refused;
};

TEST_F(JournalTest, DeletingBothFilesGoesOnToTheJournalWhenTheBackupStays) {
    WriteJournal(Journal, {3, 4});
    WriteJournal(Backup, {3});
    const auto folder = std::filesystem::path(PathOf(Journal)).parent_path();
    engine::SetFiles(std::make_shared<RefusingDelete>(std::make_shared<engine::DiskFileSystem>(folder), Backup));
    // The answer is false because one file stayed, but the journal has to go all the same.
    EXPECT_FALSE(journal.DeleteTransactions());
    EXPECT_FALSE(FileExists(Journal));
    EXPECT_TRUE(FileExists(Backup));
}

TEST_F(JournalTest, PartlyFailedAppendCutsTheFileBack) {
    ASSERT_TRUE(journal.StoreTransaction(*RecordAt(0, 1)));
    const auto before = Read(Journal);
    // The bytes that still fit: none, the marker, marker and length, and 20, which is short of any
    // whole entry because 5 + n + 16 is at least 21.
    for (const std::uint64_t room : {0ull, 1ull, 5ull, 20ull}) {
        SCOPED_TRACE("room " + std::to_string(room));
        Faults().DiskFullAfterBytes(room);
        EXPECT_FALSE(journal.StoreTransaction(*RecordAt(1, 2)));
        EXPECT_EQ(Read(Journal), before);
        Faults().Heal();
    }
    EXPECT_TRUE(journal.StoreTransaction(*RecordAt(1, 2)));
    Repair();
    EXPECT_EQ(JournalVersions(), (Versions{0, 1}));
}

TEST_F(JournalTest, HalfEntryThatCouldNotBeCutBlocksFurtherAppendsUntilCut) {
    ASSERT_TRUE(journal.StoreTransaction(*RecordAt(0, 1)));
    const auto before = Read(Journal);
    // The append stops after 10 bytes and the cut-back fails with it.
    Faults().CrashAfterBytes(10);
    EXPECT_FALSE(journal.StoreTransaction(*RecordAt(1, 2)));
    // An entry written behind the half one would be lost, since a repair drops what follows such
    // damage. So the journal refuses it.
    EXPECT_FALSE(journal.StoreTransaction(*RecordAt(1, 2)));
    Faults().Heal();
    // This call has to cut off the left-over bytes before it appends, so that version 1 directly
    // follows version 0.
    EXPECT_TRUE(journal.StoreTransaction(*RecordAt(1, 2)));
    Repair();
    EXPECT_EQ(JournalVersions(), (Versions{0, 1}));
}

}  // namespace
