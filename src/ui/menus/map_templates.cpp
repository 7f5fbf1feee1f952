// The template of the tower map: one tile per tower of the game's tower list, in its order.
// Boxes are in screen units of the 540 x 960 screen.

#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/core/template_registry.h"
#include "engine/ui/image.h"
#include "foundation/logger.h"
#include "game/balancing/towers_list.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/ui_kit.h"
#include "ui/menus/map_screen.h"
#include "ui/menus/menu_interface_ids.h"
#include "ui/menus/tower_menus.h"

namespace {

using engine::Object;
using engine::Rect;

constexpr float PanelWidth = 500;
constexpr float PanelHeight = 880;
// Below the header, which ends at y = 100, the panel has 780 left. Four tiles take 680 plus three
// gaps; five would need 850, so a longer tower list calls for smaller tiles or another layout.
constexpr float TileHeight = 170;

// The towers the tiles show; loaded once, so the tiles' balancings outlive every map.
std::shared_ptr<const TowersList> MapTowers() {
    // The first call loads and later calls reuse its result, null included: a failed load is
    // logged once and not tried again during the run.
    static const std::shared_ptr<const TowersList> towers = [] {
        engine::AssetResult<TowersList> result = engine::Assets().Load<TowersList>("TowersList");
        if (!result) Logger("MapScreen").Error(result.error);
        return result.asset;
    }();
    return towers;
}

// Builds one tile and hands its parts to a MapTowerUI. Widgets for different states lie over each
// other in the same places, and MapTowerUI::updateUI later decides which are active. The returned
// pointer is for making a handle; the component belongs to the tile's object.
MapTowerUI* Tile(const UiKit& kit, Object* parent, Rect box, const TowerBalancing& tower, int number) {
    const engine::Theme& theme = kit.Theme();
    const float inset = 14;
    Object* root = &kit.Panel(tower.Id().c_str(), parent, box, theme.panel)->GetObject();
    auto* tile = root->AddComponent<MapTowerUI>();
    // A plain pointer, so `tower` must outlive the tile. BuildMap passes entries of the list that
    // MapTowers keeps.
    tile->towerBalancing = &tower;
    // The shown number is the tile's place on the map, not part of the tower's id.
    kit.Label("Name", root, {inset, 10, 220, 36}, "map.tower_name", theme.textSizes.title, theme.colors.text, true)->SetText(number);

    tile->highlightUI = engine::ObjectHandle(
        &kit.Label("Current", root, {inset, 56, 220, 40}, "map.current", theme.textSizes.body, theme.colors.accent, true)->GetObject());
    // Shares the left side with the "Current" label above. Header and credits are children of this
    // box, so one switch shows or hides both.
    Object* pending = kit.Box("Pending", root, {inset, 50, 230, 100});
    kit.Label("Header", pending, {0, 0, 230, 30}, "map.pending", theme.textSizes.small, theme.colors.textMuted);
    tile->idleCreditsUI = engine::ObjectHandle(pending);
    tile->idleCredits = engine::ComponentHandle<LocalizableText>(
        kit.Label("Credits", pending, {0, 30, 230, 40}, "map.pending_credits", theme.textSizes.title, theme.colors.credits, true));

    // Right-aligned with the same inset as the text: in a tile 460 wide, x = 460 - 14 - 180 = 266.
    // Enter, unlock and locked all use this box, which works because updateUI activates one of
    // them at a time.
    const Rect button{box.w - inset - 180, 24, 180, theme.buttonHeight};
    const std::string enterId = std::string(MenuInterfaceIds::MapEnterPrefix);
    Object* enter = kit.Box("Enter", root, button);
    auto* enterLook = enter->AddComponent<engine::Image>();
    // Copied so that the shape function, which the sprite keeps after this call, holds the colour
    // itself and no reference to the theme.
    const engine::Color accent = theme.colors.accent;
    enterLook->sprite = engine::Sprite::FromShape("map.enter", {button.w, button.h}, [accent](engine::DrawList& list, const Rect& r, engine::Color tint) {
        list.AddRect(r, engine::Tinted(accent, tint), 12);
    });
    auto* enterButton = enter->AddComponent<SimpleButton>();
    // This id is given as prefix and tower id separately, while the two kit buttons below get
    // theirs already joined.
    enterButton->idPrefix = enterId;
    enterButton->SetButtonId(tower.Id());
    kit.Label("Label", enter, {0, 0, button.w, button.h}, "map.enter", theme.textSizes.button, theme.colors.textOnAccent, true);
    tile->enterButton = engine::ComponentHandle<SimpleButton>(enterButton);

    StatefulButton* unlock = kit.Button("Unlock", root, button, theme.primaryButton, "map.unlock",
                                        std::string(MenuInterfaceIds::MapUnlockPrefix) + tower.Id());
    tile->unlockedButton = engine::ComponentHandle<StatefulButton>(unlock);
    // Sits 6 units under the button but is its child, so the price appears and disappears with it.
    tile->unlockedCost = engine::ComponentHandle<LocalizableText>(
        kit.Label("Price", &unlock->GetObject(), {0, button.h + 6, button.w, 32}, "map.price", theme.textSizes.body, theme.colors.credits, true));
    StatefulButton* locked = kit.Button("Locked", root, button, theme.secondaryButton, "map.locked",
                                        std::string(MenuInterfaceIds::MapLockedPrefix) + tower.Id());
    // Stays disabled for good: MapTowerUI only shows or hides it and does not listen to it. Once
    // the price is affordable, the unlock button takes its place.
    locked->SetState(false);
    tile->lockedButton = engine::ComponentHandle<StatefulButton>(locked);
    tile->lockedCost = engine::ComponentHandle<LocalizableText>(
        kit.Label("Price", &locked->GetObject(), {0, button.h + 6, button.w, 32}, "map.price", theme.textSizes.body, theme.colors.negative, true));
    return tile;
}

// Builds the frame first and the tiles last. Each tile's handle goes into the screen's `towerUI`,
// which MapScreen walks to connect and disconnect them; a tile left out of it would not react.
void BuildMap(Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float inset = theme.padding;
    Object* panel = &kit.ModalPanel(root, {PanelWidth, PanelHeight})->GetObject();
    auto* screen = root.AddComponent<MapScreen>();
    screen->screenId = MapScreen::TemplateName;
    kit.Label("Title", panel, {inset, inset, 300, 44}, "map.title", theme.textSizes.title, theme.colors.text, true);
    const float closeWidth = 120;
    screen->closeButton = engine::ComponentHandle<StatefulButton>(
        kit.Button("Close", panel, {PanelWidth - inset - closeWidth, inset, closeWidth, theme.buttonHeight}, theme.secondaryButton,
                   "common.close", MenuInterfaceIds::MapClose));
    const std::shared_ptr<const TowersList> towers = MapTowers();
    // Title and close button are already in place, so without a tower list the map opens empty and
    // can still be closed.
    if (towers == nullptr) return;
    float y = 100;
    int number = 1;
    for (const std::shared_ptr<const TowerBalancing>& tower : towers->AllTowers()) {
        // Skipped before `number` and `y` move on, so an empty entry leaves no gap: tower, null,
        // tower gives tiles 1 and 2, one below the other.
        if (tower == nullptr) continue;
        screen->towerUI.emplace_back(Tile(kit, panel, {inset, y, PanelWidth - 2 * inset, TileHeight}, *tower, number++));
        // With a spacing of 10 the tiles would start at 100, 280 and 460.
        y += TileHeight + theme.spacing;
    }
}

}  // namespace

// The towers are read when the registry runs BuildMap, not by this call itself.
void TowerMenus::RegisterMapTemplates(engine::TemplateRegistry& templates) { templates.Register(MapScreen::TemplateName, BuildMap); }
