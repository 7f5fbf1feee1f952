#pragma once
// The previous backend's address and endpoint paths, from the data asset "KestrelConfig"
// (assets/backend/), read on first use of Instance. The packaged asset names no address: the app
// sets the one it is given, and without one the previous client sends nothing.

#include "engine/assets/asset_reader.h"

#include <string>
#include <string_view>
#include <utility>

struct KestrelConfig {
    static constexpr std::string_view AssetFolder = "backend";
    static constexpr std::string_view AssetId = "KestrelConfig";

    std::string gameId;
    std::string BaseURL;
    std::string WebSocketURL;
    std::string Auth;
    std::string GameDB;
    std::string Shop;
    std::string Google;
    std::string GameCenter;
    std::string Inbox;
    std::string AdminUser;
    std::string AdminGameDB;
    std::string AdminInbox;

    void Read(engine::AssetReader& reader) {
        reader.Field("gameId", gameId);
        reader.Field("BaseURL", BaseURL);
        reader.Field("WebSocketURL", WebSocketURL);
        reader.Field("Auth", Auth);
        reader.Field("GameDB", GameDB);
        reader.Field("Shop", Shop);
        reader.Field("Google", Google);
        reader.Field("GameCenter", GameCenter);
        reader.Field("Inbox", Inbox);
        reader.Field("AdminUser", AdminUser);
        reader.Field("AdminGameDB", AdminGameDB);
        reader.Field("AdminInbox", AdminInbox);
    }
};

enum class KestrelEnvironment { Staging = 0, Live = 1 };

class KestrelConfigManager {
public:
    static KestrelConfigManager& Instance();

    explicit KestrelConfigManager(KestrelConfig config);

    const std::string& GameId() const { return config_.gameId; }
    // `BaseURL` + "/live"; empty while no base address is known, so that nothing is sent.
    std::string KestrelURL() const;
    // `WebSocketURL` + "/live", empty likewise.
    std::string KestrelSocketURL() const;
    const std::string& AuthEndpoint() const { return config_.Auth; }
    const std::string& GameDBEndpoint() const { return config_.GameDB; }
    const std::string& ShopEndpoint() const { return config_.Shop; }
    const std::string& GoogleEndpoint() const { return config_.Google; }
    const std::string& GameCenterEndpoint() const { return config_.GameCenter; }
    const std::string& InboxEndpoint() const { return config_.Inbox; }
    // Live: `BaseURL` + "/live"; Staging: `BaseURL` + "/test"; any other value `BaseURL` alone.
    std::string getEnvironmentURL(KestrelEnvironment environment) const;
    std::string GetAdminUserEndpoint(KestrelEnvironment environment) const;
    std::string GetAdminGameDBEndpoint(KestrelEnvironment environment) const;
    std::string GetAdminInboxEndpoint(KestrelEnvironment environment) const;

    // The previous backend of this run (the game's --previous-backend flag) in place of the
    // asset's address.
    void SetBaseURL(std::string url) { config_.BaseURL = std::move(url); }
    bool Loaded() const { return loaded_; }

private:
    KestrelConfigManager();

    KestrelConfig config_;
    bool loaded_ = false;
};
