/*
 * Fills a world with the objects of each scene around the boot sequence. The builders for showing
 * progress start with the shared title screen and then add the component that does the scene's
 * work, wiring its screens and texts by hand. Screens come from the engine's template registry, so
 * a builder registers its templates before it looks them up. The first scene also creates the
 * run-long components, behind checks for an existing instance.
 */
#include "startup_scenes.h"

#include "shop_setup.h"
#include "start_scene.h"

#include "backend/migrate_db_screen.h"
#include "backend/sync_down_context.h"
#include "backend/sync_screens.h"
#include "engine/assets/asset_folder.h"
#include "engine/assets/asset_loader.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/system/engine_log.h"
#include "engine/ui/canvas.h"
#include "foundation/routine_worker.h"
#include "foundation/timer.h"
#include "game/backend_services.h"
#include "game/boot/boot_context.h"
#include "game/boot/loading_context.h"
#include "game/boot/pre_boot_context.h"
#include "game/boot/stand_in_scenes.h"
#include "game/lifecycle/clear_scene_context.h"
#include "game/lifecycle/lifecycle.h"
#include "game/platform_services.h"
#include "game/progress/achievement_context.h"
#include "services/consent/dsgvo_manage_screen_v2.h"
#include "services/consent/dsgvo_screen_v2.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_kit.h"

namespace {


// Failure is logged and not thrown: without an assets folder the result is null, and after a
// failed load it is whatever the loader left in the result. The caller stores it unchecked.
std::shared_ptr<const GlobalBalancing> LoadGlobalBalancing() {
    const std::optional<std::filesystem::path> folder = engine::FindAssetsFolder();
    if (!folder) {
        engine::WriteLog(engine::LogChannel::Error, "No assets folder: the game-wide tuning is missing.");
        return nullptr;
    }
    engine::AssetLoader loader(*folder);
    engine::AssetResult<GlobalBalancing> loaded = loader.Load<GlobalBalancing>("GlobalBalancing");
    if (!loaded) engine::WriteLog(engine::LogChannel::Error, "Game-wide tuning not loaded: " + loaded.error);
    return loaded.asset;
}

// The registry belongs to the engine and not to the world being built, so the templates may
// already be there when the scene is built again.
void RegisterConsentScreens(engine::TemplateRegistry& templates) {
    if (!templates.Has(DSGVOScreen_v2::TemplateName)) DSGVOScreen_v2::Register(templates);
    if (!templates.Has(DSGVOManageScreen_v2::TemplateName)) DSGVOManageScreen_v2::Register(templates);
}

// Gives the screen component of the template itself, not of a copy placed in the scene. The result
// is null when the name has no asset or the asset carries no IScreen.
IScreen* TemplateScreen(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return asset ? asset->GetComponent<IScreen>() : nullptr;
}

}  // namespace

void BuildFirstScene(engine::World& world) {
    BuildStartScene(world);
    world.CreateObject("Loading")->AddComponent<LoadingContext>();

    // Building this scene again while an instance exists skips both the creation and the loading
    // of the tuning.
    if (!Lifecycle::Instance()) {
        Lifecycle* lifecycle = world.CreateObject("Lifecycle")->AddComponent<Lifecycle>();
        lifecycle->globalBalancing = LoadGlobalBalancing();
        lifecycle->mixer = &engine::Mixer();
    }
    if (!AchievementContext::Instance()) {
        AchievementContext* achievements = world.CreateObject("Achievements")->AddComponent<AchievementContext>();
        engine::AssetResult<AchievementListConfig> list = engine::Assets().Load<AchievementListConfig>("Achievements");
        // A failed load is only logged; the component stays in the scene with whatever list the
        // result holds.
        if (!list) engine::WriteLog(engine::LogChannel::Error, "Achievements not loaded: " + list.error);
        achievements->achievements = list.asset;
    }
    // The returned instances are not used here; the calls are made so that both exist from the
    // first scene on.
    Timer::Instance();
    RoutineWorker::Instance();
    BuildShopContexts(world);
}

void BuildPreBootScene(engine::World& world) {
    BuildStartScene(world);
    world.CreateObject("PreBoot")->AddComponent<PreBootContext>();
}

void BuildBootScene(engine::World& world) {
    BuildStartScene(world);
    engine::TemplateRegistry& templates = world.GetEngine().Templates();
    // Must come before the two TemplateScreen lookups below, which would otherwise find no asset
    // on a first run and leave the boot component without its consent screens.
    RegisterConsentScreens(templates);

    engine::Object* menuLayer = world.CreateObject("MenuLayer");
    menuLayer->AddComponent<engine::Canvas>();
    menuLayer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);

    BootContext* boot = world.CreateObject("Boot")->AddComponent<BootContext>();
    boot->DSGVOScreen_v2 = TemplateScreen(templates, DSGVOScreen_v2::TemplateName);
    boot->DSGVOManageScreen_v2 = TemplateScreen(templates, DSGVOManageScreen_v2::TemplateName);
}

void BuildMigrateDbScene(engine::World& world) {
    BuildStartScene(world);
    BuildMigrateDbScreen(world);
}

void BuildSyncDownScene(engine::World& world) {
    BuildStartScene(world);
    engine::TemplateRegistry& templates = world.GetEngine().Templates();
    RegisterSyncScreens(templates);

    engine::Object* canvas = world.CreateObject("SyncDownCanvas");
    canvas->AddComponent<engine::Canvas>();
    UiKit kit(world);
    LocalizableText* status = kit.Label("Status", canvas, {40, 330, 460, 60}, "sync.status", kit.Theme().textSizes.body);
    // Here the menu layer is a child of the scene's canvas and has to be stretched over it,
    // whereas the boot scene gives the layer a canvas of its own.
    engine::Object* menuLayer = world.CreateObject("MenuLayer", canvas);
    engine::RectTransform::Ensure(*menuLayer).FillParent();
    menuLayer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);

    SyncDownContext* restore = world.CreateObject("SyncDown")->AddComponent<SyncDownContext>();
    restore->statusText = engine::ComponentHandle<LocalizableText>(status);
    // Looked up after RegisterSyncScreens for the same reason as in the boot scene; an unknown
    // name would give a handle made from null.
    restore->infoScreen = engine::ComponentHandle<IScreen>(TemplateScreen(templates, SyncDownInfoScreen::TemplateName));
    restore->oldVersionScreen = engine::ComponentHandle<IScreen>(TemplateScreen(templates, OldVersionInfoScreen::TemplateName));
}

// The one builder here that does not put up the title screen.
void BuildClearScene(engine::World& world) { world.CreateObject("ClearScene")->AddComponent<ClearSceneContext>(); }

