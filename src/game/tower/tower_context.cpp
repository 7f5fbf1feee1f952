/*
 * Runs the tower scene from creation to teardown: it picks the tower from the handed-over config,
 * turns time away into a leave record and a later return record, and opens the scene's menus. The
 * pending state in the database ties the two records together: while a leave is pending no second
 * one is written, and the reward is paid only after the database took the return. Screens answer
 * through callbacks that reach the hub by handle, since it can be gone by then. Scene changes
 * started here store their config first, then record the leave, then ask the lifecycle to switch.
 */
#include "game/tower/tower_context.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/render/display_settings.h"
#include "foundation/context_config_store.h"
#include "game/backend_services.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/conditions/player_level_source.h"
#include "game/economy/currency_manager.h"
#include "game/economy/income_util.h"
#include "game/economy/offline_factor_timeline.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/clear_scene_context.h"
#include "game/lifecycle/lifecycle.h"
#include "game/platform_services.h"
#include "game/tower/rating_check.h"
#include "game/vip/vip_context.h"
#include "statedb/partitions/statistics.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/enter_tower_records.h"
#include "transactions/records/leave_tower_records.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/parallax_reference.h"
#include "ui/framework/screen_controller.h"

Logger TowerContext::log("TowerContext");
TowerContext* TowerContext::instance = nullptr;

namespace {

// An absence this long asks the rating prompt whether to show itself.
const engine::TimeSpan RatingAbsence = engine::TimeSpan::FromSeconds(2 * 60 * 60);

constexpr const char* IdleRewardPlacement = "idle_reward_doubled";

// Holds back the back key and the game menu. A tutorial controller without screens on it counts as
// not showing, so its mere existence blocks nothing.
bool TutorialShowsScreen() {
    const ScreenController* tutorial = ScreenController::TutorialInstance();
    return tutorial != nullptr && tutorial->ScreenCount() > 0;
}

// Pushes `screen` on the menu layer with a config whose closed-callback first pops the screen and
// then, while the hub lives, hands the answer on. Nothing without a menu layer.
template <class Config, class Then>
void PushOwnedScreen(const engine::ComponentHandle<TowerContext>& hub, const engine::ComponentHandle<IScreen>& screen,
                     std::shared_ptr<Config> config, Then then) {
    ScreenController* menu = ScreenController::MenuInstance();
    if (menu == nullptr) return;
    IScreen* shown = screen.Get();
    // The menu layer is looked up again when the answer arrives, as it may be gone by then. The
    // pop comes before `then`, so a handler that pushes another screen does so after the old one
    // has left. The generic answer pack lets callbacks with no argument, a bool or a VideoResult
    // share this path.
    config->ClosedCallback = [hub, shown, then = std::move(then)](auto... answer) {
        if (ScreenController* layer = ScreenController::MenuInstance()) layer->PopScreen(shown);
        if (TowerContext* live = hub.Get()) then(*live, answer...);
    };
    menu->PushScreen(shown, std::move(config));
}

// The closed-callback of a screen that answers nothing the hub acts on.
constexpr auto PopOnly = [](TowerContext&, auto...) {};

}  // namespace

engine::RectTransform* TowerContext::ParallaxReference() const {
    ITowerView* view = towerUI.Get();
    return view != nullptr ? view->FloorLayer() : nullptr;
}

const TowerBalancing* TowerContext::GetTowerBalancingById(std::string_view towerId) const {
    return towers != nullptr ? towers->GetById(towerId) : nullptr;
}

void TowerContext::SetTowerScrolling(bool enabled) {
    if (ITowerView* view = towerUI.Get()) view->SetScrolling(enabled);
}

double TowerContext::GetBoostedTowerCredits(double value) const {
    const float factor = GlobalBoostManager::Instance().CreditsBoost.BoostFactor();
    // Only a factor above 1 changes the value: 2 turns 100 into 200, while 1 or 0 hands 100 back,
    // so no factor can lower a positive income.
    return factor > 1 ? value * factor : value;
}

