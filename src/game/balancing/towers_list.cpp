/*
 * Lookups scan the list front to back and skip references that test false, so the first tower with
 * an id wins.
 */
#include "game/balancing/towers_list.h"

#include <set>

const TowerBalancing* TowersList::GetById(std::string_view towerId) const {
    for (const engine::AssetRef<TowerBalancing>& tower : towers) {
        if (tower && tower->id == towerId) return tower.Get();
    }
    return nullptr;
}

std::vector<std::shared_ptr<const TowerBalancing>> TowersList::AllTowers() const {
    std::vector<std::shared_ptr<const TowerBalancing>> result;
    std::set<std::string, std::less<>> seen;
    for (const engine::AssetRef<TowerBalancing>& tower : towers) {
        // `insert` reports false for an id already seen, which drops later duplicates.
        if (tower && seen.insert(tower->id).second) result.push_back(tower.asset);
    }
    return result;
}
