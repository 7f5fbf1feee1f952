/*
 * Loads the ad settings inside the initialiser of a function-local static, so one attempt serves
 * the whole run: a failed load leaves the empty settings in place and is not repeated.
 */
#include "services/ads/max_applovin_config.h"

#include "engine/assets/asset_loader.h"
#include "foundation/logger.h"

const MaxApplovinConfig& MaxApplovinConfigManager::Config() {
    static const MaxApplovinConfig config = [] {
        const engine::AssetResult<MaxApplovinConfig> result =
            engine::Assets().Load<MaxApplovinConfig>(std::string(MaxApplovinConfig::AssetId));
        if (result) return *result.asset;
        Logger("MaxApplovinConfigManager").Error("Cannot read the ad configuration: " + result.error);
        return MaxApplovinConfig{};
    }();
    return config;
}
