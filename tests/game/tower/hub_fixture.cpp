/*
 * Builds the world a tower hub needs and gives tests the means to start, end and inspect it. The
 * constructor installs the globals, starts the database, then adds towers, balancing, screen
 * templates and recording components; StartHub wires a hub to them and runs one frame. What the
 * hub does is then read from the menu layer, the recording components or the journal, whose JSON
 * the two functions at the end pick apart. The database has to be ready before tower state is
 * written, and the destructor undoes the global parts.
 */
#include "game/tower/hub_fixture.h"

#include <cmath>
#include <limits>
#include <cstdlib>

#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "engine/system/time_zone.h"
#include "foundation/context_config_store.h"
#include "game/backend_services.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/currency_manager.h"
#include "game/vip/vip_context.h"
#include "platform/credential_store.h"
#include "statedb/transaction_manager.h"
#include "statedb/transaction_reader.h"
#include "support/scratch_game_globals.h"
#include "transactions/records/leave_tower_records.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"
#include "ui/framework/back_button_stack.h"

namespace {

// StartHub looks its screens up by these ids, so a new screen has to be added in both places.
const char* const ScreenIds[] = {"IdleReward", "IdleRewardVip", "IdleRewardNoAds", "LeaveGame", "Map",
                                 "NoEnergy",   "LevelUp",       "GameMenu",        "Shop",      "FloorUpgrade"};

// Run before and after a test, because these singletons would carry boosts and currency state from
// one test into the next.
void ResetEconomy() {
    GlobalBoostManager::ResetInstance();
    PremiumBoostManager::ResetInstance();
    CurrencyManager::ResetInstance();
    IGameTelemetry::SetInstance(nullptr);
}

// Rate and time are the same at every level, so raising the floor's level leaves them at 100 and
// 60.
std::shared_ptr<const TowerBalancing> OneShipTower(const std::string& id) {
    // Ten levels, so a floor's level can rise; one dock at each.
    std::vector<double> rates(10, 100.0), times(10, 60.0);
    return std::make_shared<const TowerBalancing>(MakeEconomyTower(id, {MakeEconomyFloor(rates, times, 1)}));
}

}  // namespace

HubTest::HubTest()
    : faults(std::make_shared<engine::FaultInjectingFileSystem>(std::make_shared<engine::DiskFileSystem>(folder.Path()))),
      clock(std::make_shared<engine::ManualClock>(Start)) {
    // The stepper moves its own clock; the hub's times are set by each test.
    InstallScratchGameGlobals(faults, folder.Path(), secrets.Path(), clock);
    IPremiumShopContext::SetInstance(&shop);
    ResetEconomy();

    // The globals above have to be installed by now, since the initialisation works on the scratch
    // folder. A start-up that hangs is given up after 1,000 steps and shows as a failed
    // expectation; ASSERT_TRUE can't be used in a constructor because it returns.
    engine::RoutineHandle start = stepper.Start(Db().Initialize());
    stepper.StepUntil([&] { return !start.IsRunning(); }, 1000);
    EXPECT_TRUE(Db().IsReady());

    towers = std::make_shared<TowersList>();
    for (const char* id : {"T1", "T2"}) towers->towers.Add({id, OneShipTower(id)});
    ClaimFloor(Db().Towers(), "T1", 1, 1);
    Crew(Db().Towers(), "T1", 1, 0, {});

    global = std::make_shared<GlobalBalancing>();
    // With this single phase at 1.0, an hour away is 3,600 / 60 = 60 cycles of 100 credits, so
    // 6,000 in full.
    global->offlineEarnings.phases.Add({ZVTimeSpan{.days = 30}, 1.0f});
    global->premiumAds.doubleIdleRewardCost = 25;
    leaderboard = std::make_shared<LeaderboardBalancing>();
    leaderboard->allUpgrades = "board_all_upgrades";

    engine::TemplateRegistry& templates = engine.Templates();
    for (const char* id : ScreenIds) {
        // Capturing id by value is enough: it points to a string literal, which stays valid when
        // the template is built after the loop has ended.
        templates.Register(id, [id](engine::Object& root) { root.AddComponent<ScriptedScreen>()->screenId = id; });
    }
    engine::World& world = engine.GetWorld();
    // The world owns these three components; the fixture's raw pointers are valid until the
    // destructor empties the world.
    menu = world.CreateObject("Menu")->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
    view = world.CreateObject("TowerView")->AddComponent<RecordingTowerView>();
    background = world.CreateObject("Background")->AddComponent<RecordingBackground>();
}

