/*
 * Searches the floor's unlocks by walking them from the lowest level up and stopping as soon as
 * the answer is known. Both searches rely on ascending order, which Sort establishes.
 */
#include "game/balancing/floor_unlock_list.h"

#include <algorithm>

FloorUnlockType FloorUnlockList::GetNextUnlock(std::int32_t level, std::int32_t& minLevel, std::int32_t& maxLevel) const {
    minLevel = 0;
    maxLevel = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i].level <= level) continue;
        maxLevel = data[i].level;
        // With unlocks at 5 and 10, level 7 gives the span 5 to 10, and level 3 gives 1 to 5.
        minLevel = i == 0 ? 1 : data[i - 1].level;
        return data[i].type;
    }
    return FloorUnlockType::None;
}

bool FloorUnlockList::IsUnlocked(FloorUnlockType type, std::int32_t level) const {
    for (const FloorUnlockEntry& entry : data) {
        if (entry.level > level) return false;
        if (entry.type == type) return true;
    }
    return false;
}

void FloorUnlockList::Sort() {
    std::stable_sort(data.begin(), data.end(),
                     [](const FloorUnlockEntry& a, const FloorUnlockEntry& b) { return a.level < b.level; });
}
