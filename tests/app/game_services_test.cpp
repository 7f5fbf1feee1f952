// The app's own wiring, started as the executable starts it, with one stored condition of every
// kind evaluated against the real parts of the game it reads: the database, the credits balance,
// the UI registry and the menu layer. Parts that are not in this run (a tower scene, the
// lifecycle, the player-level and VIP contexts, the tutorial, the shop) leave their conditions at
// what the game answers without them.

#include "app/game_services.h"
#include "backend/engine_log_collector.h"
#include "engine/system/engine_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"
#include "engine/files/disk_file_system.h"
#include "foundation/library_initializer_table.h"
#include "game/ad_statistics.h"
#include "game/ads/rewarded_ads_statistics.h"
#include "game/backend_services.h"
#include "game/conditions/ab_group_condition.h"
#include "game/conditions/credit_condition.h"
#include "game/conditions/crew_condition.h"
#include "game/conditions/floor_condition.h"
#include "game/conditions/install_version_condition.h"
#include "game/conditions/lifecycle_state_condition.h"
#include "game/conditions/menu_condition.h"
#include "game/conditions/microchip_condition.h"
#include "game/conditions/player_level_condition.h"
#include "game/conditions/premium_purchase_condition.h"
#include "game/conditions/survey_condition.h"
#include "game/conditions/tower_condition.h"
#include "game/conditions/tower_floor_condition.h"
#include "game/conditions/tutorial_id_condition.h"
#include "game/conditions/ui_manager_condition.h"
#include "game/conditions/vip_condition.h"
#include "game/economy/currency_manager.h"
#include "platform/credential_store.h"
#include "script/condition_list.h"
#include "services/device_id/device_advertising_id_source.h"
#include "script/condition_util.h"
#include "statedb/transaction_db_manager.h"
#include "support/scratch_folder.h"
#include "transactions/transaction_registry.h"
#include "ui/framework/block_screen.h"
#include "ui/framework/highlightable_ui.h"
#include "ui/framework/screen_controller.h"

namespace {

// The numbers the conditions below take in `comp` and `boolcomp`. One set serves yes/no questions
// and number comparisons alike, and a wrong value here would silently make a case test another
// comparison.
constexpr std::int32_t isTrue = 0;
constexpr std::int32_t isFalse = 1;
constexpr std::int32_t equals = 2;
constexpr std::int32_t greaterOrEqual = 3;
constexpr std::int32_t greater = 4;

// The game database over a scratch data folder, started the way start-up runs it.
class StartedDatabase {
public:
    // The order matters: files and credentials are set first, then instances left by an earlier
    // test are dropped, so the manager that Initialize runs on works with this scratch folder.
    StartedDatabase() {
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder.Path()));
        platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
        TransactionDBManager::ResetInstances();
        // Initialize is a routine that advances with the frames, so the constructor plays the part
        // of the main loop for it.
        engine::RoutineScheduler scheduler;
        engine::RoutineHandle handle = scheduler.Start(Manager().Initialize());
        // Stops when the routine has finished, or after 9999 frames so that a hanging start cannot
        // block the tests. Giving up is not reported here; whoever creates the object has to check
        // IsReady.
        for (std::int64_t frame = 1; handle.IsRunning() && frame < 10000; ++frame) {
            // Time runs at 60 frames a second: frame 60 is second 1.0, and the last possible frame
            // is just under 167 seconds.
            scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
            scheduler.RunRoutinePass();
            scheduler.RunEndOfFramePass();
        }
    }
    // Undoes the set-up in reverse: the manager goes while its files and credentials are still in
    // place, then those are taken away. The scratch folder is a member, so it is destroyed after
    // this body has run.
    ~StartedDatabase() {
        TransactionDBManager::ResetInstances();
        platform::SetCredentials(nullptr);
        engine::SetFiles(nullptr);
    }
    // The destructor clears state shared by the whole process, so a copy going out of scope would
    // pull the database away from under the original.
    StartedDatabase(const StartedDatabase&) = delete;
    StartedDatabase& operator=(const StartedDatabase&) = delete;

    // Returns the process-wide instance, not one owned by this object, so the reference must not
    // be used after this object is gone.
    TransactionDBManager& Manager() { return TransactionDBManager::Instance(); }

private:
    ScratchFolder folder;
};

// The condition as a list holds it: its stored Base64 form, decoded on evaluation. Storing
// needs the condition's class to be registered, as decoding does.
ConditionList Stored(ICondition& condition) {
    // Going through the stored form makes each case cover encoding and decoding as well as the
    // condition's own answer. For a class that is not registered, `data` stays without a value,
    // which the test checks before it evaluates.
    GenericCondition stored;
    stored.data = ConditionUtil::SerializeConditionBase64(condition, stored.dataObjects);
    ConditionList list;
    list.conditions.push_back(std::move(stored));
    return list;
}

// One row of the table: `what` names the case in a failure message, `make` builds the condition
// when its turn comes, and `holds` is the answer expected from the evaluation.
struct Case {
    const char* what;
    std::function<std::unique_ptr<ICondition>()> make;
    bool holds;
};

