/*
 * Checks DiskFileSystem against a real scratch folder: how overwriting, appending, copying,
 * truncating and deleting change the bytes on disk. Most tests write through the class and read
 * back through it. Failures come back as false or an empty optional, and the tests also check what
 * a refused operation leaves behind.
 */
#include "engine/files/disk_file_system.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Keeps a missing file apart from an empty one, which would give an empty string.
std::string Text(const std::optional<Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

class DiskFileSystemTest : public ::testing::Test {
protected:
    // Must be declared before the file system, which is built from its path.
    ScratchFolder folder;
    DiskFileSystem files{folder.Path()};
};

// Writing starts at the front and does not shorten the file: 3 bytes over 10 replace "012" and
// leave "3456789", so the size stays 10. Content that may shrink needs a Truncate as well.
TEST_F(DiskFileSystemTest, WriteOverKeepsTheOldTailWhenTheNewContentIsShorter) {
    ASSERT_TRUE(files.WriteOver("settings_A.dat", AsBytes("0123456789")));
    ASSERT_TRUE(files.WriteOver("settings_A.dat", AsBytes("abc")));

    EXPECT_EQ(Text(files.ReadAll("settings_A.dat")), "abc3456789");
    EXPECT_EQ(files.Size("settings_A.dat"), 10u);
}

TEST_F(DiskFileSystemTest, WriteOverCreatesAMissingFileAndGrowsAShortOne) {
    ASSERT_TRUE(files.WriteOver("lang.dat", AsBytes("ab")));
    ASSERT_TRUE(files.WriteOver("lang.dat", AsBytes("xyz!")));
    EXPECT_EQ(Text(files.ReadAll("lang.dat")), "xyz!");
}

TEST_F(DiskFileSystemTest, AppendAddsAtTheEndAndIsVisibleToAnotherReaderAtOnce) {
    ASSERT_TRUE(files.Append("v2_transactions.dat", AsBytes("one,")));
    ASSERT_TRUE(files.Append("v2_transactions.dat", AsBytes("two")));

    // Reads past the class under test, so bytes still held in a buffer of its own would be missing
    // here.
    std::ifstream direct(folder.File("v2_transactions.dat"), std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(direct)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, "one,two");
}

// Unlike WriteOver, Copy leaves no tail of a longer target behind.
TEST_F(DiskFileSystemTest, CopyReplacesTheWholeTarget) {
    ASSERT_TRUE(files.WriteOver("backup.bak", AsBytes("new")));
    ASSERT_TRUE(files.WriteOver("journal.dat", AsBytes("a much longer old journal")));

    ASSERT_TRUE(files.Copy("backup.bak", "journal.dat"));

    EXPECT_EQ(Text(files.ReadAll("journal.dat")), "new");
    EXPECT_EQ(Text(files.ReadAll("backup.bak")), "new");
}

// A copy that emptied its target before reading the source would lose everything here.
TEST_F(DiskFileSystemTest, CopyOntoItselfKeepsTheContent) {
    ASSERT_TRUE(files.WriteOver("journal.dat", AsBytes("keep me")));
    EXPECT_TRUE(files.Copy("journal.dat", "journal.dat"));
    EXPECT_EQ(Text(files.ReadAll("journal.dat")), "keep me");
}

// The source has to be found before the target is touched, or a failed restore would destroy the
// old journal.
TEST_F(DiskFileSystemTest, CopyOfAMissingFileFailsAndLeavesTheTarget) {
    ASSERT_TRUE(files.WriteOver("journal.dat", AsBytes("old")));
    EXPECT_FALSE(files.Copy("missing.bak", "journal.dat"));
    EXPECT_EQ(Text(files.ReadAll("journal.dat")), "old");
}

TEST_F(DiskFileSystemTest, MissingFilesAnswerNothingAndDeleteOfThemSucceeds) {
    EXPECT_FALSE(files.Exists("nothing.dat"));
    EXPECT_EQ(files.ReadAll("nothing.dat"), std::nullopt);
    EXPECT_EQ(files.Size("nothing.dat"), std::nullopt);
    EXPECT_FALSE(files.Truncate("nothing.dat", 0));
    // The file being gone is the result asked for, so deleting a missing one counts as success,
    // while truncating it does not.
    EXPECT_TRUE(files.Delete("nothing.dat"));
}

TEST_F(DiskFileSystemTest, DeleteRemovesAndTruncateCutsButNeverGrows) {
    ASSERT_TRUE(files.WriteOver("a.db", AsBytes("123456")));
    // 7 is more than the 6 bytes present, so the call is refused rather than padding the file.
    EXPECT_FALSE(files.Truncate("a.db", 7));
    ASSERT_TRUE(files.Truncate("a.db", 2));
    EXPECT_EQ(Text(files.ReadAll("a.db")), "12");

    ASSERT_TRUE(files.Delete("a.db"));
    EXPECT_FALSE(files.Exists("a.db"));
}

TEST_F(DiskFileSystemTest, AFolderIsNotAFileAndWritesIntoAMissingFolderFail) {
    std::filesystem::create_directory(folder.Path() / "sub");
    EXPECT_FALSE(files.Exists("sub"));
    EXPECT_EQ(files.ReadAll("sub"), std::nullopt);

    // Constructing on a missing folder is allowed; the writes report the failure instead of
    // creating the folder.
    DiskFileSystem nowhere(folder.Path() / "does-not-exist");
    EXPECT_FALSE(nowhere.WriteOver("a.db", AsBytes("x")));
    EXPECT_FALSE(nowhere.Append("a.db", AsBytes("x")));
}

}  // namespace
}  // namespace engine
