/*
 * Gives the scene manager a builder for each scene name. Most builders are plain functions; the
 * symbol match and tower scenes are wrapped in lambdas that add a tutorial runner with the scene's
 * own list once the scene is built.
 */
#include "scenes.h"

#include "startup_scenes.h"

#include "backend/game_service_adapters.h"
#include "backend/message_context.h"
#include "backend/tower_error_screens.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "game/boot/loading_context.h"
#include "game/boot/pre_boot_context.h"
#include "game/lifecycle/lifecycle.h"
#include "minigame/symbol_match_scene.h"
#include "shop/shop_templates.h"
#include "ui/menus/tower_menus.h"
#include "ui/tower/tower_scene.h"
#include "tutorial/tutorial_scene.h"

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(FirstSceneName, BuildFirstScene);
    scenes.Register(LoadingContext::PreBootScene, BuildPreBootScene);
    scenes.Register(Lifecycle::BootScene, BuildBootScene);
    scenes.Register(PreBootContext::MigrateScene, BuildMigrateDbScene);
    scenes.Register(Lifecycle::SyncDownScene, BuildSyncDownScene);
    scenes.Register(Lifecycle::ClearScene, BuildClearScene);
    scenes.Register(Lifecycle::SymbolMatchScene, [](engine::World& world) {
        BuildSymbolMatchScene(world);
        AddTutorialRunner(world, MinigameTutorialsList);
    });
    // The order matters: both template sets are registered before the scene and its menus are
    // built, so the builders can already look them up.
    scenes.Register(Lifecycle::TowerScene, [](engine::World& world) {
        ShopTemplates::Register(world.GetEngine().Templates());
        TowerMenus::RegisterTemplates(world.GetEngine().Templates());
        BuildTowerScene(world);
        TowerMenus::AddTo(world);
        TowerErrorScreens::AddTo(world);
        AddTutorialRunner(world, TowerTutorialsList);
        // Operators' messages come only through a backend.
        if (IsBackendClientInstalled()) MessageContext::AddTo(world);
    });
}