double TowerContext::GetGlobalIncomePerSecond() const {
    if (towers == nullptr) return 0;
    const auto all = towers->AllTowers();
    return IncomeUtil::GetIncomePerSecond(all, TransactionDBManager::Instance().Towers(), true, false);
}

::EventBus* TowerContext::LiveTowerBus() { return instance != nullptr ? &instance->eventBus : nullptr; }

void TowerContext::OnCreate() {
    // A duplicate destroys its own object and touches none of the first hub's registrations. As it
    // never claims `instance`, its start, pause and destroy hooks return at once through
    // IsSoleInstance.
    if (instance != nullptr && instance != this) {
        log.Error("Found duplicate TowerContext.");
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    // Registered before the config is read, so a scene without a tower still answers these
    // lookups: the current tower is then null, while the credits boost works as usual.
    ICurrentTower::SetInstance(this);
    IBoostedTowerCredits::SetInstance(this);
    // A function is registered rather than the bus address: LiveTowerBus reads `instance` at each
    // call and gives null once the hub has gone.
    StatisticsPlayer::SetTowerBusLookup(&TowerContext::LiveTowerBus);
    ::ParallaxReference::SetStationReferenceSource([] { return instance != nullptr ? instance->ParallaxReference() : nullptr; });

    const std::shared_ptr<TowerContextConfig> config = ContextConfigStore::Instance().GetConfig<TowerContextConfig>();
    if (config == nullptr) {
        log.Error("No Context Config available.");
        return;
    }
    towerBalancing = GetTowerBalancingById(config->TowerId);
    if (!HasTower()) {
        log.Error("No TowerBalancing found with id: " + config->TowerId);
        // HasTower also turns down a balancing with an empty id. Clearing the pointer makes the
        // plain null checks on towerBalancing elsewhere agree with HasTower.
        towerBalancing = nullptr;
    }
}

void TowerContext::OnStart() {
    if (!IsSoleInstance()) return;
    Listen(IJournalSyncService::Instance().ValidationErrorOccured,
           engine::Action::Bind(this, &TowerContext::onValidationErrorOccured));
    // Scales the threshold with the pixel density, so a drag needs about the same physical
    // distance on each display: 460 dpi gives 40 pixels, 160 dpi gives 13 (13.9 rounded down).
    GetEngine().GetInput().SetDragThreshold(std::floor(engine::Display().dpi / 11.5f));

    // A scene without a tower shows nothing of one and has nothing to settle.
    if (towerBalancing != nullptr) {
        if (ITowerBackground* background = ITowerBackground::Instance()) background->ChangeBackground(*towerBalancing);
        if (ITowerView* view = towerUI.Get()) {
            // The view needs its balancing before the floors are refreshed, and both come before
            // the idle reward below, which writes ship progress into this view.
            view->SetBalancing(towerBalancing);
            view->updateFloorUI();
        }
    }
    BackButtonStack::Instance().SetContextCallback(engine::Action::Bind(this, &TowerContext::onBackButton));
    // OnDestroy takes the callback off only when this is set, because a hub can be destroyed
    // before it was ever started.
    backButtonInstalled = true;
    if (towerBalancing != nullptr) handleIdleReward();

    if (GooglePlayServicesContext* games = GooglePlayServicesContext::Instance()) {
        // A conflict detected before this hub subscribed raises no event here, so the ready state
        // is asked once; the subscription covers the later ones.
        if (games->IsConflictReady()) OnGoogleAccountConflict();
        Listen(games->AccountConflictDetected, engine::Action::Bind(this, &TowerContext::OnGoogleAccountConflict));
    }
    Hold(eventBus.Subscribe<FloorUpgradeMessage>(
        ::EventBus::Listener<FloorUpgradeMessage>::Bind(this, &TowerContext::onFloorUpgrade)));
    // Not every scene change goes through the hub (the lifecycle, the mini-game button, a
    // restore): each one records the leave while the tower view can still be read.
    Listen(GetEngine().Scenes().SceneUnloading,
           engine::Delegate<void(engine::SceneInfo)>::Lambda([this](engine::SceneInfo) { LeaveBeforeSceneChange(); }));
}

void TowerContext::OnDestroy() {
    if (!IsSoleInstance()) return;
    // Must run while towerBalancing and the database are still usable, ahead of the unregistering.
    // After a scene change the leave is already pending and this writes nothing.
    HandleSuspend();
    instance = nullptr;
    // Each hook is cleared only while it still points to this hub, so another object that has
    // registered itself meanwhile keeps its place.
    if (ICurrentTower::Instance() == this) ICurrentTower::SetInstance(nullptr);
    if (IBoostedTowerCredits::Instance() == this) IBoostedTowerCredits::SetInstance(nullptr);
    StatisticsPlayer::SetTowerBusLookup(nullptr);
    ::ParallaxReference::SetStationReferenceSource(nullptr);
    if (backButtonInstalled) {
        BackButtonStack::Instance().RemoveContextCallback(engine::Action::Bind(this, &TowerContext::onBackButton));
    }
    // The validation-error, conflict and floor-upgrade subscriptions end with the component.
}

void TowerContext::OnAppPause(bool paused) {
    if (!IsSoleInstance()) return;
    if (paused) {
        HandleSuspend();
        return;
    }
    Lifecycle* lifecycle = Lifecycle::Instance();
    // Returning here keeps the leave pending, and the next HandleSuspend then writes nothing. With
    // a leave at 10:00, a blocked return at 10:05, another pause at 10:20 and a settlement at
    // 11:00, the whole hour is covered.
    if (lifecycle != nullptr && lifecycle->IsIdleRewardBlocked()) return;
    handleIdleReward();
}

void TowerContext::HandleSuspend() {
    if (!HasTower()) return;
    TransactionDBManager& database = TransactionDBManager::Instance();
    const engine::DateTime now = TimeManager::UtcNow();
    if (database.Towers().GetTower(TowerId()).SuspendState().PendingIdleReward()) return;

    ITowerView* view = towerUI.Get();
    // Without a view the record goes out with empty ship progress, so at least the leave time is
    // kept for the settlement.
    LeaveTowerTransaction_v3 record(TowerId(), now, view != nullptr ? view->GetProgress() : ShipProgressByFloor());
    if (!database.ApplyTransaction(record)) log.Error("The leave of " + TowerId() + " was not recorded.");
}

void TowerContext::LeaveBeforeSceneChange() {
    // While the scene is torn down every component of it already counts as gone, so the hub's own
    // destroy could no longer read the tower view: the leave it records there would carry no ship
    // progress. Recorded now, it stays pending and the destroy records nothing more.
    HandleSuspend();
}

// Settles a pending leave in one of two ways. With credits to pay and offline earnings unlocked it
// opens a dialog, and OnIdleRewardAnswer records the return once the player chose; otherwise the
// return is recorded here at once. With nothing pending, the view just gets its stored progress
// back.
void TowerContext::handleIdleReward() {
    if (!HasTower()) return;
    if (globalBalancing == nullptr) {
        log.Error("No GlobalBalancing set; the idle reward is not settled.");
        return;
    }
    const engine::DateTime now = TimeManager::UtcNow();
    // A copy: the simulation registers floor records in the state it is given, and LIVE changes
    // only through records.
    TowersTowerSuspendState suspendState = TransactionDBManager::Instance().Towers().GetTower(TowerId()).SuspendState();
    ITowerView* view = towerUI.Get();
    if (!suspendState.PendingIdleReward()) {
        if (view != nullptr) view->SetProgress(suspendState);
        return;
    }

    const GlobalOfflineEarningsBalancing& offlineEarnings = globalBalancing->OfflineEarnings();
    // Shared because the dialog's callback needs it long after this method returned. Its `now` is
    // fixed here, so the return record bears the moment of the settlement and not that of the
    // answer.
    auto settlement = std::make_shared<IdleRewardSettlement>(now, *towerBalancing);
    // The offline factors span exactly the time from the leave to `now`, and are set before the
    // simulation runs over that same span.
    settlement->simulator.SetTimeSetting(BuildOfflineFactorTimeline(offlineEarnings, suspendState.LeaveTime(), now));
    settlement->simulator.Simulate(now, suspendState);
    // The ships move to their simulated progress right away, even if a dialog follows; only the
    // credits wait for the answer.
    if (view != nullptr) view->SetProgress(settlement->simulator.State());
    settlement->credits = settlement->simulator.OfflineCredits();
    const engine::TimeSpan offlineTime = settlement->simulator.OfflineTime();

    if (settlement->credits > 0 && offlineEarnings.IsUnlocked()) {
        const VipContext* vip = VipContext::Instance();
        engine::ComponentHandle<IScreen> screen = idleRewardScreen;
        VideoResult variant = VideoResult::None;
        // Membership is tested first, so a member who also owns the no-ads boost gets the VIP
        // dialog. The variant only goes into the dialog's config; what is paid depends on the
        // answer that comes back.
        if (vip != nullptr && vip->GetVipMemberStatus()) {
            screen = idleRewardVipScreen;
            variant = VideoResult::Vip;
        } else if (PremiumBoostManager::Instance().HasBoost(PremiumBoostTypes::NoAds)) {
            screen = idleRewardNoAdsScreen;
            variant = VideoResult::NoAds;
        }
        settlement->cost = globalBalancing->PremiumAds().DoubleIdleRewardCost();
        auto config = std::make_shared<IdleRewardScreenConfig>();
        config->credits = settlement->credits;
        config->cost = settlement->cost;
        config->videoResult = variant;
        // Without a menu layer no dialog opens and nothing is recorded, so the leave stays pending
        // for a later settlement.
        if (ScreenController* menu = ScreenController::MenuInstance()) {
            // The dialog of an earlier settlement may still be open; this one replaces it.
            menu->PopScreen(screen.Get());
            PushOwnedScreen(engine::ComponentHandle<TowerContext>(this), screen, std::move(config),
                            [settlement](TowerContext& hub, VideoResult answer) { hub.OnIdleRewardAnswer(*settlement, answer); });
        }
    } else {
        // Nothing is paid on this path: the record takes the balance unchanged and 0 offline
        // credits, but still the length of the absence.
        EnterTowerTransaction_v6 record(TowerId(), CurrencyManager::Instance().Credits(), now);
        record.SetOfflineData(0, offlineTime);
        if (TransactionDBManager::Instance().ApplyTransaction(record)) {
            GlobalBoostManager::Instance().CleanupBoosts(now);
        } else {
            // The boosts stay as they are, so the next settlement covers the same time again.
            log.Error("The return to " + TowerId() + " was not recorded.");
        }
    }

    // Asked on both paths, dialog or not. Exactly two hours (7200 seconds) already counts, 7199 do
    // not.
    if (offlineTime >= RatingAbsence) {
        if (IRatingCheck* rating = IRatingCheck::Instance()) rating->CheckRatingPopup();
    }
}

void TowerContext::OnIdleRewardAnswer(const IdleRewardSettlement& settlement, VideoResult answer) {
    if (!HasTower()) return;
    // The dialog of an earlier settlement stays open below a newer one when the variant changed
    // meanwhile (a membership ended while the app was away); once either was taken, the leave is
    // settled and the other pays nothing.
    if (!TransactionDBManager::Instance().Towers().GetTower(TowerId()).SuspendState().PendingIdleReward()) return;
    double credits = settlement.credits;
    // This first switch sets the amount and reports the ad placement; the second one below marks
    // the record with how the doubling was obtained. A settlement of 1,000 credits pays 2,000 for
    // each answer except None, which pays the plain 1,000.
    switch (answer) {
        case VideoResult::VideoAd:
            IGameTelemetry::Instance().TrackAdImpression(IdleRewardPlacement, TelemetryAdType::Rewarded,
                                                         TelemetryAdImpressionResult::Viewed, 0.0f);
            credits *= 2;
            break;
        case VideoResult::None:
            IGameTelemetry::Instance().TrackAdImpression(IdleRewardPlacement, TelemetryAdType::Rewarded,
                                                         TelemetryAdImpressionResult::Dismissed, 0.0f);
            break;
        case VideoResult::Premium:
        case VideoResult::Vip:
        case VideoResult::NoAds:
            credits *= 2;
            break;
    }

    // The balance is read when the answer arrives, so credits gained while the dialog was open are
    // included. With 5,000 now and a doubled reward of 2,000 the record says 7,000, and AddCredits
    // below brings memory to the same figure.
    CurrencyManager& currency = CurrencyManager::Instance();
    // The record carries the balance after the payment; the payment itself waits until the
    // database took the record, so a refused record leaves the reward pending and unpaid.
    EnterTowerTransaction_v6 record(TowerId(), currency.Credits() + credits, settlement.now);
    // The offline time comes from the settlement's own simulation, so the minutes the dialog stood
    // open do not lengthen the absence.
    record.SetOfflineData(credits, settlement.simulator.OfflineTime());
    switch (answer) {
        case VideoResult::Premium: record.SetCost(settlement.cost); break;
        case VideoResult::VideoAd: record.SetAdWatched(); break;
        case VideoResult::NoAds: record.SetNoAds(); break;
        case VideoResult::Vip: record.SetVip(); break;
        case VideoResult::None: break;
    }
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) {
        log.Error("The idle reward of " + TowerId() + " was not recorded; it stays pending.");
        return;
    }
    currency.AddCredits(credits);
    // The settled moment is passed instead of the current time, so the cleanup matches the span
    // the simulation covered.
    GlobalBoostManager::Instance().CleanupBoosts(settlement.now);
}

