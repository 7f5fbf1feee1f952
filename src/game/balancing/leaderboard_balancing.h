#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"

// The games-service leaderboards the game submits to.
struct LeaderboardBalancing {
    static constexpr std::string_view AssetFolder = "balancing/leaderboards";

    std::string allUpgrades;  // the total number of floor upgrades

    const std::string& AllUpgrades() const { return allUpgrades; }

    void Read(engine::AssetReader& reader) { reader.Field("allUpgrades", allUpgrades); }
};
