#pragma once
// Every tower of the game, in the order the map shows them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "game/balancing/tower_balancing.h"

class TowerBalancingList : public GenericList<engine::AssetRef<TowerBalancing>> {};

struct TowersList {
    static constexpr std::string_view AssetFolder = "balancing/tower_lists";

    TowerBalancingList towers;

    // The first tower with that id (exact comparison), or null.
    const TowerBalancing* GetById(std::string_view towerId) const;
    // The towers with distinct ids, the first of each id, in order of first occurrence.
    std::vector<std::shared_ptr<const TowerBalancing>> AllTowers() const;

    void Read(engine::AssetReader& reader) { reader.Field("towers", towers.data); }
};
