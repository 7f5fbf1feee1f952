#include "backend/kestrel_v2_config_manager.h"

#include <gtest/gtest.h>

namespace {

TEST(KestrelV2ConfigManagerTest, ThePackagedGameNamesNoBackendSoNothingConnects) {
    const KestrelV2ConfigManager& config = KestrelV2ConfigManager::Instance();
    ASSERT_TRUE(config.Loaded());
    EXPECT_EQ(config.KestrelSocketURL(), "");
    EXPECT_EQ(config.GameId(), "spacetowers");
}

TEST(KestrelV2ConfigManagerTest, TheSocketAddressIsTheGivenBackendOnTheLivePath) {
    KestrelV2ConfigManager config(KestrelV2Config{"spacetowers", ""});
    config.SetWebSocketURL("ws://127.0.0.1:8080");
    EXPECT_EQ(config.KestrelSocketURL(), "ws://127.0.0.1:8080/live");
}

}  // namespace
