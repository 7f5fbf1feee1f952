#include "engine/system/build_commit.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// A build from a git checkout carries an abbreviated commit hash; a source archive says so.
TEST(BuildCommit, IsAnAbbreviatedHashOrSaysUnknown) {
    const std::string hash(engine::BuildCommitHash());
    if (hash == engine::UnknownBuildCommit) GTEST_SKIP() << "built outside a git checkout";
    EXPECT_TRUE(std::regex_match(hash, std::regex("[0-9a-f]{7,40}"))) << hash;
}

}  // namespace
