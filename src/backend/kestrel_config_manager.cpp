/*
 * Loads the endpoint configuration once and joins addresses from it. The socket and base URLs come
 * back empty while their address is empty, which callers can take as "do not send"; the admin
 * endpoints put an environment's URL in front of a configured path.
 */
#include "backend/kestrel_config_manager.h"

#include "engine/assets/asset_loader.h"
#include "foundation/logger.h"

KestrelConfigManager& KestrelConfigManager::Instance() {
    static KestrelConfigManager instance;
    return instance;
}

KestrelConfigManager::KestrelConfigManager() {
    const engine::AssetResult<KestrelConfig> result = engine::Assets().Load<KestrelConfig>(std::string(KestrelConfig::AssetId));
    if (!result) {
        // After a failed load the fields stay empty and `loaded_` stays false, so KestrelURL
        // returns an empty string until SetBaseURL supplies an address.
        Logger("KestrelConfigManager").Error("Cannot read the previous backend's configuration: " + result.error);
        return;
    }
    config_ = *result.asset;
    loaded_ = true;
}

KestrelConfigManager::KestrelConfigManager(KestrelConfig config) : config_(std::move(config)), loaded_(true) {}

std::string KestrelConfigManager::KestrelURL() const {
    if (config_.BaseURL.empty()) return {};
    return config_.BaseURL + "/live";
}

std::string KestrelConfigManager::KestrelSocketURL() const {
    if (config_.WebSocketURL.empty()) return {};
    return config_.WebSocketURL + "/live";
}

std::string KestrelConfigManager::getEnvironmentURL(KestrelEnvironment environment) const {
    switch (environment) {
        case KestrelEnvironment::Live: return config_.BaseURL + "/live";
        case KestrelEnvironment::Staging: return config_.BaseURL + "/test";
    }
    return config_.BaseURL;
}

std::string KestrelConfigManager::GetAdminUserEndpoint(KestrelEnvironment environment) const {
    // Joined without a separator, so the configured path must bring its own slash: "/x" on Live
    // gives the base address followed by "/live/x".
    return getEnvironmentURL(environment) + config_.AdminUser;
}

std::string KestrelConfigManager::GetAdminGameDBEndpoint(KestrelEnvironment environment) const {
    return getEnvironmentURL(environment) + config_.AdminGameDB;
}

std::string KestrelConfigManager::GetAdminInboxEndpoint(KestrelEnvironment environment) const {
    return getEnvironmentURL(environment) + config_.AdminInbox;
}
