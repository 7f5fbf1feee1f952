#pragma once
// The attribution SDK's settings: the app's API key, from the data asset "TenjinConfig"
// (assets/tracking/). The key is an editor value kept out of the code and out of every log line.

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"

struct TenjinConfig {
    static constexpr std::string_view AssetFolder = "tracking";
    static constexpr std::string_view AssetId = "TenjinConfig";

    std::string apiKey;

    const std::string& ApiKey() const { return apiKey; }

    void Read(engine::AssetReader& reader) { reader.Field("apiKey", apiKey); }
};

class TenjinConfigManager {
public:
    // The config, loaded on first use; an empty one (and an error line) when the asset cannot
    // be read.
    static const TenjinConfig& Config();
};
