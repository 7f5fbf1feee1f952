#pragma once
// The games service's app ids, from the data asset "GooglePlayConfig" (assets/platform/), read on
// first use of Instance. Missing or unreadable: empty ids, with an error line.

#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"

struct GooglePlayConfig {
    static constexpr std::string_view AssetFolder = "platform";
    static constexpr std::string_view AssetId = "GooglePlayConfig";

    std::string AppId;
    std::string WebClientId;

    void Read(engine::AssetReader& reader) {
        reader.Field("AppId", AppId);
        reader.Field("WebClientId", WebClientId);
    }
};

class GooglePlayConfigManager {
public:
    static GooglePlayConfigManager& Instance();

    const std::string& AppId() const { return config.AppId; }
    const std::string& WebClientId() const { return config.WebClientId; }

private:
    GooglePlayConfigManager();

    GooglePlayConfig config;
};
