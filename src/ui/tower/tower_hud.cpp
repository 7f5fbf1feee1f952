/*
 * Builds the HUD's object tree in code and hands the widgets, as handles, to the components that
 * drive them. Build registers the level-up screen, creates the player-level context, then the two
 * bars under one Hud object, and last the particle layer. The bars are laid out from a fixed
 * screen size and the theme's spacing. Later siblings lie over earlier ones, so the order of the
 * calls is also the drawing order. The top bar copies the hub's balancing pointer, so that must be
 * loaded before Build runs.
 */
#include "ui/tower/tower_hud.h"

#include "engine/anim/clip_player.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/ui/rect_transform.h"
#include "foundation/logger.h"
#include "game/progress/player_level_context.h"
#include "game/tower/tower_context.h"
#include "ui/framework/hud_particle_manager.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/simple_progress_bar.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/bottom_hud_ui.h"
#include "ui/tower/currency_ui.h"
#include "ui/tower/energy_ui.h"
#include "ui/tower/hud_badges.h"
#include "ui/tower/level_up_screen.h"
#include "ui/tower/top_hud_ui.h"
#include "ui/tower/tower_interface_ids.h"

namespace {

constexpr float ScreenWidth = 540;
constexpr float ScreenHeight = 960;

// A counter: its icon, its number and, with an interface id, a flat button under both.
CurrencyUI* Counter(const UiKit& kit, engine::Object* parent, engine::Rect box, CurrencyUI::Type type, engine::Color color,
                    const char* key, const char* interfaceId) {
    // Children are made back to front: the button over the whole box, then the dot and the number
    // on top of it. With a spacing of 8 and a box of 170 by 40 the dot is 24 across, the number
    // starts at 40 and is 126 wide, ending 4 short of the edge.
    const engine::Theme& theme = kit.Theme();
    engine::Object* root = kit.Box("Counter", parent, box);
    CurrencyUI* counter = root->AddComponent<CurrencyUI>();
    counter->type = type;
    if (interfaceId != nullptr) {
        // Normal, pressed and disabled share the panel's look, so the button's background does not
        // change with its state.
        engine::ButtonLook flat = theme.secondaryButton;
        flat.normal = flat.pressed = flat.disabled = theme.panel;
        StatefulButton* button = kit.Button("Button", root, {0, 0, box.w, box.h}, flat, "hud.amount", interfaceId);
        // The button's own label stays empty; the counter's label on top shows the number.
        button->GetObject().Children().front()->SetActive(false);
        counter->button = engine::ComponentHandle<StatefulButton>(button);
    }
    const float dot = box.h - 2 * theme.spacing;
    HudBadges::Dot(kit, root, {theme.spacing, theme.spacing, dot, dot}, color);
    const float textX = dot + 2 * theme.spacing;
    counter->Label = engine::ComponentHandle<LocalizableText>(
        kit.Label("Amount", root, {textX, 0, box.w - textX - theme.spacing / 2, box.h}, key, theme.textSizes.body, color, true));
    return counter;
}

void BuildTopBar(const UiKit& kit, engine::Object* hud, TowerContext& hub) {
    const engine::Theme& theme = kit.Theme();
    const float pad = theme.spacing;
    engine::Object* bar = &kit.Panel("TopHud", hud, {0, 0, ScreenWidth, TowerHud::TopBarHeight}, theme.hudBar)->GetObject();
    TopHudUI* top = bar->AddComponent<TopHudUI>();
    top->balancing = hub.globalBalancing;

    // The level badge with the progress bar under it.
    const float badge = 64;
    // The halo reaches 4 units past the badge on each side and is made before it, so only its rim
    // shows around the button.
    engine::Object* shine = &HudBadges::Dot(kit, bar, {pad - 4, pad - 4, badge + 8, badge + 8}, theme.colors.positive)->GetObject();
    top->userLevelShine = engine::ObjectHandle(shine);
    // The halo breathes while a level's reward waits.
    engine::ClipPlayer* pulse = shine->AddComponent<engine::ClipPlayer>();
    // The last alpha key equals the first, so the loop has no jump where it starts again.
    pulse->AddClip({.name = TowerHud::LevelBadgeClip,
                    .length = 1.2f,
                    .wrapMode = engine::WrapMode::Loop,
                    .tracks = {engine::AlphaTrack{"", {{0, 1}, {0.6f, 0.35f}, {1.2f, 1}}}}});
    pulse->defaultClip = TowerHud::LevelBadgeClip;
    top->userLevelAnim = engine::ComponentHandle<engine::ClipPlayer>(pulse);
    StatefulButton* level = kit.Button("Level", bar, {pad, pad, badge, badge}, theme.primaryButton, "hud.amount",
                                       TowerInterfaceIds::HudLevel);
    top->levelUpButton = engine::ComponentHandle<StatefulButton>(level);
    // Hides the button's own label, its first child, since LevelNumber below takes its place. This
    // runs while the button holds only what kit.Button gave it.
    level->GetObject().Children().front()->SetActive(false);
    top->userLevel = engine::ComponentHandle<LocalizableText>(kit.Label(
        "LevelNumber", &level->GetObject(), {0, 0, badge, badge}, "hud.amount", theme.textSizes.title, theme.primaryButton.text, true));

    // With a spacing of 8 the track runs from 80 to 90 in the bar's 112. The shine is 2 units
    // larger on each side and is made before the track, so it shows as a border.
    const engine::Rect track{pad, pad + badge + 8, badge, 10};
    engine::Object* progressShine =
        &kit.Panel("ProgressShine", bar, {track.x - 2, track.y - 2, track.w + 4, track.h + 4}, theme.primaryButton.pressed)->GetObject();
    top->userProgressShine = engine::ObjectHandle(progressShine);
    engine::PanelLook trackLook = theme.panel;
    trackLook.radius = theme.radii.small / 2;
    engine::Image* trackPanel = kit.Panel("ProgressTrack", bar, track, trackLook);
    engine::PanelLook fillLook = trackLook;
    fillLook.top = fillLook.bottom = theme.colors.positive;
    // Starts with no width; the progress bar gets this rectangle as its mask and the track's
    // width, 64, as the full length.
    engine::Image* fill = kit.Panel("ProgressFill", &trackPanel->GetObject(), {0, 0, 0, track.h}, fillLook);
    SimpleProgressBar* progress = trackPanel->GetObject().AddComponent<SimpleProgressBar>();
    progress->maskTransform = engine::ComponentHandle<engine::RectTransform>(&engine::RectTransform::Ensure(fill->GetObject()));
    progress->width = track.w;
    progress->easingTime = 0.5f;
    top->userProgressBar = engine::ComponentHandle<SimpleProgressBar>(progress);

    // Counters in two rows right of the badge, the mini-game button at the far right.
    const float left = pad + badge + 2 * pad, miniWidth = 88;
    // Three gaps are taken off: between the counters, before the mini-game button and at the right
    // edge. With a spacing of 8, left is 88 and the width (540 - 88 - 88 - 24) / 2 = 170, so the
    // counters cover 88 to 258 and 266 to 436 and the button starts at 444.
    const float width = (ScreenWidth - left - miniWidth - 3 * pad) / 2, rowHeight = 40;
    const float row1 = pad, row2 = pad + rowHeight + 6;
    Counter(kit, bar, {left, row1, width, rowHeight}, CurrencyUI::Type::Credits, theme.colors.credits, "hud.amount",
            TowerInterfaceIds::HudCredits);
    Counter(kit, bar, {left + width + pad, row1, width, rowHeight}, CurrencyUI::Type::SpaceCash, theme.colors.premium,
            "hud.amount", TowerInterfaceIds::HudSpaceCash);
    Counter(kit, bar, {left, row2, width, rowHeight}, CurrencyUI::Type::IdleCredits, theme.colors.credits, "hud.income", nullptr);

    engine::Object* energyBox = kit.Box("Energy", bar, {left + width + pad, row2, width, rowHeight});
    EnergyUI* energy = energyBox->AddComponent<EnergyUI>();
    HudBadges::Dot(kit, energyBox, {pad, pad, rowHeight - 2 * pad, rowHeight - 2 * pad}, theme.colors.energy);
    energy->amount = engine::ComponentHandle<LocalizableText>(
        kit.Label("Amount", energyBox, {rowHeight - pad, 0, width / 2, rowHeight}, "hud.energy", theme.textSizes.body, theme.colors.energy, true));
    energy->timeLeft = engine::ComponentHandle<LocalizableText>(kit.Label(
        "TimeLeft", energyBox, {rowHeight - pad + width / 2, 0, width / 2 - rowHeight + pad, rowHeight}, "hud.amount",
        theme.textSizes.small, theme.colors.textMuted));

    // As high as both counter rows with the 6 units between them, 86, so its lower edge meets
    // theirs.
    StatefulButton* miniGame = kit.Button("MiniGame", bar, {ScreenWidth - pad - miniWidth, pad, miniWidth, 2 * rowHeight + 6},
                                          theme.premiumButton, "hud.minigame", TowerInterfaceIds::HudMiniGame);
    top->miniGameButton = engine::ComponentHandle<StatefulButton>(miniGame);

    // Offer icons line up under the bar.
    top->iconList = engine::ObjectHandle(kit.Box("IconList", bar, {pad, TowerHud::TopBarHeight + pad, ScreenWidth - 2 * pad, 64}));
}

void BuildBottomBar(const UiKit& kit, engine::Object* hud) {
    const engine::Theme& theme = kit.Theme();
    const float pad = theme.spacing, y = ScreenHeight - TowerHud::BottomBarHeight;
    engine::Object* bar = &kit.Panel("BottomHud", hud, {0, y, ScreenWidth, TowerHud::BottomBarHeight}, theme.hudBar)->GetObject();
    BottomHudUI* bottom = bar->AddComponent<BottomHudUI>();
    // Ties each button to the BottomHudUI field that receives its handle, so one loop can fill
    // four different fields.
    struct Entry {
        const char* name;
        const char* key;
        const char* id;
        engine::ComponentHandle<StatefulButton> BottomHudUI::*slot;
    };
    const Entry entries[] = {
        {"Shop", "hud.shop", TowerInterfaceIds::HudShop, &BottomHudUI::shopButton},
        {"Inventory", "hud.inventory", TowerInterfaceIds::HudInventory, &BottomHudUI::inventoryButton},
        {"Boost", "hud.boost", TowerInterfaceIds::HudBoost, &BottomHudUI::boostButton},
        {"Map", "hud.map", TowerInterfaceIds::HudMap, &BottomHudUI::mapButton},
    };
    // Four buttons and five gaps share the width: with a spacing of 8 each button is 125 wide and
    // they start at 8, 141, 274 and 407. Another entry needs both the 5 and the 4 raised by one.
    const float width = (ScreenWidth - 5 * pad) / 4, height = TowerHud::BottomBarHeight - 2 * pad;
    float x = pad;
    for (const Entry& entry : entries) {
        StatefulButton* button = kit.Button(entry.name, bar, {x, pad, width, height}, theme.secondaryButton, entry.key, entry.id);
        bottom->*entry.slot = engine::ComponentHandle<StatefulButton>(button);
        x += width + pad;
    }
}

// The index of the menu layer among the canvas's children, so the HUD can go just under it.
int MenuLayerIndex(engine::Object* canvas) {
    const auto& children = canvas->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Takes the first child with a ScreenController, whatever its screen type, so the menu
        // layer must come before any other screen layer.
        if (children[i]->GetComponent<ScreenController>() != nullptr) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

namespace TowerHud {

void Build(const UiKit& kit, engine::Object* canvas, TowerContext& hub) {
    engine::World& world = kit.World();
    engine::TemplateRegistry& templates = world.GetEngine().Templates();
    LevelUpScreen::Register(templates);
    if (engine::Object* levelUp = templates.Asset(LevelUpScreen::TemplateName)) {
        hub.levelupScreen = engine::ComponentHandle<IScreen>(levelUp->GetComponent<IScreen>());
    }

    // Before the bars, so the top bar reads the level when it starts.
    engine::Object* levels = world.CreateObject("PlayerLevelContext");
    PlayerLevelContext* context = levels->AddComponent<PlayerLevelContext>();
    engine::AssetResult<PlayerLevelBalancing> balancing = engine::Assets().Load<PlayerLevelBalancing>("PlayerLevels");
    // A failed load is logged and the build goes on, with a null asset in the context.
    if (!balancing) Logger("TowerHud").Error(balancing.error);
    context->playerLevelBalancing = balancing.asset;

    engine::Object* hud = world.CreateObject("Hud", canvas);
    engine::RectTransform::Ensure(*hud).FillParent();
    // Taking the menu's index pushes the menu up by one: with the menu at 2 and the new HUD at 3,
    // the HUD goes to 2 and the menu to 3. Without a menu layer the HUD stays the last child.
    if (const int menu = MenuLayerIndex(canvas); menu >= 0) hud->SetSiblingIndex(menu);
    BuildTopBar(kit, hud, hub);
    BuildBottomBar(kit, hud);
    if (templates.Has(BoostIndicatorsTemplate)) templates.Instantiate(BoostIndicatorsTemplate, hud);

    // Reward icons fly over the screens to the HUD's counters and buttons.
    engine::Object* particles = world.CreateObject("HudParticles", canvas);
    // Appended after the HUD was moved and left where it is, so it lies above the menu layer.
    engine::RectTransform::Ensure(*particles).FillParent();
    particles->AddComponent<HudParticleManager>();
}

}  // namespace TowerHud
