// The main of every test program. Tests run headless and silent by default, and find the source
// tree (assets/ and friends) without help from the environment; a variable already set wins, so a
// developer can still point a run at a real display or another assets folder. Records the tests
// make carry the build's hash, as in every other program; fixtures that pin bytes set their own.
// The per-user data and state folders always point at a scratch folder of this run: a language
// choice or a store ledger left in the developer's own folders must never reach a result.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "transactions/build_hash.h"

int main(int argc, char** argv) {
    InstallBuildHash(argc > 0 ? argv[0] : "test");
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ST_SOURCE_DIR", ST_SOURCE_DIR_DEFAULT, 0);

    char scratchTemplate[] = "/tmp/st-test-home-XXXXXX";
    const char* scratchHome = mkdtemp(scratchTemplate);
    if (scratchHome == nullptr) return 2;
    const std::string home = scratchHome;
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);

    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
