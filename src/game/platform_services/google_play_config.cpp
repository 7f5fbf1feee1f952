/*
 * Loads the ids asset once and keeps a copy of it for the accessors.
 */
#include "game/platform_services/google_play_config.h"

#include "engine/assets/asset_loader.h"
#include "foundation/logger.h"

GooglePlayConfigManager& GooglePlayConfigManager::Instance() {
    static GooglePlayConfigManager instance;
    return instance;
}

GooglePlayConfigManager::GooglePlayConfigManager() {
    const engine::AssetResult<GooglePlayConfig> result =
        engine::Assets().Load<GooglePlayConfig>(std::string(GooglePlayConfig::AssetId));
    // The constructor runs once for the function-local static, so a failed load is not retried and
    // both ids stay empty for the run.
    if (!result) {
        Logger("GooglePlayConfigManager").Error("Cannot read the games service configuration: " + result.error);
        return;
    }
    config = *result.asset;
}