void TowerContext::onValidationErrorOccured() {
    ErrorScreenUI* screens = ErrorScreenUI::Instance();
    if (screens == nullptr) return;
    // The screen can outlast the hub, so the callback holds a handle and checks it before it
    // stores a restore or touches the hub.
    const engine::ComponentHandle<TowerContext> self(this);
    screens->ShowConflictScreen(IJournalSyncService::Instance().CurrentValidationError(), [self] {
        if (!self.Exists()) return;
        // Another flow already holds the account switch; the refusal comes back after its reboot.
        if (ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>() != nullptr) {
            log.Warn("The restore waits: an account switch is already under way.");
            return;
        }
        SyncDownContextConfig restore;
        restore.action = SyncDownContextConfig::SyncAction::SyncCurrentUser;
        ContextConfigStore::Instance().StoreConfig(restore);
        // The leave is recorded only when there is a lifecycle to make the switch; otherwise the
        // tower would count as left while the player is still in it.
        if (Lifecycle* lifecycle = Lifecycle::Instance()) {
            self.Get()->LeaveBeforeSceneChange();
            lifecycle->SwitchToSyncDown();
        }
    });
}

void TowerContext::OnGoogleAccountConflict() {
    GooglePlayServicesContext* games = GooglePlayServicesContext::Instance();
    ErrorScreenUI* screens = ErrorScreenUI::Instance();
    // One conflict screen at a time: a conflict reported again while it is open is the same one.
    if (games == nullptr || !games->IsConflictReady() || screens == nullptr || conflictScreenOpen) return;
    // Raised before the screen is shown, so an answer given during the call itself still lowers it
    // last.
    conflictScreenOpen = true;
    const engine::ComponentHandle<TowerContext> self(this);
    screens->ShowGoogleConflictError([self](GoogleConflictAnswer answer) {
        GooglePlayServicesContext* live = GooglePlayServicesContext::Instance();
        if (!self.Exists()) return;
        // Lowered ahead of the early return below: if it stayed up, this hub would show no further
        // conflict screen. When the conflict has vanished in the meantime, the answer is dropped.
        self.Get()->conflictScreenOpen = false;
        if (live == nullptr || !live->HasAccountConflict()) return;
        switch (answer) {
            case GoogleConflictAnswer::UseRemote: {
                // Another flow already holds the account switch; the conflict comes back after its
                // reboot.
                if (ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>() != nullptr) {
                    log.Warn("The other game is not loaded: an account switch is already under way.");
                    break;
                }
                SyncDownContextConfig exchange;
                exchange.action = SyncDownContextConfig::SyncAction::ExchangeUser;
                // The account data is copied into the hand-over record before ClearConflict at the
                // end of this callback ends the conflict it is read from.
                exchange.userId = live->ConflictingAccount().userId;
                exchange.password = live->ConflictingAccount().password;
                ContextConfigStore::Instance().StoreConfig(exchange);
                if (Lifecycle* lifecycle = Lifecycle::Instance()) {
                    self.Get()->LeaveBeforeSceneChange();
                    lifecycle->SwitchToSyncDown();
                }
                break;
            }
            case GoogleConflictAnswer::UseLocal:
                // The result callback captures nothing, so a reply that comes after the hub's end
                // can still be logged. The conflict is cleared below without waiting for it.
                IGamesAccountBinding::Instance().AssignGoogleAccount(GooglePlayPlugin::Instance().IdToken(), [](bool assigned) {
                    if (assigned) {
                        log.Info("Assigned the Google Play Id to this UserAccount");
                    } else {
                        log.Warn("The Google Play Id could not be assigned to this UserAccount");
                    }
                });
                break;
            case GoogleConflictAnswer::Logout:
                GooglePlayPlugin::Instance().SignOut([] {});
                break;
        }
        // Reached by all three answers, and also by a UseRemote turned down above, whose `break`
        // leaves the switch and not the callback.
        live->ClearConflict();
    });
}

