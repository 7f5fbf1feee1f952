/*
 * Builds one process of the game around a headless engine, lets a test drive it frame by frame,
 * and takes it down again so that the next run does not inherit its singletons. The constructor
 * installs the process-wide services first, clears the singletons, then creates the engine and
 * registers the scenes, but loads none of them. StartGame loads the first scene, and
 * StepUntilTower steps the frames in which the start-up contexts carry the run on to the tower.
 * After that the tests look at the run from outside: through the journal file on disk, the draw
 * list of the last rendered frame and the pixels of the offscreen target.
 */
#include "ui/tower/game_run_fixture.h"

#include "ui/tower/tower_templates.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_loader.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/fault_injecting_file_system.h"
#include "engine/files/file_system.h"
#include "engine/render/device_language.h"
#include "engine/render/display_settings.h"
#include "engine/system/application.h"
#include "engine/system/time_zone.h"
#include "engine/ui/canvas.h"
#include "foundation/context_config_store.h"
#include "foundation/routine_worker.h"
#include "foundation/timer.h"
#include "game/backend_services.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/boot/boot_context.h"
#include "game/boot/loading_context.h"
#include "game/boot/pre_boot_context.h"
#include "game/conditions/game_conditions.h"
#include "game/economy/currency_manager.h"
#include "game/lifecycle/clear_scene_context.h"
#include "game/lifecycle/lifecycle.h"
#include "game/lifecycle/session_manager.h"
#include "game/boot/consent_screen_configs.h"
#include "game/platform_services.h"
#include "platform/credential_store.h"
#include "shop/shop_templates.h"
#include "statedb/transaction_db_manager.h"
#include "statedb/transaction_manager.h"
#include "statedb/transaction_reader.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"
#include "ui/framework/language_manager.h"
#include "ui/tower/tower_scene.h"

namespace {

// What one process of the game keeps in memory beyond its engine.
void ForgetProcess() {
    // Singletons outlive a GameRun, so this runs at both ends of one: in the constructor against
    // leftovers of earlier tests, in the destructor against passing this run's state on. A new
    // singleton that keeps game state between scenes belongs in this list too.
    TransactionDBManager::ResetInstances();
    TransactionManager::ResetInstances();
    TransactionV1Manager::ResetInstance();
    SessionManager::ResetInstance();
    CurrencyManager::ResetInstance();
    PremiumBoostManager::ResetInstance();
    GlobalBoostManager::ResetInstance();
    SetConsentState(nullptr);
    SetDeviceSettings(nullptr);
    RewardedAdsManager::ResetInstance();
    TrackingHub::ResetInstance();
    IGameTelemetry::SetInstance(nullptr);
    IBackendSocketService::SetInstance(nullptr);
    IRemoteConfigService::SetInstance(nullptr);
    IBackendUserService::SetInstance(nullptr);
    IJournalSyncService::SetInstance(nullptr);
    IInboxService::SetInstance(nullptr);
    NotificationManager::SetInstance(nullptr);
    ContextConfigStore& store = ContextConfigStore::Instance();
    store.ClearConfig<TowerContextConfig>();
    store.ClearConfig<ClearSceneContext::ContextConfig>();
    store.ClearConfig<SyncDownContextConfig>();
}

// Gives the screen component on the template's own asset object, not on a copy. It is null when no
// template has that name or its object carries no IScreen.
IScreen* TemplateScreen(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
}

}  // namespace

