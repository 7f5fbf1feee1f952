#pragma once
// The scene "tower": the background, the tower view, the menu layer for the tower's screens and
// the hub, which reads the tower to show from the scene hand-over store.

namespace engine {
class World;
}

inline constexpr const char* TowerSceneName = "tower";

// Builds the scene into the scene being loaded.
void BuildTowerScene(engine::World& world);