void TowerContext::onBackButton() {
    if (TutorialShowsScreen()) return;
    PushOwnedScreen(engine::ComponentHandle<TowerContext>(this), leaveGameScreen, std::make_shared<LeaveGameScreenConfig>(),
                    [](TowerContext& hub, bool leave) {
                        if (!leave) return;
                        // The hub's leave comes first, while the tower view can still give the
                        // ships' progress; the lifecycle's own suspend and the quit follow.
                        hub.HandleSuspend();
                        if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->HandleSuspend();
                        hub.GetEngine().Quit();
                    });
}

void TowerContext::onFloorUpgrade(const FloorUpgradeMessage&) {
    if (leaderboard == nullptr) return;
    // The running total is sent rather than a step of one, so a submission that got lost is made
    // good by the next floor upgrade.
    const std::uint64_t upgrades = TransactionDBManager::Instance().Towers().UpgradeCount();
    GooglePlayPlugin::Instance().SubmitLeaderboard(leaderboard->AllUpgrades(), static_cast<std::int64_t>(upgrades));
}

void TowerContext::ShowFloorUpgradeMenu(std::int32_t floorId) {
    auto config = std::make_shared<FloorUpgradeScreenConfig>();
    config->balancing = towerBalancing;
    config->FloorId = floorId;
    PushOwnedScreen(engine::ComponentHandle<TowerContext>(this), floorUpgradeScreen, std::move(config), PopOnly);
}

