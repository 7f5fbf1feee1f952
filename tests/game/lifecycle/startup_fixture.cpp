/*
 * Runs the game's start-up in a headless engine and plays the process around it. `BeginProcess`
 * installs the file system, the app, the transaction catalogue, the consent state and the service
 * doubles, then builds the engine and registers the scenes; `EndProcess` takes this down again,
 * and `Restart` runs the two in a row over the same folder. A scene is a builder that runs when
 * the scene is loaded, and its first act is to add a probe that appends the scene's name to the
 * fixture's list. The tower probe and the consent screens write straight into the `StartupTest`
 * that registered them, so it must outlive the engine's world.
 */
#include "game/lifecycle/startup_fixture.h"

#include "services/consent/dsgvo_manager_v2.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "engine/system/time_zone.h"
#include "foundation/context_config_store.h"
#include "foundation/routine_worker.h"
#include "foundation/timer.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/boot/boot_context.h"
#include "game/boot/loading_context.h"
#include "game/boot/pre_boot_context.h"
#include "game/boot/stand_in_scenes.h"
#include "game/economy/currency_manager.h"
#include "game/lifecycle/clear_scene_context.h"
#include "game/lifecycle/lifecycle.h"
#include "game/lifecycle/session_manager.h"
#include "game/tower/tower_context_config.h"
#include "platform/credential_store.h"
#include "statedb/transaction_db_manager.h"
#include "statedb/transaction_manager.h"
#include "statedb/transaction_reader.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"
#include "ui/framework/screen_controller.h"

namespace {

// Notes that its scene was built.
class SceneProbe final : public engine::Component {
public:
    // Keeps a reference to the fixture's list, so the list may be cleared between processes but
    // must not be destroyed before the scene.
    SceneProbe(std::vector<std::string>& scenes, std::string name) : scenes(scenes), name(std::move(name)) {}

protected:
    void OnCreate() override { scenes.push_back(name); }

private:
    std::vector<std::string>& scenes;
    std::string name;
};

// The tower scene of these tests: takes the hand-over record as the hub does and is the current
// tower while it lives.
class TowerProbe final : public engine::Component, public ICurrentTower {
public:
    explicit TowerProbe(std::vector<Arrival>& arrivals) : arrivals(arrivals) {}

    // Not null even without a hand-over record; only `id` is filled in here, the rest of the
    // balancing keeps its defaults.
    const TowerBalancing* CurrentTowerBalancing() const override { return &balancing; }

protected:
    // The id is set before the probe registers itself, so whoever asks for the current tower finds
    // it filled in. Without a hand-over record the id is empty and the arrival is noted all the
    // same.
    void OnCreate() override {
        const std::shared_ptr<TowerContextConfig> config = ContextConfigStore::Instance().GetConfig<TowerContextConfig>();
        balancing.id = config ? config->TowerId : std::string();
        arrivals.push_back({balancing.id, GetEngine().Time().frameCount, CurrencyManager::Instance().Credits()});
        ICurrentTower::SetInstance(this);
    }
    void OnDestroy() override {
        // Clears the instance only while it is still this probe: a tower destroyed after its
        // successor registered would otherwise wipe out the successor.
        if (ICurrentTower::Instance() == this) ICurrentTower::SetInstance(nullptr);
    }

private:
    std::vector<Arrival>& arrivals;
    TowerBalancing balancing;
};

// A consent screen that gives the next scripted answer of its kind as soon as it is shown.
class ScriptedConsentScreen final : public IScreen {
public:
    ScriptedConsentScreen(StartupTest& test, bool choices) : test(test), choices(choices) {}

