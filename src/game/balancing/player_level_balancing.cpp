/*
 * Converts between total experience and levels by summing the per-level costs from the first entry
 * on. Nothing is cached, so each query walks the list again. Entry i leads from level i + 1 to i +
 * 2, which is behind the index offsets below.
 */
#include "game/balancing/player_level_balancing.h"

#include <algorithm>

std::int32_t PlayerLevelBalancing::GetPlayerLevel(std::uint64_t xp) const {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < levels.Count(); ++i) {
        sum += static_cast<std::uint64_t>(levels.data[i].xp);
        // With costs 100 and 200, 99 experience is level 1, 100 is already level 2, and 300 falls
        // through to MaxLevel, 3.
        if (xp < sum) return static_cast<std::int32_t>(i) + 1;
    }
    return MaxLevel();
}

std::uint64_t PlayerLevelBalancing::getXPForLevel(std::int32_t level) const {
    if (level < 2) return 0;
    // Reaching a level takes one entry fewer than its number; the cap keeps levels past the top
    // inside the list.
    const std::size_t count = std::min(static_cast<std::size_t>(level - 1), levels.Count());
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += static_cast<std::uint64_t>(levels.data[i].xp);
    return sum;
}

float PlayerLevelBalancing::GetProgress(std::int32_t level, std::uint64_t xp) const {
    const auto entryCount = static_cast<std::int32_t>(levels.Count());
    if (entryCount == 0) return 1.0f;
    // The top level has no entry of its own, so it is measured on the last step, which its
    // experience has already filled.
    const std::int32_t clamped = std::clamp(level, 1, entryCount);
    const std::uint64_t start = getXPForLevel(clamped);
    const std::uint64_t end = getXPForLevel(clamped + 1);
    if (end <= start) return 1.0f;
    // Single precision, as the progress bars show it; the difference is taken signed so that an
    // experience below the level's start reads as 0 rather than wrapping round.
    const float progress = (static_cast<float>(xp) - static_cast<float>(start)) /
                           (static_cast<float>(end) - static_cast<float>(start));
    // With costs 100 and 200, level 2 at 150 experience gives (150 - 100) / (300 - 100) = 0.25.
    return std::clamp(progress, 0.0f, 1.0f);
}

const RewardList* PlayerLevelBalancing::GetRewards(std::int32_t level) const {
    // Keeps the subtraction below from going negative and becoming a huge index.
    if (level < 2) return nullptr;
    const PlayerLevelEntry* entry = levels.Item(static_cast<std::size_t>(level - 2));
    return entry ? &entry->rewards : nullptr;
}