void TowerContext::ShowPremiumShopMenu(ShopType type) {
    auto config = std::make_shared<PremiumShopScreenConfig>();
    config->type = type;
    PushOwnedScreen(engine::ComponentHandle<TowerContext>(this), premiumShopScreen, std::move(config), PopOnly);
}

void TowerContext::ShowMap() {
    PushOwnedScreen(engine::ComponentHandle<TowerContext>(this), mapScreen, std::make_shared<MapScreenConfig>(),
                    [](TowerContext& hub, const MapScreenResult& result) {
                        if (!result.valid) return;
                        // HasTower must come first, as TowerId reads through towerBalancing.
                        // Choosing the tower already shown only closes the map; in a scene without
                        // a tower any listed one can be chosen.
                        if (hub.HasTower() && result.towerId == hub.TowerId()) return;
                        const TowerBalancing* target = hub.GetTowerBalancingById(result.towerId);
                        // A tower the list does not know has nowhere to go: the map just closes.
                        if (target == nullptr) return;
                        // The hub stays as it is: the account switch under way replaces it.
                        if (Lifecycle::AccountSwitchUnderWay()) {
                            log.Warn("The map's tower switch is refused: an account switch is under way.");
                            return;
                        }
                        // The target is stored before the switch, so the transit scene finds it on
                        // arrival. Every refusal above returns before this point and leaves the
                        // store untouched.
                        ContextConfigStore::Instance().StoreConfig(ClearSceneContext::SwitchTower(target));
                        if (Lifecycle* lifecycle = Lifecycle::Instance()) {
                            hub.LeaveBeforeSceneChange();
                            lifecycle->SwitchToClearScene();
                        }
                    });
}

