#include "ui/tower/tower_scene.h"

#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/logger.h"
#include "game/tower/tower_context.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/bg_ui.h"
#include "ui/tower/floor_upgrade_screen.h"
#include "ui/tower/idle_reward_screen.h"
#include "ui/tower/leave_game_screen.h"
#include "ui/tower/no_energy_screen.h"
#include "ui/tower/tower_event_bus.h"
#include "ui/tower/tower_hud.h"
#include "ui/tower/tower_offers.h"
#include "ui/tower/tower_ui.h"

namespace {

// The asset of that id, or null with the loader's error logged.
template <class T>
std::shared_ptr<const T> LoadAsset(const std::string& id) {
    engine::AssetResult<T> result = engine::Assets().Load<T>(id);
    if (!result) Logger("TowerScene").Error(result.error);
    return result.asset;
}

// Lets the tower view's widgets post on the hub's bus. It sits on the hub's object, after the hub,
// so it is made after the hub and goes with it.
class TowerBusBridge final : public engine::Component, public ITowerEventBus {
public:
    ::EventBus& TowerBus() override { return hub->EventBus(); }

protected:
    void OnCreate() override {
        hub = GetComponent<TowerContext>();
        if (hub != nullptr && TowerContext::Instance() == hub) ITowerEventBus::SetInstance(this);
    }
    void OnDestroy() override {
        if (ITowerEventBus::Instance() == this) ITowerEventBus::SetInstance(nullptr);
    }

private:
    TowerContext* hub = nullptr;
};

engine::ComponentHandle<IScreen> ScreenTemplate(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return engine::ComponentHandle<IScreen>(asset != nullptr ? asset->GetComponent<IScreen>() : nullptr);
}

}  // namespace

void BuildTowerScene(engine::World& world) {
    engine::TemplateRegistry& templates = world.GetEngine().Templates();
    BGUI::RegisterTemplates(templates);
    IdleRewardScreen::Register(templates);
    LeaveGameScreen::Register(templates);
    NoEnergyScreen::Register(templates);

    UiKit kit(world);
    engine::Object* canvas = world.CreateObject("TowerCanvas");
    canvas->AddComponent<engine::Canvas>();

    engine::Object* background = world.CreateObject("Background", canvas);
    engine::RectTransform::Ensure(*background).FillParent();
    background->AddComponent<BGUI>();

    TowerUI* view = TowerUI::Build(kit, canvas);

    engine::Object* menu = world.CreateObject("MenuLayer", canvas);
    engine::RectTransform::Ensure(*menu).FillParent();
    menu->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);

    engine::Object* hubObject = world.CreateObject("TowerContext");
    TowerContext* hub = hubObject->AddComponent<TowerContext>();
    hubObject->AddComponent<TowerBusBridge>();
    hub->towerUI = engine::ComponentHandle<ITowerView>(view);
    hub->idleRewardScreen = ScreenTemplate(templates, IdleRewardScreen::TemplateName);
    hub->idleRewardVipScreen = ScreenTemplate(templates, IdleRewardScreen::VipTemplateName);
    hub->idleRewardNoAdsScreen = ScreenTemplate(templates, IdleRewardScreen::NoAdsTemplateName);
    hub->leaveGameScreen = ScreenTemplate(templates, LeaveGameScreen::TemplateName);
    hub->noEnergyScreen = ScreenTemplate(templates, NoEnergyScreen::TemplateName);
    hub->inventoryScreen = ScreenTemplate(templates, ItemInventoryScreenTemplate);
    hub->floorUpgradeScreen = FloorUpgradeScreen::Register(templates);
    hub->globalBalancing = LoadAsset<GlobalBalancing>("GlobalBalancing");
    hub->towers = LoadAsset<TowersList>("TowersList");
    hub->leaderboard = LoadAsset<LeaderboardBalancing>("Leaderboards");
    TowerHud::Build(kit, canvas, *hub);
    TowerOffers::Build(kit, canvas, *hub);
}
