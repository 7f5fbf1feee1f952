#pragma once
// The player levels: the experience each level takes and the rewards for reaching it. The
// experience is the sum of the levels of all claimed floors.

#include <cstdint>
#include <string_view>

#include "engine/assets/asset_reader.h"
#include "foundation/generic_list.h"
#include "game/balancing/reward_entry.h"

// Entry i (0-based): the experience from level i + 1 to level i + 2, and the rewards of level i + 2.
struct PlayerLevelEntry : GenericListItem {
    std::int32_t xp = 0;
    RewardList rewards;

    void Read(engine::AssetReader& reader) {
        reader.Field("xp", xp);
        reader.Field("rewards", rewards.data);
    }
};

class PlayerLevelList : public GenericList<PlayerLevelEntry> {};

struct PlayerLevelBalancing {
    static constexpr std::string_view AssetFolder = "balancing/player_levels";

    PlayerLevelList levels;

    std::int32_t MaxLevel() const { return static_cast<std::int32_t>(levels.Count()) + 1; }
    std::int32_t GetPlayerLevel(std::uint64_t xp) const;
    // The experience at which `level` starts: 0 below level 2; levels past MaxLevel start where
    // MaxLevel does.
    std::uint64_t getXPForLevel(std::int32_t level) const;
    // Progress from `level` towards the next, 0 ... 1. 1 at the top level, and where a level
    // takes no experience at all.
    float GetProgress(std::int32_t level, std::uint64_t xp) const;
    // The rewards of reaching `level`; null for level 1 and below and past MaxLevel.
    const RewardList* GetRewards(std::int32_t level) const;

    void Read(engine::AssetReader& reader) { reader.Field("levels", levels.data); }
};