// Turns a setter for a concrete condition into a factory that hides the type, so different classes
// fit in one table. T has to be named by the caller, since it cannot be deduced from a lambda. The
// setter is captured by value and so outlives the call that passed it.
template <class T>
std::function<std::unique_ptr<ICondition>()> Make(std::function<void(T&)> set) {
    return [set] {
        // Each call creates a new condition, so no state carries over from one use to the next.
        auto condition = std::make_unique<T>();
        set(*condition);
        return condition;
    };
}

TEST(GameServices, EveryKindOfStoredConditionReadsTheRunningGame) {
    // Comes before the database starts, because the record types must be registered by the time a
    // journal is read.
    InstallGameServices();
    EXPECT_NE(TransactionRegistry().GetType(1), nullptr) << "journals are read with the record catalogue";

    StartedDatabase database;
    // The constructor gives up quietly after its frame limit, so this is where a failed start is
    // noticed; everything after it needs the database.
    ASSERT_TRUE(database.Manager().IsReady());
    Statistics& statistics = database.Manager().Statistics();
    // From here to the credits, each value stored is one that a case in the table asks for, such
    // as the 30 microchips or level 12 on floor 3 of Tower_02. Changing one means changing its
    // case too.
    statistics.meta.SetABGroup(std::string("gameplay_v22_ref"));
    statistics.meta.SetInstallVersion(std::string("1.10"));
    statistics.surveyIds.SetId("survey_7");
    database.Manager().Inventory().currencies.AddMicroChips(30);
    database.Manager().Towers().GetTower("Tower_02").GetFloor(3).SetLevel(12);
    // A fresh instance is taken after the database is ready, so no balance from an earlier test is
    // added to the 250.
    CurrencyManager::ResetInstance();
    CurrencyManager::Instance().AddCredits(250);

    engine::Engine engine;
    engine::FrameStepper stepper(engine);
    engine.Templates().Register("Shop", [](engine::Object& root) { root.AddComponent<BlockScreen>()->screenId = "Shop"; });
    engine::Object* layer = engine.GetWorld().CreateObject("Menu");
    auto* menu = layer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
    // Puts one screen on the menu layer, which is the 1 that the "menu screens" case compares
    // with.
    menu->PushScreen(engine.Templates().Asset("Shop")->GetComponent<IScreen>());
    engine::Object* button = engine.GetWorld().CreateObject("ShopButton");
    // The button is inactive while its element is filled in, so the element first becomes active
    // with its id and container already set. Activated earlier, it could be registered without the
    // id that the "UI registry" case looks up.
    button->SetActive(false);
    auto* element = button->AddComponent<HighlightableUI>();
    element->interfaceId = "hud_shop";
    element->container = engine::ObjectHandle(button);
    button->SetActive(true);
    // Lets the engine run one frame over the new objects before any condition looks at them.
    stepper.Step();

    const Case cases[] = {
        {"A/B group", Make<ABGroupCondition>([](auto& c) { c.value = "gameplay_v22_ref"; }), true},
        {"credits balance",
         Make<CreditCondition>([](auto& c) {
             c.comp = greaterOrEqual;
             // Equal to the balance on purpose: 250 >= 250 holds, while a plain "greater" would
             // not.
             c.value = 250;
         }),
         true},
        {"crew: no tower scene", Make<CrewCondition>([](auto& c) { c.comp = equals; }), false},
        {"floor: no tower scene", Make<FloorCondition>([](auto& c) { c.comp = equals; }), false},
        {"install version",
         Make<InstallVersionCondition>([](auto& c) {
             c.comp = greater;
             // Distinguishes comparing versions from comparing text. By parts, 1.10 is above 1.9
             // because 10 > 9; as text, "1.10" would sort below "1.9" and the case would fail.
             c.value = "1.9";
         }),
         true},
        {"lifecycle: not in this run", Make<LifecycleStateCondition>([](auto&) {}), false},
        {"menu screens",
         Make<MenuCondition>([](auto& c) {
             c.comp = equals;
             c.intValue = 1;
         }),
         true},
        {"microchips",
         Make<MicrochipCondition>([](auto& c) {
             c.comp = equals;
             c.value = 30;
         }),
         true},
        {"player level: no player-level context", Make<PlayerLevelCondition>([](auto& c) { c.comp = greaterOrEqual; }), false},
        {"premium purchase: no shop, nothing bought",
         Make<PremiumPurchaseCondition>([](auto& c) {
             c.purchases = {ObjectReference("no_ads")};
             // Asks whether the purchase is missing. Nothing was bought, so the answer is true
             // even with no shop in the run.
             c.comp = isFalse;
         }),
         true},
        {"survey", Make<SurveyCondition>([](auto& c) { c.value = "survey_7"; }), true},
        {"tower: no tower scene", Make<TowerCondition>([](auto& c) { c.comp = equals; }), false},
        {"a named tower's floor",
         Make<TowerFloorCondition>([](auto& c) {
             c.towerId = "Tower_02";
             c.floorId = 3;
             c.comp = equals;
             c.intValue = 12;
         }),
         true},
        {"tutorial: no tutorial lookup",
         Make<TutorialIdCondition>([](auto& c) {
             c.tutorial = ObjectReference("tutorial_intro");
             // Also asks the negative question, yet false is expected. Without a tutorial lookup
             // the condition does not hold at all, rather than counting the tutorial as not done;
             // the VIP case behaves the same way without its context.
             c.comp = isFalse;
         }),
         false},
        {"UI registry", Make<UIManagerCondition>([](auto& c) { c.interfaceId = "hud_shop"; }), true},
        {"VIP: no VIP context", Make<VipCondition>([](auto& c) { c.boolcomp = isFalse; }), false},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to each failure in the loop, as they all share the same lines.
        SCOPED_TRACE(c.what);
        std::unique_ptr<ICondition> condition = c.make();
        ConditionList list = Stored(*condition);
        ASSERT_TRUE(list.conditions.front().data.has_value()) << "the condition's class is not registered";
        // Evaluates the list rather than the object just made, so the answer comes from the
        // decoded condition.
        EXPECT_EQ(list.Evaluate(), c.holds);
    }
    // The manager is shared by the process; without this, the 250 credits would still be there for
    // the tests that follow.
    CurrencyManager::ResetInstance();
}

}  // namespace

