#pragma once
// The hub of the tower scene: there is one per tower scene, and it lives and dies with it. It
// - reads which tower to show from the scene hand-over store and finds its balancing;
// - has the tower view and the background show that tower, and routes the device's back key;
// - owns the scene's event bus and the references to the scene's main screens, and pushes those
//   screens for the HUD and the floors;
// - settles the offline earnings (the idle reward) when the tower is entered and when the app
//   comes back, and records the leave time and the ships' progress when the app is paused or the
//   scene ends;
// - turns server validation errors and games-account conflicts into their screens and into a
//   restore from the server;
// - submits the total number of floor upgrades to the games-service leaderboard.
//
// While it lives it is the current tower of the game conditions, the source of the timed credits
// boost on tower income, the floor layer parallax backgrounds follow and the bus the player-level
// changes are posted on.
//
// Every closed-callback of a pushed screen first pops that screen, and does nothing more once the
// hub is gone. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/system/date_time.h"
#include "foundation/bus_messages.h"
#include "foundation/event_bus.h"
#include "foundation/logger.h"
#include "game/balancing/global_balancing.h"
#include "game/balancing/leaderboard_balancing.h"
#include "game/balancing/towers_list.h"
#include "game/conditions/current_tower.h"
#include "game/economy/economy_hooks.h"
#include "game/economy/tower_offline_simulator.h"
#include "game/tower/tower_context_config.h"
#include "game/tower/tower_screen_configs.h"
#include "game/tower/tower_view_hooks.h"
#include "ui/framework/i_screen.h"

class TowerContext final : public engine::Component, public ICurrentTower, public IBoostedTowerCredits {
public:
    using TowerContextConfig = ::TowerContextConfig;

    // The hub of the running tower scene, or null outside one.
    static TowerContext* Instance() { return instance; }

    // Set by the tower scene's builder before the component is created; a screen left empty is
    // pushed as no template, which the screen controller logs and completes.
    engine::ComponentHandle<ITowerView> towerUI;
    engine::ComponentHandle<IScreen> floorUpgradeScreen;
    engine::ComponentHandle<IScreen> idleRewardScreen;
    engine::ComponentHandle<IScreen> idleRewardVipScreen;
    engine::ComponentHandle<IScreen> idleRewardNoAdsScreen;
    engine::ComponentHandle<IScreen> leaveGameScreen;
    engine::ComponentHandle<IScreen> gameMenuScreen;
    engine::ComponentHandle<IScreen> doubleIncomeBoostScreen;
    engine::ComponentHandle<IScreen> doubleIncomeBoostVipScreen;
    engine::ComponentHandle<IScreen> doubleIncomeBoostNoAdsScreen;
    engine::ComponentHandle<IScreen> premiumShopScreen;
    engine::ComponentHandle<IScreen> mapScreen;
    engine::ComponentHandle<IScreen> inventoryScreen;
    engine::ComponentHandle<IScreen> levelupScreen;
    engine::ComponentHandle<IScreen> noEnergyScreen;
    std::shared_ptr<const ::GlobalBalancing> globalBalancing;
    std::shared_ptr<const TowersList> towers;
    std::shared_ptr<const LeaderboardBalancing> leaderboard;

    // The tower shown, or null when the scene has none (no hand-over record, or an unknown id).
    const TowerBalancing* CurrentTower() const { return towerBalancing; }
    const ::GlobalBalancing* GlobalBalancing() const { return globalBalancing.get(); }
    ::EventBus& EventBus() { return eventBus; }

    // The tower view's floor layer, or null without a tower view.
    engine::RectTransform* ParallaxReference() const;
    // The tower of that id in the hub's tower list, or null.
    const TowerBalancing* GetTowerBalancingById(std::string_view towerId) const;
    // Lets the player scroll the tower or holds it; nothing without a tower view.
    void SetTowerScrolling(bool enabled);
    // Every bought ship of every tower, crewed or not, with the VIP ship.
    double GetGlobalIncomePerSecond() const;

    // ICurrentTower
    const TowerBalancing* CurrentTowerBalancing() const override { return towerBalancing; }
    // IBoostedTowerCredits
    double GetBoostedTowerCredits(double value) const override;

    void ShowFloorUpgradeMenu(std::int32_t floorId);
    void ShowPremiumShopMenu() { ShowPremiumShopMenu(ShopType::Unknown); }
    void ShowPremiumShopMenu(ShopType type);
    // A choice of another tower of the list passes through the transit scene to it.
    void ShowMap();
    // Not while the tutorial shows a screen.
    void ShowGameMenu();
    // The VIP look for members, the no-ads look for owners of the no-ads boost, else the normal.
    void ShowDoubleIncomeBoostScreen();
    void ShowInventroyScreen();
    // Only while the player has reached a level whose reward was not taken yet.
    void ShowLevelUpScreen();
    // A yes opens the shop on its energy section.
    void ShowNoEnergyScreen();

    // Records the leave of the tower (time and the ships' progress) unless an earlier leave still
    // waits for its idle reward, whose leave time then stays.
    void HandleSuspend();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    // One settlement of the offline earnings, kept by its reward dialog's config while the dialog
    // is open (so it never holds the config itself).
    struct IdleRewardSettlement {
        IdleRewardSettlement(engine::DateTime now, const TowerBalancing& tower) : now(now), simulator(tower) {}

        engine::DateTime now;
        TowerOfflineSimulator simulator;
        double credits = 0;
        std::int32_t cost = 0;  // the SpaceCash price of doubling offered
    };

    bool IsSoleInstance() const { return instance == this; }
    // A tower to show, settle and record; never one without an id.
    bool HasTower() const { return towerBalancing != nullptr && !towerBalancing->Id().empty(); }
    const std::string& TowerId() const { return towerBalancing->Id(); }

    // Records the leave from the live tower view before this hub asks for a scene change.
    void LeaveBeforeSceneChange();
    void handleIdleReward();
    void OnIdleRewardAnswer(const IdleRewardSettlement& settlement, VideoResult answer);
    void onValidationErrorOccured();
    void OnGoogleAccountConflict();
    void onBackButton();
    void onFloorUpgrade(const FloorUpgradeMessage& message);

    static ::EventBus* LiveTowerBus();

    static Logger log;
    static TowerContext* instance;

    ::EventBus eventBus;
    const TowerBalancing* towerBalancing = nullptr;
    bool backButtonInstalled = false;
    bool conflictScreenOpen = false;
};
