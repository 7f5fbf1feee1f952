// The main of every test program. Tests run headless and silent by default, and find the source
// tree (assets/ and friends) without help from the environment; a variable already set wins, so a
// developer can still point a run at a real display or another assets folder. Records the tests
// make carry the build's hash, as in every other program; fixtures that pin bytes set their own.

#include <gtest/gtest.h>

#include <cstdlib>

#include "transactions/build_hash.h"

int main(int argc, char** argv) {
    InstallBuildHash(argc > 0 ? argv[0] : "test");
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ST_SOURCE_DIR", ST_SOURCE_DIR_DEFAULT, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