// Given a backend, the game core's backend calls reach the backend client: the socket address is
// the given one on the live path, and none of the services answers as a build without a backend.
TEST(GameServices, TheAdLibraryStartsUnderAdsOnceHoweverOftenTheServicesAreInstalled) {
    InstallGameServices();
    // The second call is the point of the test: registering again must not add a second entry, or
    // the ad library would be started twice.
    InstallGameServices();
    const std::vector<LibraryInitializerTable::Entry> ads = LibraryInitializerTable::Functions("Ads");
    // Fails before ads[0] is read if nothing was registered under that name.
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].className + "." + ads[0].functionName, "MaxAppLovinManager.InitAdLib");
}

TEST(GameServices, TheTelemetryReadsTheAdsFacadeAndTheDevicesAdvertisingId) {
    InstallGameServices();
    // A dynamic_cast of a pointer gives null when the object has another type, so these checks
    // tell which implementation is installed without calling it.
    EXPECT_NE(dynamic_cast<RewardedAdsStatistics*>(&IAdStatistics::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<DeviceAdvertisingIdSource*>(&IAdvertisingIdSource::Instance()), nullptr);
}

TEST(GameServices, AGivenBackendReplacesEveryDisconnectedService) {
    InstallBackendServices("ws://127.0.0.1:9");
    EXPECT_EQ(IBackendAddress::Instance().KestrelSocketURL(), "ws://127.0.0.1:9/live");
    EXPECT_EQ(dynamic_cast<DisconnectedSocketService*>(&IBackendSocketService::Instance()), nullptr);
    EXPECT_EQ(dynamic_cast<DisconnectedRemoteConfigService*>(&IRemoteConfigService::Instance()), nullptr);
    EXPECT_EQ(dynamic_cast<DisconnectedUserService*>(&IBackendUserService::Instance()), nullptr);
    EXPECT_EQ(dynamic_cast<DisconnectedJournalSync*>(&IJournalSyncService::Instance()), nullptr);
    EXPECT_EQ(dynamic_cast<DisconnectedInboxService*>(&IInboxService::Instance()), nullptr);
    EXPECT_EQ(dynamic_cast<DisconnectedLogStream*>(&ILogStreamService::Instance()), nullptr);
    EXPECT_EQ(dynamic_cast<DisconnectedGamesAccountBinding*>(&IGamesAccountBinding::Instance()), nullptr);
    EXPECT_EQ(dynamic_cast<InMemoryTelemetry*>(&IGameTelemetry::Instance()), nullptr);
    // The log is captured from the start, so a stream started later has what led up to it.
    const std::size_t captured = EngineLogCollector::Instance().Count();
    // No stream has been started at this point. A count of exactly one more shows that the
    // collector is already attached, and attached once, since a second attachment would count the
    // line twice.
    engine::WriteLog(engine::LogChannel::Warning, "a line after the wiring");
    EXPECT_EQ(EngineLogCollector::Instance().Count(), captured + 1);

    // The services are process-wide, so each one replaced above is reset; otherwise later tests
    // would talk to the backend client.
    IBackendAddress::SetInstance(nullptr);
    IBackendSocketService::SetInstance(nullptr);
    IRemoteConfigService::SetInstance(nullptr);
    IBackendUserService::SetInstance(nullptr);
    IJournalSyncService::SetInstance(nullptr);
    IInboxService::SetInstance(nullptr);
    ILogStreamService::SetInstance(nullptr);
    IGamesAccountBinding::SetInstance(nullptr);
    IGameTelemetry::SetInstance(nullptr);
    // Setting null does not leave the slot unusable: Instance() still answers, with an empty
    // socket address.
    EXPECT_EQ(IBackendAddress::Instance().KestrelSocketURL(), "") << "without a backend nothing connects";
}