    void Init(std::shared_ptr<ScreenData> data) override { this->data = std::move(data); }
    // Looks only at the front answer. With `{false, choices}` queued, the first screen takes
    // `false` and a choice screen shown later takes `choices`; if the choice screen came first, it
    // would find a bool in front, leave the queue alone and wait.
    void OnShow(bool firstTime) override {
        if (!firstTime) return;
        // Noted before the early returns, so a screen that waits for an answer is listed too and
        // can be answered by hand through its config.
        test.screensShown.push_back(screenId);
        test.lastConsentConfig = data;
        if (test.consentAnswers.empty()) return;
        const ConsentAnswer answer = test.consentAnswers.front();
        if (choices != std::holds_alternative<ConsentChoices>(answer)) return;
        // Removed before the callback runs: the callback leads back into the game, and a further
        // screen shown from there must find the next answer in front. The answer was copied above
        // because this destroys the element.
        test.consentAnswers.pop_front();
        if (choices) {
            if (auto config = std::dynamic_pointer_cast<ConsentChoicesScreenConfig>(data)) {
                config->CallClosedCallback(std::get<ConsentChoices>(answer));
            }
        } else if (auto config = std::dynamic_pointer_cast<ConsentScreenConfig>(data)) {
            config->CallClosedCallback(std::get<bool>(answer));
        }
    }
    void OnHide(bool) override {}
    // Both fades finish inside the call, so showing or hiding a screen costs no frames.
    void FadeIn(engine::Action callback) override { callback(); }
    void FadeOut(engine::Action callback) override { callback(); }

private:
    StartupTest& test;
    bool choices;
    std::shared_ptr<ScreenData> data;
};

// Empties the process-wide state that would otherwise pass from one engine to the next. It also
// sets the user service and the notifications to null, so doubles have to be installed after this
// call.
void ForgetProcess() {
    TransactionDBManager::ResetInstances();
    TransactionManager::ResetInstances();
    TransactionV1Manager::ResetInstance();
    SessionManager::ResetInstance();
    CurrencyManager::ResetInstance();
    PremiumBoostManager::ResetInstance();
    GlobalBoostManager::ResetInstance();
    SetConsentState(nullptr);
    DSGVOManager_v2::ResetInstance();
    SetDeviceSettings(nullptr);
    RewardedAdsManager::ResetInstance();
    TrackingHub::ResetInstance();
    IGameTelemetry::SetInstance(nullptr);
    ILogStreamService::SetInstance(nullptr);
    IGamesAccountBinding::SetInstance(nullptr);
    IBackendSocketService::SetInstance(nullptr);
    IRemoteConfigService::SetInstance(nullptr);
    IBackendUserService::SetInstance(nullptr);
    IJournalSyncService::SetInstance(nullptr);
    IInboxService::SetInstance(nullptr);
    NotificationManager::SetInstance(nullptr);
    // The store itself lives on, so its configs are cleared type by type. A `TowerContextConfig`
    // left behind would give the next process's tower probe an old tower id; a new kind of
    // hand-over config needs a line here.
    ContextConfigStore& store = ContextConfigStore::Instance();
    store.ClearConfig<TowerContextConfig>();
    store.ClearConfig<ClearSceneContext::ContextConfig>();
    store.ClearConfig<SyncDownContextConfig>();
}

}  // namespace

// What is set here and not in `BeginProcess` survives `Restart`: the mixer, the time zone and the
// credentials, which have a scratch folder of their own. The zone's offset is zero, so local time
// equals UTC.
StartupTest::StartupTest() : balancing(std::make_shared<GlobalBalancing>()) {
    mixer.AddGroup("Music", "Music_Volume");
    mixer.AddGroup("SFX", "SFX_Volume");
    engine::SetTimeZone(std::make_shared<engine::FixedOffsetTimeZone>(engine::TimeSpan{}));
    platform::SetCredentials(std::make_shared<platform::FileCredentialStore>(secrets.Path() / "credentials"));
    BeginProcess();
    stepper->SetUtcNow(Start);
}

StartupTest::~StartupTest() {
    // Comes first, so that code run by the shutdown still finds the credentials and the time zone.
    EndProcess();
    platform::SetCredentials(nullptr);
    engine::SetTimeZone(nullptr);
}

void StartupTest::BeginProcess() {
    // A new wrapper over the same folder: the data stays, but a reference from `Files()` taken
    // before a restart no longer names the file system in use.
    files = std::make_shared<engine::FaultInjectingFileSystem>(std::make_shared<engine::DiskFileSystem>(folder.Path()));
    engine::SetFiles(files);
    engine::SetApp(std::make_shared<engine::RecordingApplication>(folder.Path()));
    InstallTransactionCatalogue();
    ForgetProcess();
    // Consent is stored as the app stores it, so a restart finds what the last process gave.
    SetConsentState(DSGVOManager_v2::SharedInstance());
    // New doubles for each process, so their counters start at zero; read `user` and
    // `notifications` again after a restart.
    user = std::make_shared<RecordingUserService>();
    IBackendUserService::SetInstance(user);
    notifications = std::make_shared<RecordingNotifications>();
    NotificationManager::SetInstance(notifications);

    engine = std::make_unique<engine::Engine>();
    // One step is 1/60 s, so the 400 frames `StepUntilTower` allows by default are about 6.7
    // seconds of game time.
    stepper = std::make_unique<engine::FrameStepper>(*engine, 1.0 / 60.0, Start);
    RegisterScenes();
}

// The engine shuts down while managers, files and app still exist, because components being
// destroyed may call them. The stepper goes before the engine it refers to.
void StartupTest::EndProcess() {
    engine->Shutdown();
    stepper.reset();
    engine.reset();
    ForgetProcess();
    TransactionRegistry::SetClassSource(nullptr);
    TransactionRegistry::SetBuildHash(std::nullopt);
    engine::SetApp(nullptr);
    engine::SetFiles(nullptr);
}

void StartupTest::Restart() {
    // Read first, because `EndProcess` destroys the stepper that holds the clock.
    const engine::DateTime now = stepper->UtcNow();
    EndProcess();
    arrivals.clear();
    screensShown.clear();
    lastConsentConfig.reset();
    scenes.clear();
    consentAnswers.clear();
    BeginProcess();
    // The new stepper begins at `Start`. Restarted at 11:00, the game goes on at 11:00 and not at
    // 10:00.
    stepper->SetUtcNow(now);
}

