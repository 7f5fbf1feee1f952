#pragma once
// The backend address and game id, from the data asset "KestrelV2Config" (assets/backend/), read
// on first use of Instance. The packaged asset names no address: the app sets the one it is given.

#include "engine/assets/asset_reader.h"

#include <string>
#include <vector>
#include <utility>
#include <string_view>

struct KestrelV2Config {
    static constexpr std::string_view AssetFolder = "backend";
    static constexpr std::string_view AssetId = "KestrelV2Config";

    std::string gameId;
    std::string webSocketURL;
    // The backend users whose admin messages the game carries out; any other sender's are left
    // alone, since every player can write to every other's inbox.
    std::vector<std::string> operatorIds;

    void Read(engine::AssetReader& reader) {
        reader.Field("gameId", gameId);
        reader.Field("webSocketURL", webSocketURL);
        reader.Field("operatorIds", operatorIds);
    }
};

// The server's path suffixes; the client always talks to Live.
enum class KestrelV2Environment { Staging = 0, Live = 1 };
std::string_view KestrelV2EnvironmentPath(KestrelV2Environment environment);

class KestrelV2ConfigManager {
public:
    static KestrelV2ConfigManager& Instance();

    // `webSocketURL` + "/live"; empty when the asset could not be read or names no address, so
    // that nothing connects.
    std::string KestrelSocketURL() const;
    // The backend of this run (the game's --backend flag) in place of the asset's address.
    void SetWebSocketURL(std::string url) { config_.webSocketURL = std::move(url); }
    const std::string& GameId() const { return config_.gameId; }
    const std::vector<std::string>& OperatorIds() const { return config_.operatorIds; }
    bool Loaded() const { return loaded_; }

    explicit KestrelV2ConfigManager(KestrelV2Config config);

private:
    KestrelV2ConfigManager();

    KestrelV2Config config_;
    bool loaded_ = false;
};
