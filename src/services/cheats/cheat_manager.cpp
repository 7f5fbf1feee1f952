/*
 * Keeps one cheat tree for the whole process and returns to its root when clearing it, as the
 * current category may be among those removed.
 */
#include "services/cheats/cheat_manager.h"

CheatManager& CheatManager::Instance() {
    static CheatManager manager;
    return manager;
}

void CheatManager::Reset() {
    rootCategory.Clear();
    currentCategory = &rootCategory;
}