GameRun::GameRun() {
    mixer.AddGroup("Music", "Music_Volume");
    mixer.AddGroup("SFX", "SFX_Volume");
    // The member and the engine share this one object, so a fault armed through Faults() acts on
    // the files the game itself opens. Underneath it the disk file system is rooted in the scratch
    // folder.
    faults = std::make_shared<engine::FaultInjectingFileSystem>(std::make_shared<engine::DiskFileSystem>(folder.Path()));
    engine::SetFiles(faults);
    engine::SetApp(std::make_shared<engine::RecordingApplication>(folder.Path()));
    // A zero offset makes local time equal to UTC, so day boundaries do not depend on the machine
    // that runs the test.
    engine::SetTimeZone(std::make_shared<engine::FixedOffsetTimeZone>(engine::TimeSpan{}));
    // Credentials go into a second scratch folder, apart from the game's own data.
    platform::SetCredentials(std::make_shared<platform::FileCredentialStore>(secrets.Path() / "credentials"));
    engine::SetDeviceLanguageOverride(engine::SystemLanguageFromLocale("en"));
    LanguageManager::SetInstance(std::make_shared<LanguageManager>(LanguageConfig{{SupportedLanguages::EN}}));
    // The same size as the offscreen target below, so a WorldRect taken from the UI can be used
    // directly as a pixel box in CountPixels.
    engine::Display().screenWidth = 540;
    engine::Display().screenHeight = 960;
    InstallTransactionCatalogue();
    RegisterGameConditions();
    // Has to come before the consent is given below, because it sets the consent state to null and
    // would drop the answer.
    ForgetProcess();
    // The player of these runs gave consent before; the consent screens are tested on their own.
    ConsentState().AcceptAllDSGVO();

    engine = std::make_unique<engine::Engine>();
    // One step is a sixtieth of a second, so tests turn time into frames with it: 15 steps are
    // 0.25 s, 60 steps are one second.
    stepper = std::make_unique<engine::FrameStepper>(*engine, 1.0 / 60.0, Start);
    events = std::make_unique<engine::UiEventSystem>(*engine);
    presenter = std::make_unique<engine::UiPresenter>(engine->GetWorld(), engine::colors::Black);
    target = engine::OffscreenRenderer::Create(540, 960);
    // As the game does where it starts: the view's templates and the flight times read from them.
    RegisterTowerTemplates(engine->Templates());
    flightTimes = std::make_unique<ShipTemplateFlightTimes>(engine->Templates());
    // The interface is handed a plain pointer while the member keeps ownership, which is why the
    // destructor clears the instance before it frees the object.
    IShipFlightTimes::SetInstance(flightTimes.get());
    RegisterScenes();
}

GameRun::~GameRun() {
    // The engine shuts down while the services and singletons are still installed, so objects that
    // reach for them on their way out still find them.
    engine->Shutdown();
    IShipFlightTimes::SetInstance(nullptr);
    flightTimes.reset();
    // The presenter, the event system and the stepper were all built on the engine, so they are
    // released before it.
    presenter.reset();
    events.reset();
    stepper.reset();
    engine.reset();
    // Only after the engine is gone: its scene objects use these singletons. The process-wide
    // services then go in the reverse order of their installation, the file system last.
    ForgetProcess();
    TransactionRegistry::SetClassSource(nullptr);
    TransactionRegistry::SetBuildHash(std::nullopt);
    LanguageManager::SetInstance(nullptr);
    engine::SetDeviceLanguageOverride(std::nullopt);
    platform::SetCredentials(nullptr);
    engine::SetTimeZone(nullptr);
    engine::SetApp(nullptr);
    engine::SetFiles(nullptr);
}

void GameRun::RegisterScenes() {
    engine::SceneManager& scenes = engine->Scenes();
    // The lifecycle gets its balancing and mixer before the loading context is created. The mixer
    // is a member of this run, and it outlives the engine because the destructor body releases the
    // engine before members are destroyed.
    scenes.Register("first", [this](engine::World& world) {
        Lifecycle* lifecycle = world.CreateObject("Lifecycle")->AddComponent<Lifecycle>();
        lifecycle->globalBalancing = engine::Assets().Load<GlobalBalancing>("GlobalBalancing").asset;
        lifecycle->mixer = &mixer;
        // The returned values are dropped; only the access to the two instances matters here.
        Timer::Instance();
        RoutineWorker::Instance();
        world.CreateObject("Loading")->AddComponent<LoadingContext>();
    });
    scenes.Register(LoadingContext::PreBootScene,
                    [](engine::World& world) { world.CreateObject("PreBoot")->AddComponent<PreBootContext>(); });
    engine::TemplateRegistry& templates = engine->Templates();
    // Registered like a real template, so that the tower scene below can fetch it by name. The
    // screen id is set to the same name.
    templates.Register(ScriptedMapScreen::TemplateName,
                       [](engine::Object& root) { root.AddComponent<ScriptedMapScreen>()->screenId = ScriptedMapScreen::TemplateName; });
    scenes.Register(Lifecycle::BootScene, [](engine::World& world) {
        // The menu layer with its controller is made before the boot context, so a menu controller
        // already exists when booting starts.
        engine::Object* menuLayer = world.CreateObject("MenuLayer");
        menuLayer->AddComponent<engine::Canvas>();
        menuLayer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
        world.CreateObject("Boot")->AddComponent<BootContext>();
    });
    scenes.Register(Lifecycle::ClearScene,
                    [](engine::World& world) { world.CreateObject("ClearScene")->AddComponent<ClearSceneContext>(); });
    // Runs on every load of the tower scene, also after a pass through the clear scene. The
    // registry is captured by reference, which holds because it belongs to the same engine as the
    // scene manager.
    scenes.Register(Lifecycle::TowerScene, [&templates](engine::World& world) {
        ShopTemplates::Register(templates);
        BuildTowerScene(world);
        // The map is the menus' screen; these runs answer it themselves.
        for (engine::Object* root : world.LoadedScene().roots) {
            if (TowerContext* hub = root->GetComponent<TowerContext>()) {
                // Replaces the handle after BuildTowerScene has finished, so whatever map that
                // call wired up is overridden.
                hub->mapScreen = engine::ComponentHandle<IScreen>(TemplateScreen(templates, ScriptedMapScreen::TemplateName));
            }
        }
    });
}

