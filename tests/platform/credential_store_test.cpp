/*
 * Checks the file based credential store on real files in a scratch folder: what it keeps per key,
 * which permissions it sets, what it refuses to overwrite, where its default file lies and how it
 * copes with several processes. Tests open a second store on the same path to show that the state
 * lives in the file and not in the object. The test of the default path changes the process
 * environment and puts HOME back at its end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/credential_store.h"
#include "support/scratch_folder.h"

namespace {

TEST(CredentialStoreTest, FileStoreKeepsSecretsPerKeyInAUserOnlyFile) {
    ScratchFolder folder;
    // Neither folder above the file exists yet, so the first Store has to create them.
    const auto file = folder.Path() / "config" / "SpaceTowers" / "credentials";
    platform::FileCredentialStore store(file);
    const auto keyA = platform::DatabaseCredentialKey("/data/one", "v2");
    const auto keyB = platform::DatabaseCredentialKey("/data/two", "v2");
    const auto keyC = platform::DatabaseCredentialKey("/data/one", "");
    // The key depends on both arguments: the same folder with another second value must not find
    // the first one's secret.
    EXPECT_NE(keyA, keyB);
    EXPECT_NE(keyA, keyC);

    EXPECT_FALSE(store.Load(keyA));
    ASSERT_TRUE(store.Store(keyA, "s3cret"));
    ASSERT_TRUE(store.Store(keyB, "other"));
    ASSERT_TRUE(store.Store(keyA, "changed"));
    platform::FileCredentialStore reopened(file);
    EXPECT_EQ(reopened.Load(keyA), "changed");
    EXPECT_EQ(reopened.Load(keyB), "other");
    EXPECT_FALSE(reopened.Load(keyC));

    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask strips the file type bits from st_mode. 0600 lets the owner alone read and write,
    // and 0700 keeps others out of the folder.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "a scratch file was left: " << entry.path();
    }

    ASSERT_TRUE(reopened.Remove(keyA));
    // The removal went through the other object, so Load has to look at the file again; a copy
    // kept in memory would still return the secret.
    EXPECT_FALSE(store.Load(keyA));
    EXPECT_EQ(store.Load(keyB), "other");
}

TEST(CredentialStoreTest, UnreadableFileIsNeverReplacedBlindly) {
    ScratchFolder folder;
    const auto file = folder.Path() / "credentials";
    std::ofstream(file) << "not json";
    platform::FileCredentialStore store(file);
    EXPECT_FALSE(store.Load("k"));
    // Treating unreadable content as an empty store would wipe whatever entries the file held, so
    // Store has to fail and leave the bytes as they were.
    EXPECT_FALSE(store.Store("k", "v"));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not json");
}

TEST(CredentialStoreTest, KeyOrSecretThatIsNotUtf8IsRefusedAndTheFileKept) {
    ScratchFolder folder;
    const auto file = folder.Path() / "credentials";
    platform::FileCredentialStore store(file);
    ASSERT_TRUE(store.Store("k", "kept"));
    // A data folder path on Linux is any bytes; the file's text form cannot hold these.
    EXPECT_FALSE(store.Store(platform::DatabaseCredentialKey("/data/\xff", "v2"), "s"));
    // 0xc3 opens a two byte sequence whose second byte is lacking, while 0xff in the key above
    // cannot occur in UTF-8 at all. Both refusals leave the earlier entry for "k" in place.
    EXPECT_FALSE(store.Store("k", "\xc3"));
    EXPECT_EQ(store.Load("k"), "kept");
}

TEST(CredentialStoreTest, DefaultFileFollowsTheEnvironment) {
    ::setenv("ST_CREDENTIALS_FILE", "/tmp/x/creds", 1);
    // Each variable is removed before the next check so that the next place in the order shows:
    // the explicit file, then the XDG folder, then .config under HOME.
    EXPECT_EQ(platform::FileCredentialStore::DefaultFile(), "/tmp/x/creds");
    ::unsetenv("ST_CREDENTIALS_FILE");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(platform::FileCredentialStore::DefaultFile(), "/cfg/SpaceTowers/credentials");
    ::unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Copied before HOME is changed, since setenv may invalidate the text getenv pointed to. The
    // checks use EXPECT, so a failure still reaches the restoring code below.
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(platform::FileCredentialStore::DefaultFile(), "/home/p/.config/SpaceTowers/credentials");
    if (home) {
        ::setenv("HOME", savedHome.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

}  // namespace

namespace {

// Games on one machine share the file; each stores its own database's entry. Processes that store
// at the same moment must not write back each other's stale copies.
TEST(CredentialStoreTest, ProcessesStoringAtOnceKeepEveryonesEntries) {
    ScratchFolder folder;
    const auto file = folder.Path() / "credentials";
    constexpr int Processes = 6;
    constexpr int KeysEach = 15;
    std::vector<pid_t> children;
    for (int p = 0; p < Processes; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::FileCredentialStore store(file);
            bool stored = true;
            for (int k = 0; k < KeysEach; ++k) {
                // Store stands on the left of && so that it still runs after an earlier failure.
                stored = store.Store("p" + std::to_string(p) + "k" + std::to_string(k), "secret") && stored;
            }
            // The child leaves through its exit code, as a failed EXPECT would be recorded in its
            // own memory alone. _Exit also skips the exit handlers inherited from the test
            // program.
            std::_Exit(stored ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first; a child
        // killed by a signal fails here.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    platform::FileCredentialStore store(file);
    int found = 0;
    for (int p = 0; p < Processes; ++p) {
        for (int k = 0; k < KeysEach; ++k) found += store.Load("p" + std::to_string(p) + "k" + std::to_string(k)).has_value();
    }
    // Read after all children have ended: 6 * 15 = 90 distinct keys, p0k0 to p5k14. A process that
    // wrote back an old copy of the file would lose others' entries and lower the count.
    EXPECT_EQ(found, Processes * KeysEach);
}

}  // namespace
