#pragma once
// The cheat menu's tree and where the menu stands in it. Main thread only.

#include "services/cheats/cheat_category.h"

class CheatManager {
public:
    static CheatManager& Instance();

    CheatCategory& Root() { return rootCategory; }
    CheatCategory& Current() { return *currentCategory; }
    // Back to the root of an empty tree.
    void Reset();
    // The menu shows this category's children from now on; null goes back to the root.
    void ChooseCategory(CheatCategory* category) { currentCategory = category ? category : &rootCategory; }

private:
    CheatCategory rootCategory{"ROOT"};
    CheatCategory* currentCategory = &rootCategory;
};