HubTest::~HubTest() {
    // The world goes first, so that components shut down while the singletons and globals they may
    // use still exist. RecordingBackground, for one, withdraws itself as the background instance
    // then.
    engine.GetWorld().DestroyEverything();
    ContextConfigStore::Instance().ClearConfig<TowerContextConfig>();
    ResetEconomy();
    IPremiumShopContext::SetInstance(nullptr);
    ClearScratchGameGlobals();
}

TowerContext* HubTest::StartHub(std::optional<std::string> towerId) {
    ContextConfigStore& store = ContextConfigStore::Instance();
    // Cleared first, so that nullopt really means no hand-over record and not the one of an
    // earlier start.
    store.ClearConfig<TowerContextConfig>();
    if (towerId) store.StoreConfig(TowerContextConfig{*towerId});

    engine::TemplateRegistry& templates = engine.Templates();
    auto screen = [&templates](const char* id) {
        return engine::ComponentHandle<IScreen>(templates.Asset(id)->GetComponent<IScreen>());
    };
    engine::Object* object = engine.GetWorld().CreateObject("Hub");
    // The object stays inactive until every field is set, so the hub doesn't start up half wired.
    object->SetActive(false);
    TowerContext* made = object->AddComponent<TowerContext>();
    made->towerUI = engine::ComponentHandle<ITowerView>(view);
    made->idleRewardScreen = screen("IdleReward");
    made->idleRewardVipScreen = screen("IdleRewardVip");
    made->idleRewardNoAdsScreen = screen("IdleRewardNoAds");
    made->leaveGameScreen = screen("LeaveGame");
    made->mapScreen = screen("Map");
    made->noEnergyScreen = screen("NoEnergy");
    made->levelupScreen = screen("LevelUp");
    made->gameMenuScreen = screen("GameMenu");
    made->premiumShopScreen = screen("Shop");
    made->floorUpgradeScreen = screen("FloorUpgrade");
    made->globalBalancing = global;
    made->towers = towers;
    made->leaderboard = leaderboard;
    // The hub may destroy itself during the frame, which would leave made dangling. The handle
    // then gives null, and that is what gets stored and returned.
    const engine::ComponentHandle<TowerContext> handle(made);
    object->SetActive(true);
    Frame();
    hub = handle.Get();
    return hub;
}

void HubTest::EndHub() {
    // A hub that has already destroyed itself is null here, and the frame still runs.
    if (hub != nullptr) engine.GetWorld().Destroy(&hub->GetObject());
    hub = nullptr;
    Frame();
}

void HubTest::LeaveTower(engine::TimeSpan ago) {
    // At the fixture's start time, LeaveTower(Hours(1)) records a leave at 2020-12-31 23:00 UTC,
    // with empty ship progress. A failed assertion returns from this helper only, not from the
    // calling test.
    LeaveTowerTransaction_v3 leave(std::string("T1"), Now() - ago, ShipProgressByFloor());
    ASSERT_TRUE(Db().ApplyTransaction(leave));
}

ScriptedScreen* HubTest::Top(const std::string& screenId) const {
    // Both tests have to pass: the controller must name this screen as current, and a child with
    // that id must exist. The search runs from the last child back, so with two screens of the
    // same id the later one is returned.
    if (menu->GetCurrentScreenId() != screenId) return nullptr;
    const auto& children = menu->GetObject().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (ScriptedScreen* screen = (*it)->GetComponent<ScriptedScreen>(); screen && screen->GetScreenId() == screenId) {
            return screen;
        }
    }
    return nullptr;
}

