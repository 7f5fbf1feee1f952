// The build hash comes from the config the build wrote; without one it is empty.

#include "game/build_config/client_build_config_manager.h"

#include <gtest/gtest.h>

#include "engine/system/build_commit.h"

namespace {

TEST(ClientBuildConfig, TheHashIsTheBuildsCommitAndEmptyWithoutAConfig) {
    EXPECT_EQ(ClientBuildConfigManager(std::nullopt).BuildHash(), "");
    EXPECT_EQ(ClientBuildConfigManager(ClientBuildConfig{"1a2b3c4"}).BuildHash(), "1a2b3c4");
    EXPECT_EQ(ClientBuildConfigManager::Instance().BuildHash(), engine::BuildCommitHash());
}

}  // namespace
