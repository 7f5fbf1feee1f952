/*
 * Puts a file system wrapper over a real disk folder and checks what survives when writes fail,
 * crash part way or run out of room. A test arms a fault on the wrapper, makes calls whose boolean
 * result tells whether they completed, then reads the folder through a fresh DiskFileSystem, so
 * the verdict rests on the bytes on disk. The wrapper and its target share one scratch folder,
 * which lets a test prepare files behind the wrapper's back.
 */
#include "engine/files/fault_injecting_file_system.h"

#include "engine/files/disk_file_system.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// An absent file turns into a visible marker, which keeps it distinct from an empty file, whose
// text is the empty string.
std::string Text(const std::optional<Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

class FaultInjectingFileSystemTest : public ::testing::Test {
protected:
    // What the next start of the app sees: a fresh file system over the same folder.
    std::string OnDisk(const std::string& name) { return Text(DiskFileSystem(folder.Path()).ReadAll(name)); }

    // Declaration order matters: the folder must exist before disk takes its path, and disk before
    // files wraps it. Destruction runs in reverse, so the folder goes last.
    ScratchFolder folder;
    std::shared_ptr<DiskFileSystem> disk = std::make_shared<DiskFileSystem>(folder.Path());
    FaultInjectingFileSystem files{disk};
};

TEST_F(FaultInjectingFileSystemTest, WithoutFaultsItBehavesLikeItsTarget) {
    ASSERT_TRUE(files.WriteOver("a", AsBytes("hello")));
    ASSERT_TRUE(files.Append("a", AsBytes("!")));
    ASSERT_TRUE(files.Copy("a", "b"));
    EXPECT_EQ(OnDisk("b"), "hello!");
    EXPECT_EQ(files.WriteCalls(), 3);
    // 5 bytes for "hello", 1 for "!" and 6 for the copy: a Copy counts the bytes it writes to its
    // destination.
    EXPECT_EQ(files.BytesWritten(), 12u);
}

TEST_F(FaultInjectingFileSystemTest, TheKthWriteCallFailsWithoutWritingAndTheOthersWork) {
    // Counting is 1-based and the fault fires once, so the third append succeeds again.
    files.FailWriteCall(2);
    EXPECT_TRUE(files.Append("journal", AsBytes("one")));
    EXPECT_FALSE(files.Append("journal", AsBytes("two")));
    EXPECT_TRUE(files.Append("journal", AsBytes("three")));
    EXPECT_EQ(OnDisk("journal"), "onethree");
    EXPECT_FALSE(files.Crashed());
}

TEST_F(FaultInjectingFileSystemTest, EachKindOfWriteCallCountsTowardsK) {
    ASSERT_TRUE(files.WriteOver("src", AsBytes("data")));
    // Counting starts when the fault is armed. The WriteOver above is left out, which makes the
    // Copy call number 1.
    files.FailWriteCall(1);
    EXPECT_FALSE(files.Copy("src", "dst"));
    EXPECT_FALSE(files.Exists("dst"));

    files.FailWriteCall(1);
    EXPECT_FALSE(files.WriteOver("src", AsBytes("DATA")));
    EXPECT_EQ(OnDisk("src"), "data");
}

// Crashing at every byte of a run of writes: a fresh reader sees exactly the first n bytes that
// were handed over, laid out as each call's contract allows, and nothing after the crash.
TEST_F(FaultInjectingFileSystemTest, ACrashAtByteNLeavesExactlyTheFirstNBytesWritten) {
    const std::string first = "0123456789";  // WriteOver over "abcdefghijklmnop"
    const std::string second = "XYZ";        // Append
    const std::string old = "abcdefghijklmnop";
    for (std::size_t n = 0; n <= first.size() + second.size(); ++n) {
        SCOPED_TRACE("crash at byte " + std::to_string(n));
        // A crashed wrapper refuses writes, so each round heals it first. The old content goes in
        // through disk and uses up none of the n bytes.
        files.Heal();
        ASSERT_TRUE(disk->Delete("f"));
        ASSERT_TRUE(disk->WriteOver("f", AsBytes(old)));

        files.CrashAfterBytes(n);
        const bool firstDone = files.WriteOver("f", AsBytes(first));
        const bool secondDone = files.Append("f", AsBytes(second));

        // With n = 12, ofFirst is 10 and ofSecond 2, giving "0123456789" + "klmnop" + "XY". The
        // old tail stays because WriteOver does not shorten a longer file.
        const std::size_t ofFirst = std::min(n, first.size());
        const std::size_t ofSecond = n - ofFirst;
        std::string expected = first.substr(0, ofFirst) + old.substr(ofFirst) + second.substr(0, ofSecond);
        EXPECT_EQ(OnDisk("f"), expected);
        EXPECT_EQ(firstDone, n >= first.size());
        EXPECT_EQ(secondDone, n >= first.size() + second.size());
        EXPECT_EQ(files.Crashed(), n < first.size() + second.size());
    }
}

TEST_F(FaultInjectingFileSystemTest, AfterACrashNothingChangesOnDisk) {
    ASSERT_TRUE(files.WriteOver("keep", AsBytes("kept")));
    files.CrashAfterBytes(2);
    EXPECT_FALSE(files.Append("log", AsBytes("abcd")));
    ASSERT_TRUE(files.Crashed());

    EXPECT_FALSE(files.Delete("keep"));
    EXPECT_FALSE(files.Truncate("keep", 1));
    EXPECT_FALSE(files.WriteOver("keep", AsBytes("gone")));
    EXPECT_FALSE(files.Copy("log", "keep"));
    EXPECT_EQ(OnDisk("keep"), "kept");
    EXPECT_EQ(OnDisk("log"), "ab");
    EXPECT_EQ(Text(files.ReadAll("log")), "ab");
}

TEST_F(FaultInjectingFileSystemTest, ACrashInsideACopyLeavesAPrefixOfTheSource) {
    ASSERT_TRUE(files.WriteOver("backup", AsBytes("new journal")));
    ASSERT_TRUE(files.WriteOver("journal", AsBytes("the old journal, longer")));
    // Unlike an interrupted WriteOver, an interrupted Copy keeps no tail of the longer old
    // content.
    files.CrashAfterBytes(3);
    EXPECT_FALSE(files.Copy("backup", "journal"));
    EXPECT_EQ(OnDisk("journal"), "new");
}

TEST_F(FaultInjectingFileSystemTest, AFullDiskRefusesGrowthButLetsFilesBeRewrittenInPlace) {
    ASSERT_TRUE(files.WriteOver("db", AsBytes("12345678")));
    // The budget counts growth: "abc" takes 3 of 4 bytes, then "defg" lands its "d" and reports
    // failure.
    files.DiskFullAfterBytes(4);

    EXPECT_TRUE(files.Append("journal", AsBytes("abc")));
    EXPECT_FALSE(files.Append("journal", AsBytes("defg")));  // one byte of room left
    EXPECT_EQ(OnDisk("journal"), "abcd");
    EXPECT_FALSE(files.Append("journal", AsBytes("h")));

    EXPECT_TRUE(files.WriteOver("db", AsBytes("ABCDEFGH")));  // same size: no room needed
    EXPECT_FALSE(files.WriteOver("db", AsBytes("ABCDEFGHIJ")));
    EXPECT_EQ(OnDisk("db"), "ABCDEFGH");

    EXPECT_TRUE(files.Delete("journal"));
    EXPECT_FALSE(files.Crashed());
}

TEST_F(FaultInjectingFileSystemTest, HealDisarmsEveryFault) {
    // Each of these faults alone would make the append below fail.
    files.FailWriteCall(1);
    files.DiskFullAfterBytes(0);
    files.CrashAfterBytes(0);
    files.Heal();
    EXPECT_TRUE(files.Append("a", AsBytes("free again")));
    EXPECT_EQ(OnDisk("a"), "free again");
}

}  // namespace
}  // namespace engine
