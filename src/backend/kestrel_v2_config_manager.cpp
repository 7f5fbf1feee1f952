#include "backend/kestrel_v2_config_manager.h"

#include "engine/assets/asset_loader.h"
#include "foundation/logger.h"

#include <utility>

std::string_view KestrelV2EnvironmentPath(KestrelV2Environment environment) {
    return environment == KestrelV2Environment::Staging ? "/test" : "/live";
}

KestrelV2ConfigManager& KestrelV2ConfigManager::Instance() {
    static KestrelV2ConfigManager instance;
    return instance;
}

KestrelV2ConfigManager::KestrelV2ConfigManager() {
    const engine::AssetResult<KestrelV2Config> result =
        engine::Assets().Load<KestrelV2Config>(std::string(KestrelV2Config::AssetId));
    if (!result) {
        Logger("KestrelV2ConfigManager").Error("Cannot read the backend configuration: " + result.error);
        return;
    }
    config_ = *result.asset;
    loaded_ = true;
}

KestrelV2ConfigManager::KestrelV2ConfigManager(KestrelV2Config config) : config_(std::move(config)), loaded_(true) {}

std::string KestrelV2ConfigManager::KestrelSocketURL() const {
    if (!loaded_ || config_.webSocketURL.empty()) return {};
    return config_.webSocketURL + std::string(KestrelV2EnvironmentPath(KestrelV2Environment::Live));
}