void StartupTest::RegisterScenes() {
    engine::SceneManager& manager = engine->Scenes();
    // The builders below run long after this method has returned, so each takes its own copy of
    // this local lambda.
    const auto probe = [this](engine::World& world, const std::string& name) {
        world.CreateObject("Probe")->AddComponent<SceneProbe>(scenes, name);
    };
    manager.Register("first", [this, probe](engine::World& world) {
        probe(world, "first");
        Lifecycle* lifecycle = world.CreateObject("Lifecycle")->AddComponent<Lifecycle>();
        lifecycle->globalBalancing = balancing;
        lifecycle->mixer = &mixer;
        Timer::Instance();
        RoutineWorker::Instance();
        world.CreateObject("Loading")->AddComponent<LoadingContext>();
    });
    // Differs from "first" only in having no `LoadingContext` object; a field that `Lifecycle`
    // newly needs has to be set in both.
    manager.Register("shell", [this, probe](engine::World& world) {
        probe(world, "shell");
        Lifecycle* lifecycle = world.CreateObject("Lifecycle")->AddComponent<Lifecycle>();
        lifecycle->globalBalancing = balancing;
        lifecycle->mixer = &mixer;
        Timer::Instance();
        RoutineWorker::Instance();
    });
    manager.Register("preboot", [probe](engine::World& world) {
        probe(world, "preboot");
        world.CreateObject("PreBoot")->AddComponent<PreBootContext>();
    });
    engine::TemplateRegistry& templates = engine->Templates();
    // The flag must fit the kind of answer the screen is to take: false for a bool, true for
    // `ConsentChoices`.
    templates.Register("Consent", [this](engine::Object& root) {
        root.AddComponent<ScriptedConsentScreen>(*this, false)->screenId = "Consent";
    });
    templates.Register("ConsentChoices", [this](engine::Object& root) {
        root.AddComponent<ScriptedConsentScreen>(*this, true)->screenId = "ConsentChoices";
    });
    manager.Register("boot", [this, probe](engine::World& world) {
        probe(world, "boot");
        world.CreateObject("Menu")->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
        BootContext* boot = world.CreateObject("Boot")->AddComponent<BootContext>();
        // The asset is dereferenced unchecked, so both consent templates must be registered under
        // these names before the boot scene is built.
        boot->DSGVOScreen_v2 = engine->Templates().Asset("Consent")->GetComponent<IScreen>();
        boot->DSGVOManageScreen_v2 = engine->Templates().Asset("ConsentChoices")->GetComponent<IScreen>();
    });
    manager.Register("migrateDb", [probe](engine::World& world) {
        probe(world, "migrateDb");
        world.CreateObject("Migrate")->AddComponent<MigrateDbStandIn>();
    });
    manager.Register("tower", [this, probe](engine::World& world) {
        probe(world, "tower");
        world.CreateObject("Tower")->AddComponent<TowerProbe>(arrivals);
    });
    manager.Register("clearScene", [probe](engine::World& world) {
        probe(world, "clearScene");
        world.CreateObject("Clear")->AddComponent<ClearSceneContext>();
    });
    manager.Register("syncDown", [probe](engine::World& world) {
        probe(world, "syncDown");
        world.CreateObject("SyncDown")->AddComponent<SyncDownStandIn>();
    });
    manager.Register("minigame_symbolmatch", [probe](engine::World& world) {
        probe(world, "minigame_symbolmatch");
        world.CreateObject("SymbolMatch")->AddComponent<SymbolMatchStandIn>();
    });
}

void StartupTest::StartGame() { Load("first"); }

void StartupTest::StartShell() { Load("shell"); }

// A failed assertion leaves only this method. The calling test runs on and has to notice by itself
// that no scene came.
void StartupTest::Load(const std::string& scene) { ASSERT_TRUE(engine->Scenes().LoadScene(scene)); }

bool StartupTest::StepUntilTower(std::size_t count, int maxFrames) {
    // Counts all arrivals since the last restart: after one arrival, waiting for the next takes a
    // `count` of 2.
    return stepper->StepUntil([this, count] { return arrivals.size() >= count; }, maxFrames);
}

std::string StartupTest::LoadedScene() const { return engine->Scenes().LoadedScene().name; }

// Reads the file through a reader of its own instead of asking the manager for its state. A null
// record is skipped, and a read error ends the loop without a report, so the result holds what
// came before the damage.
std::vector<TransactionPtr> StartupTest::Journal() const {
    std::vector<TransactionPtr> records;
    TransactionReader reader(TransactionDBManager::Instance().TransactionManager().GetFileName());
    while (!reader.EndReached() && !reader.HasError()) {
        if (TransactionPtr record = reader.ReadNext()) records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::string> StartupTest::JournalClasses() const {
    std::vector<std::string> names;
    for (const TransactionPtr& record : Journal()) names.emplace_back(record->TypeName());
    return names;
}
