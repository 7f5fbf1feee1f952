/*
 * Assembles the tower scene in one pass: registers templates, builds the canvas layers, creates
 * the hub with its screens and balancing, then lets the HUD and the offers add their parts.
 * Screens are looked up by template name and put into the hub's fields, and the later builders
 * read from the hub, so it must be filled before they run. Layers lie over each other in child
 * order; the finished canvas holds, from back to front, background, tower view, chest layer, HUD,
 * menu, HUD particles, effects and tutorial.
 */
#include "ui/tower/tower_scene.h"

#include "engine/anim/clip_player.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "foundation/logger.h"
#include "game/rating/rating_context.h"
#include "game/tower/tower_context.h"
#include "game/vip/vip_context.h"
#include "ui/framework/fx_layer_full_screen_fx.h"
#include "ui/framework/fx_layer_manager.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_kit.h"
#include "ui/menus/daily_vip_reward_popup.h"
#include "ui/menus/double_income_boost_screen.h"
#include "ui/menus/rating_screens.h"
#include "ui/tower/bg_ui.h"
#include "ui/tower/floor_upgrade_screen.h"
#include "ui/tower/idle_reward_screen.h"
#include "ui/menus/game_menu_screen.h"
#include "ui/menus/leave_game_screen.h"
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
    // GetComponent finds the hub only because the bridge is added after it. A bridge beside a hub
    // that is not the installed instance stays out, so the widgets do not get a second hub's bus.
    void OnCreate() override {
        hub = GetComponent<TowerContext>();
        if (hub != nullptr && TowerContext::Instance() == hub) ITowerEventBus::SetInstance(this);
    }
    void OnDestroy() override {
        // Clears the slot only if this bridge holds it, so the end of a bridge that never
        // installed itself leaves the installed one in place.
        if (ITowerEventBus::Instance() == this) ITowerEventBus::SetInstance(nullptr);
    }

private:
    // Not owned; hub and bridge sit on the same object. TowerBus uses it unchecked, which rests on
    // OnCreate installing the bridge only when the hub was found.
    TowerContext* hub = nullptr;
};

constexpr const char* BoostActivatedTemplate = "BoostActivatedFx";

// A started boost flashes a glow over the tower that swells and fades: no words, so it serves
// every kind of boost in every language.
void RegisterBoostActivatedEffect(engine::TemplateRegistry& templates) {
    if (templates.Has(BoostActivatedTemplate)) return;
    templates.Register(BoostActivatedTemplate, [](engine::Object& root) {
        engine::RectTransform::Ensure(root).FillParent();
        // Invisible until the clip plays; the clip ends at 0 too, so nothing is left on screen.
        root.AddComponent<engine::CanvasGroup>()->alpha = 0;
        auto* player = root.AddComponent<engine::ClipPlayer>();
        engine::AnimationClip clip{.name = "boost", .length = 1.2f};
        clip.tracks.push_back(engine::AlphaTrack{"", {{0, 0}, {0.15f, 0.8f}, {0.6f, 0.6f}, {1.2f, 0}}});
        // The track reaches its target by the name Glow, so the child made below must keep that
        // name. From a size of 320 the glow grows from 160 through 384 at 0.4 to 480 at the end.
        clip.tracks.push_back(engine::ScaleTrack{"Glow", {{0, {0.5f, 0.5f}}, {0.4f, {1.2f, 1.2f}}, {1.2f, {1.5f, 1.5f}}}});
        player->AddClip(clip);
        auto* effect = root.AddComponent<FullScreenFX>();
        effect->poolingId = BoostActivatedTemplate;
        effect->animation = engine::ComponentHandle<engine::ClipPlayer>(player);
        // Has to equal the name given to the clip above.
        effect->animationClip = "boost";

        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        constexpr float GlowSize = 320;
        engine::Object* glow = root.GetWorld().CreateObject("Glow", &root);
        engine::RectTransform& rect = engine::RectTransform::Ensure(*glow);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({GlowSize, GlowSize});
        engine::PanelLook look;
        look.top = theme.colors.positive;
        look.bottom = theme.colors.premium;
        look.radius = GlowSize / 2;
        kit.Panel("Light", glow, {0, 0, GlowSize, GlowSize}, look);
    });
}