void TowerContext::ShowGameMenu() {
    if (TutorialShowsScreen()) return;
    PushOwnedScreen(engine::ComponentHandle<TowerContext>(this), gameMenuScreen, std::make_shared<GameMenuScreenConfig>(),
                    PopOnly);
}

void TowerContext::ShowDoubleIncomeBoostScreen() {
    const VipContext* vip = VipContext::Instance();
    engine::ComponentHandle<IScreen> screen = doubleIncomeBoostScreen;
    // The same precedence as for the idle reward dialog: an owner of both membership and the
    // no-ads boost gets the VIP look.
    if (vip != nullptr && vip->GetVipMemberStatus()) {
        screen = doubleIncomeBoostVipScreen;
    } else if (PremiumBoostManager::Instance().HasBoost(PremiumBoostTypes::NoAds)) {
        screen = doubleIncomeBoostNoAdsScreen;
    }
    auto config = std::make_shared<DoubleIncomeBoostScreenConfig>();
    config->balancing = towerBalancing;
    PushOwnedScreen(engine::ComponentHandle<TowerContext>(this), screen, std::move(config), PopOnly);
}

void TowerContext::ShowInventroyScreen() {
    PushOwnedScreen(engine::ComponentHandle<TowerContext>(this), inventoryScreen,
                    std::make_shared<ItemInventoryScreenConfig>(), PopOnly);
}

void TowerContext::ShowLevelUpScreen() {
    const IPlayerLevelSource* levels = IPlayerLevelSource::Instance();
    if (levels == nullptr) return;
    // Equal levels mean there is nothing left to take: acknowledged 7 with current 7 opens
    // nothing, acknowledged 7 with current 8 opens the screen.
    if (TransactionDBManager::Instance().Statistics().player.AcknowledgedLevel() >= levels->CurrentLevel()) return;
    PushOwnedScreen(engine::ComponentHandle<TowerContext>(this), levelupScreen, std::make_shared<LevelUpScreenConfig>(),
                    PopOnly);
}

void TowerContext::ShowNoEnergyScreen() {
    PushOwnedScreen(engine::ComponentHandle<TowerContext>(this), noEnergyScreen, std::make_shared<NoEnergyScreenConfig>(),
                    [](TowerContext& hub, bool openShop) {
                        // The energy screen is already popped when this runs, so the shop takes
                        // its place; a no leaves it closed.
                        if (openShop) hub.ShowPremiumShopMenu(ShopType::Energy);
                    });
}
