/*
 * Turns the commit compiled into the program into an optional config, which a single manager loads
 * once and keeps.
 */
#include "game/build_config/client_build_config_manager.h"

#include "engine/system/build_commit.h"

std::optional<ClientBuildConfig> LoadClientBuildConfig() {
    const std::string_view commit = engine::BuildCommitHash();
    // An empty commit counts as no config, so BuildHash() then returns an empty string.
    if (commit.empty()) return std::nullopt;
    return ClientBuildConfig{std::string(commit)};
}

ClientBuildConfigManager& ClientBuildConfigManager::Instance() {
    static ClientBuildConfigManager instance(LoadClientBuildConfig());
    return instance;
}

ClientBuildConfigManager::ClientBuildConfigManager(std::optional<ClientBuildConfig> loaded)
    : config(loaded.value_or(ClientBuildConfig{})) {}
