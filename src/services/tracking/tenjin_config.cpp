/*
 * Loads the settings asset once, in the initializer of a static, so every later call returns the
 * same object; a failed load is kept as well and not tried again.
 */
#include "services/tracking/tenjin_config.h"

#include "engine/assets/asset_loader.h"
#include "foundation/logger.h"

const TenjinConfig& TenjinConfigManager::Config() {
    static const std::shared_ptr<const TenjinConfig> config = [] {
        engine::AssetResult<TenjinConfig> result = engine::Assets().Load<TenjinConfig>(std::string(TenjinConfig::AssetId));
        if (result) return result.asset;
        Logger("TenjinConfigManager").Error("Cannot read the attribution settings: " + result.error);
        return std::shared_ptr<const TenjinConfig>(std::make_shared<TenjinConfig>());
    }();
    return *config;
}
