/*
 * Duplicates are judged by id alone: the lambda hands the shared check that key, so conditions and
 * googleId play no part.
 */
#include "game/balancing/achievement_balancing.h"

bool AchievementBalancing::CheckDuplicateAchievementIds(std::span<const SanityCheckUtil::Asset<AchievementBalancing>> all,
                                                        ISanityCheckLogger& logger) {
    return SanityCheckUtil::checkDuplicates<AchievementBalancing>(
        all, "AchievementBalancing", logger, [](const AchievementBalancing& achievement) { return achievement.id; });
}