// The assertion returns only from this function. A test that calls it goes on after a failed load
// and notices at its own check of StepUntilTower.
void GameRun::StartGame() { ASSERT_TRUE(engine->Scenes().LoadScene("first")); }

bool GameRun::StepUntilTower(const std::string& towerId, int maxFrames) {
    return stepper->StepUntil(
        [&] {
            // Both are looked up again for each check, because the scenes on the way to the tower
            // create and destroy them. A missing menu counts as idle.
            const TowerContext* hub = Hub();
            const ScreenController* menu = Menu();
            return hub != nullptr && hub->CurrentTower() != nullptr && hub->CurrentTower()->Id() == towerId &&
                   (menu == nullptr || !menu->IsProcessing());
        },
        maxFrames);
}

std::vector<TransactionPtr> GameRun::Journal() const {
    std::vector<TransactionPtr> records;
    // Opens the journal file anew on every call, so the result holds what has reached the file by
    // then and not a cached list.
    TransactionReader reader(TransactionDBManager::Instance().TransactionManager().GetFileName());
    // A read error ends the loop just like the end of the file, and the records read so far are
    // returned. A null record is skipped and does not end the reading.
    while (!reader.EndReached() && !reader.HasError()) {
        if (TransactionPtr record = reader.ReadNext()) records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::string> GameRun::JournalClasses() const {
    std::vector<std::string> names;
    for (const TransactionPtr& record : Journal()) names.emplace_back(record->TypeName());
    return names;
}

void GameRun::Render(const char* pictureName) {
    ASSERT_NE(target, nullptr);
    // Also refreshes what Frame() and DrawnTexts() report, so a test has to render before it asks
    // for texts or pixels.
    presenter->Render(*target);
    if (pictureName != nullptr) {
        EXPECT_TRUE(target->SavePng(pictureName)) << pictureName;
    }
}

int GameRun::CountPixels(const engine::Rect& box, const std::function<bool(engine::Color)>& matches) const {
    int count = 0;
    // Edges are cut to whole pixels and the far edge is left out: a box from 10.6 to 15.6 covers
    // the columns 10 to 14.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.Bottom()); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.Right()); ++x) {
            // A position without a pixel reads as black, so a box that reaches over the border
            // adds to the count only if `matches` accepts black.
            if (matches(target->PixelAt(x, y).value_or(engine::colors::Black))) ++count;
        }
    }
    return count;
}

int GameRun::LightPixels(const engine::Rect& box) const {
    // All three channels must be above 170, so a saturated colour with one low channel, such as a
    // strong yellow, is not counted.
    return CountPixels(box, [](engine::Color p) { return p.r > 170 && p.g > 170 && p.b > 170; });
}

std::vector<std::string> GameRun::DrawnTexts() const {
    std::vector<std::string> texts;
    for (const engine::TextCommand* text : presenter->Frame().All<engine::TextCommand>()) texts.push_back(text->run.text);
    return texts;
}
