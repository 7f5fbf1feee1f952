#pragma once
// One achievement: unlocked once its conditions hold, known to the platform games service by its
// own id there.

#include <span>
#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"
#include "foundation/generic_list.h"
#include "foundation/sanity_check_logger.h"
#include "foundation/sanity_check_util.h"
#include "script/condition_list.h"

struct AchievementBalancing {
    static constexpr std::string_view AssetFolder = "balancing/achievements";

    std::string id;
    mutable ConditionList conditions;  // decodes its conditions on first evaluation
    std::string googleId;

    const std::string& Id() const { return id; }
    const std::string& GoogleId() const { return googleId; }
    // Evaluates the conditions at every read.
    bool Unlocked() const { return conditions.Evaluate(); }

    // Reports every achievement of `all` whose id an earlier one already has; true when none.
    static bool CheckDuplicateAchievementIds(std::span<const SanityCheckUtil::Asset<AchievementBalancing>> all,
                                             ISanityCheckLogger& logger);

    void Read(engine::AssetReader& reader) {
        reader.Field("id", id);
        reader.Field("conditions", conditions);
        reader.Field("googleId", googleId);
    }
};

class AchievementList : public GenericList<engine::AssetRef<AchievementBalancing>> {};

// The achievements the game checks, in the order they are checked.
struct AchievementListConfig {
    static constexpr std::string_view AssetFolder = "balancing/achievement_lists";

    AchievementList achievements;

    void Read(engine::AssetReader& reader) { reader.Field("achievements", achievements.data); }
};
