#include "scenes.h"

#include "start_scene.h"

#include "engine/core/scene_manager.h"

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(FirstSceneName, BuildStartScene);
}
