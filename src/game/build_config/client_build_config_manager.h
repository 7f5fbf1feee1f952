#pragma once
// The build hash of the installed build, which the start-up stamps into every record and the
// game menu shows. The build writes it (the commit it was made from) into the client build
// config ("unknown" when it was not made from a git checkout); without a config the hash is
// empty.

#include <optional>
#include <string>

struct ClientBuildConfig {
    std::string BuildHash;
};

// The config the build wrote into this program; nullopt when it wrote none.
std::optional<ClientBuildConfig> LoadClientBuildConfig();

class ClientBuildConfigManager {
public:
    // Loaded on first use.
    static ClientBuildConfigManager& Instance();

    // Without a config an empty one stands in its place.
    explicit ClientBuildConfigManager(std::optional<ClientBuildConfig> loaded);

    const std::string& BuildHash() const { return config.BuildHash; }

private:
    ClientBuildConfig config;
};
