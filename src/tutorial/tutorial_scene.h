#pragma once
// Gives a scene its tutorial runner over the list asset `listId` (assets/tutorials/<listId>.json)
// and the tutorial screens' templates. A list that fails to load is logged with its file and
// field, and the scene runs without tutorials.
//
//   AddTutorialRunner(world, TowerTutorialsList);

#include <string>

namespace engine {
class World;
}

inline constexpr const char* TowerTutorialsList = "TowerTutorials";
inline constexpr const char* MinigameTutorialsList = "MinigameTutorials";

void AddTutorialRunner(engine::World& world, const std::string& listId);