std::vector<TransactionPtr> HubTest::Journal() const {
    std::vector<TransactionPtr> records;
    TransactionReader reader(TransactionDBManager::Instance().TransactionManager().GetFileName());
    // Stops at the end or at the first read error; records read up to then are kept, so a damaged
    // tail shows as a shorter list.
    while (!reader.EndReached() && !reader.HasError()) {
        if (TransactionPtr record = reader.ReadNext()) records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::string> HubTest::JournalTypes(std::size_t skip) const {
    std::vector<std::string> types;
    const std::vector<TransactionPtr> records = Journal();
    // Passing the journal's size from before an action gives just the types that action added. A
    // skip beyond the end gives an empty list.
    for (std::size_t i = skip; i < records.size(); ++i) types.emplace_back(records[i]->TypeName());
    return types;
}

void HubTest::BecomeVip() {
    // Membership needs both halves under the same id: the product among the shop's subscriptions
    // and the purchase in the inventory. The component is created last, when both are there.
    auto product = std::make_shared<PremiumPurchaseConfig>();
    product->productId = "vip_month";
    shop.subscriptions.push_back(product);
    Db().Inventory().premiumPurchases.UpdateSubscription(std::string("vip_month"), std::string("t-vip"), Now() - Hours(1),
                                                         Now() + Days(1), Now() - Hours(1), true);
    engine.GetWorld().CreateObject("Vip")->AddComponent<VipContext>();
}

void HubTest::OwnNoAds() {
    auto product = std::make_shared<PremiumPurchaseConfig>();
    product->productId = "no_ads";
    product->premiumBoosts.data = {{PremiumBoostTypes::NoAds, 0}};
    shop.products.push_back(product);
    Db().Inventory().premiumPurchases.AddNonConsumable(std::string("no_ads"), std::string("t-no-ads"), Now());
    // Comes after the product and the purchase are in place, so that the boost manager starts over
    // with them.
    PremiumBoostManager::Instance().Reset();
}

namespace {

// Where the value of "key": begins in `json`, or npos.
std::size_t ValueOf(const std::string& json, const std::string& key) {
    // The quotes keep "h" from matching the end of a longer key. The first match counts, at
    // whatever depth, and a space before the colon would prevent one.
    const std::string marker = "\"" + key + "\":";
    const std::size_t at = json.find(marker);
    return at == std::string::npos ? at : at + marker.size();
}

}  // namespace

double JsonNumber(const std::string& json, const std::string& key) {
    const std::size_t at = ValueOf(json, key);
    if (at == std::string::npos) return std::numeric_limits<double>::quiet_NaN();
    // strtod stops at the first character that isn't part of the number, so 12,"b":3 gives 12. A
    // value that isn't a number gives 0, not NaN.
    return std::strtod(json.c_str() + at, nullptr);
}

std::optional<std::int64_t> JsonLong(const std::string& json, const std::string& key) {
    const std::size_t at = ValueOf(json, key);
    if (at == std::string::npos) return std::nullopt;
    // Cutting at the closing brace keeps a missing half from being found in a later field. Without
    // a brace the count is too large, and substr simply runs to the end.
    const std::string value = json.substr(at, json.find('}', at) - at);
    const double high = JsonNumber(value, "h"), low = JsonNumber(value, "l");
    if (std::isnan(high) || std::isnan(low)) return std::nullopt;
    // The halves are signed 32-bit numbers and have to fit that range for the cast from double.
    // Going through uint32 stops a negative low half from spreading its sign over the high one: h
    // = 1 and l = -1 give 0x1FFFFFFFF, which is 8,589,934,591, and -1 in both gives -1.
    const auto highBits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(high)));
    const auto lowBits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(low)));
    return static_cast<std::int64_t>((highBits << 32) | lowBits);
}
