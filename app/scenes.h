#pragma once
// Every scene of the game, registered in one place.

namespace engine {
class SceneManager;
}

// The scene a run starts in.
inline constexpr const char* FirstSceneName = "start";

void RegisterGameScenes(engine::SceneManager& scenes);
