/*
 * Checks that the packaged Kestrel config loads with paths but an empty address, and that a base
 * address set later is combined with an environment segment and an endpoint path.
 */
#include "backend/kestrel_config_manager.h"

#include <gtest/gtest.h>

namespace {

TEST(KestrelConfigManagerTest, ThePackagedConfigNamesThePathsButNoAddress) {
    const KestrelConfigManager& config = KestrelConfigManager::Instance();
    ASSERT_TRUE(config.Loaded());
    EXPECT_EQ(config.KestrelURL(), "");
    EXPECT_EQ(config.AuthEndpoint(), "/Auth");
    EXPECT_EQ(config.GameDBEndpoint(), "/GameDB");
}

TEST(KestrelConfigManagerTest, AddressesPerEnvironment) {
    KestrelConfig asset;
    asset.AdminUser = "/AdminUser";
    KestrelConfigManager config(asset);
    config.SetBaseURL("http://127.0.0.1:8081");
    EXPECT_EQ(config.KestrelURL(), "http://127.0.0.1:8081/live");
    EXPECT_EQ(config.getEnvironmentURL(KestrelEnvironment::Staging), "http://127.0.0.1:8081/test");
    // The value 7 matches no environment, so the base address comes back without a segment.
    EXPECT_EQ(config.getEnvironmentURL(static_cast<KestrelEnvironment>(7)), "http://127.0.0.1:8081");
    EXPECT_EQ(config.GetAdminUserEndpoint(KestrelEnvironment::Live), "http://127.0.0.1:8081/live/AdminUser");
}

}  // namespace