// An unregistered name or a template without an IScreen gives an empty handle, so the scene still
// builds when a screen is missing.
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
    DoubleIncomeBoostScreens::Register(templates);
    RatingScreens::Register(templates);
    DailyVipRewardPopup::Register(templates);
    RegisterBoostActivatedEffect(templates);

    UiKit kit(world);
    engine::Object* canvas = world.CreateObject("TowerCanvas");
    canvas->AddComponent<engine::Canvas>();

    engine::Object* background = world.CreateObject("Background", canvas);
    engine::RectTransform::Ensure(*background).FillParent();
    background->AddComponent<BGUI>();

    TowerUI* view = TowerUI::Build(kit, canvas);

    // Must exist before TowerHud::Build, which looks for a ScreenController to slide the HUD
    // under.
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
    hub->doubleIncomeBoostScreen = ScreenTemplate(templates, DoubleIncomeBoostScreens::Offer);
    hub->doubleIncomeBoostVipScreen = ScreenTemplate(templates, DoubleIncomeBoostScreens::Vip);
    hub->doubleIncomeBoostNoAdsScreen = ScreenTemplate(templates, DoubleIncomeBoostScreens::NoAds);
    hub->inventoryScreen = ScreenTemplate(templates, ItemInventoryScreenTemplate);
    hub->floorUpgradeScreen = FloorUpgradeScreen::Register(templates);
    hub->gameMenuScreen = engine::ComponentHandle<IScreen>(GameMenuScreen::Register(templates));
    // Loaded before the VIP context, the HUD and the offers are made, as each of them copies this
    // pointer; loading it later would leave them with null.
    hub->globalBalancing = LoadAsset<GlobalBalancing>("GlobalBalancing");
    hub->towers = LoadAsset<TowersList>("TowersList");
    hub->leaderboard = LoadAsset<LeaderboardBalancing>("Leaderboards");

    RatingContext* rating = hubObject->AddComponent<RatingContext>();
    rating->ratingInteractiveScreen = ScreenTemplate(templates, RatingScreens::Interactive);
    rating->ratingFeedbackScreen = ScreenTemplate(templates, RatingScreens::Feedback);
    rating->link = LoadAsset<ApplicationLinks>("ApplicationLinks");
    // The settings are copied by value; if the load fails, the context keeps the ones it was
    // created with.
    if (const std::shared_ptr<const RatingPromptSettings> settings = LoadAsset<RatingPromptSettings>("RatingPrompt")) {
        rating->settings = *settings;
    }
    VipContext* vip = hubObject->AddComponent<VipContext>();
    vip->globalBalancing = hub->globalBalancing;
    vip->dailyRewardPopup = ScreenTemplate(templates, DailyVipRewardPopup::TemplateName);
    vip->dailyRewardButton = DailyVipRewardPopup::ButtonTemplateName;
    // The HUD goes first: it takes the menu's index, then ChestLayer finds Hud by name and takes
    // its index in turn, which gives chest, HUD, menu.
    TowerHud::Build(kit, canvas, *hub);
    TowerOffers::Build(kit, canvas, *hub);

    // A started boost's effect plays over the tower and the HUD; the layer takes no taps.
    engine::Object* fxObject = world.CreateObject("FxLayer", canvas);
    engine::RectTransform::Ensure(*fxObject).FillParent();
    // Inactive while the manager is added, so it first becomes active with boostAnimation already
    // set.
    fxObject->SetActive(false);
    auto* fx = fxObject->AddComponent<FXLayerManager>();
    fx->boostAnimation = templates.Asset(BoostActivatedTemplate)->GetComponent<Poolable>();
    fxObject->SetActive(true);

    // The tutorial talks above everything else of the scene.
    engine::Object* tutorialLayer = world.CreateObject("TutorialLayer", canvas);
    engine::RectTransform::Ensure(*tutorialLayer).FillParent();
    // TowerHud and TowerOffers stop at the first ScreenController they meet, so this second one
    // has to come after the menu layer among the canvas's children.
    tutorialLayer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Tutorial);
}
