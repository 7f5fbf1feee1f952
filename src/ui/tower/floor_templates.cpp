/*
 * Builds the widgets of the tower column in code and registers each under its name. A template is
 * a lambda that receives a bare root object, sizes it with WidgetRect, paints a Background, makes
 * labels, buttons and layers through UiKit and stores handles to them in the floor components it
 * adds to the root. No floor number, level or price is set here; the components fill those in once
 * a widget is in use. Builders of floors with docks look up the dock and effect templates in the
 * same registry while they run, so those have to be registered by then.
 */
#include "ui/tower/floor_templates.h"

#include <array>
#include <string>

#include "engine/core/world.h"
#include "engine/render/theme.h"
#include "engine/ui/clip_culled.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "ui/framework/detailed_progress_bar.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/basement_floor_ui.h"
#include "ui/tower/bot_floor_ui.h"
#include "ui/tower/construction_floor_ui.h"
#include "ui/tower/floor_dock_ui.h"
#include "ui/tower/floor_ui.h"
#include "ui/tower/one_time_poolable_anim.h"
#include "ui/tower/roof_floor_ui.h"
#include "ui/tower/tower_templates.h"
#include "ui/tower/vip_floor_ui.h"

namespace {

using engine::Object;
using engine::Rect;
using engine::Vec2;
namespace sizes = floor_templates;

// The widget's own rectangle: the column's width, hanging from the top-left corner of the floor
// layer; the tower view stacks the widgets by setting their y. Everything a widget shows, its
// ships in flight too, stays inside that rectangle, so a widget scrolled out of view is not drawn.
void WidgetRect(Object& root, float height) {
    // A root that already carries the component keeps the one it has instead of getting a second.
    if (root.GetComponent<engine::ClipCulled>() == nullptr) root.AddComponent<engine::ClipCulled>();
    engine::RectTransform& rect = engine::RectTransform::Ensure(root);
    // With anchors and pivot in the same corner, the anchored position is simply the offset of the
    // widget's top-left corner in its parent. A widget at y = 176 therefore starts exactly where a
    // FloorHeight widget at y = 0 ends.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({sizes::Width, height});
    rect.SetAnchoredPosition({0, 0});
}

// The panel is generated at the column's full width, so `height` has to be the value given to
// WidgetRect, or the picture and the widget's rectangle differ. The image is no raycast target:
// taps on the bare panel are not caught by it.
void Background(Object& root, const char* name, const engine::PanelLook& look, float height) {
    auto* image = root.AddComponent<engine::Image>();
    image->sprite = engine::Sprite::FromPanel(name, look, {sizes::Width, height});
    image->raycastTarget = false;
}

// The component of a registered template, or null when the template is missing or has no T on its
// root. The null is stored as it is: FloorUI and its parts check for it before they take anything
// from the pool.
template <class T>
T* TemplateOf(engine::TemplateRegistry& templates, std::string_view name) {
    Object* asset = templates.Asset(name);
    return asset != nullptr ? asset->GetComponent<T>() : nullptr;
}

// A layer for docks or ships, covering `box` of the widget. Its pivot is its centre, where its
// children hang from: a dock turns its place into the ship layer's units from that pivot.
engine::RectTransform* Layer(const UiKit& kit, Object& parent, const char* name, Rect box) {
    // Box places its rectangle by the top-left corner. Once the pivot is moved to the centre, the
    // same rectangle needs its centre as position, or it would shift by half its size: {130, 0,
    // 260, 176} has to stand at (260, 88).
    engine::RectTransform& rect = engine::RectTransform::Ensure(*kit.Box(name, &parent, box));
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({box.x + box.w / 2, box.y + box.h / 2});
    return &rect;
}

// A bar over a dark track whose fill is masked to the progress.
DetailedProgressBar* ProgressBar(const UiKit& kit, Object& parent, Rect box) {
    // The fill is a child of the mask and starts at the same full size. The bar is given only the
    // mask's transform and the full width, so progress clips the fill instead of squeezing it. The
    // fill itself is never resized here.
    const engine::Theme& theme = kit.Theme();
    engine::Image* track = kit.Panel("UpgradeProgress", &parent, box, theme.hudBar);
    Object* mask = kit.Box("Mask", &track->GetObject(), {0, 0, box.w, box.h});
    mask->AddComponent<engine::RectMask>();
    Object* fill = kit.Box("Fill", mask, {0, 0, box.w, box.h});
    auto* image = fill->AddComponent<engine::Image>();
    image->color = theme.colors.accent;
    image->raycastTarget = false;
    auto* bar = track->GetObject().AddComponent<DetailedProgressBar>();
    bar->maskTransform = engine::ComponentHandle<engine::RectTransform>(mask->GetComponent<engine::RectTransform>());
    bar->width = box.w;
    return bar;
}

// Where the docks of a floor sit, from the dock layer's centre: one row for up to two docks,
// two rows beyond.
std::vector<Vec2> DockPositions(int docks) {
    // Positive y points down. In a numbered floor the dock layer's centre is (260, 88) of the
    // widget, so the single dock stands at (260, 118) and a pair at x = 194 and 326. The index in
    // the list is the ship slot: FloorUI::updateDocks reads entry `slot` for that ship, so
    // reordering the entries moves ships to other places.
    switch (docks) {
        case 1: return {{0, 30}};
        case 2: return {{-66, 30}, {66, 30}};
        case 3: return {{-66, -22}, {66, -22}, {0, 48}};
        // Also taken for any count outside 1 to 3, so a floor with more docks needs a case of its
        // own here.
        default: return {{-66, -22}, {66, -22}, {-66, 48}, {66, 48}};
    }
}

// Registers one numbered floor. `docks` only selects the positions; the rest of the layout is the
// same for each count. The dock layer spans x 130 to 390, between the texts on the left and the
// buttons that start at x = 400.
void RegisterDefaultFloor(engine::TemplateRegistry& templates, const std::string& name, int docks) {
    // The name is captured by value because the caller passes a temporary string that is gone
    // after the call. The registry is captured by reference, so it has to be alive whenever the
    // builder runs.
    templates.Register(name, [&templates, name, docks](Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float h = sizes::FloorHeight;
        WidgetRect(root, h);
        // The joined string lives until the call returns, which is as long as the pointer from
        // c_str() may be used.
        Background(root, (name + "_panel").c_str(), theme.panel, h);

        auto* counter = root.AddComponent<DefaultFloorFloorCounterUI>();
        counter->floorCounter = engine::ComponentHandle<LocalizableText>(
            kit.Label("FloorNumber", &root, {12, 10, 120, 32}, "floor.name", theme.textSizes.button, theme.colors.text, true));

        auto* part = root.AddComponent<DefaultFloorFloorUI>();
        part->levelCounter = engine::ComponentHandle<LocalizableText>(
            kit.Label("Level", &root, {12, 44, 120, 26}, "floor.level", theme.textSizes.body, theme.colors.accent));
        part->upgradeProgress = engine::ComponentHandle<DetailedProgressBar>(ProgressBar(kit, root, {16, 76, 112, 10}));
        // The right-hand column is 128 wide and ends at 528, 12 short of the widget's edge.
        // Downwards it holds the upgrade button (12 to 64), the cost (66 to 92) and the hangar
        // button (108 to 160), inside the height of 176.
        part->upgradeButton = engine::ComponentHandle<StatefulButton>(
            kit.Button("Upgrade", &root, {400, 12, 128, 52}, theme.primaryButton, "floor.upgrade", "upgrade_"));
        part->upgradeText = engine::ComponentHandle<LocalizableText>(
            kit.Label("UpgradeCost", &root, {400, 66, 128, 26}, "floor.upgrade_cost", theme.textSizes.body, theme.colors.credits, true));
        // Lies in the same box as the cost on purpose: SetUpgradeCost shows exactly one of the
        // two, so both must keep the same place.
        LocalizableText* max = kit.Label("Max", &root, {400, 66, 128, 26}, "common.max", theme.textSizes.body, theme.colors.textMuted, true);
        part->maxText = engine::ObjectHandle(&max->GetObject());
        part->hangarButton = engine::ComponentHandle<StatefulButton>(
            kit.Button("Hangar", &root, {400, 108, 128, 52}, theme.secondaryButton, "floor.hangar", "hangar_"));
        // Effects are parented here and set to (0, 0), which is the layer's centre and so the
        // middle of the docks.
        part->animLayer = engine::ComponentHandle<engine::RectTransform>(Layer(kit, root, "AnimLayer", {130, 0, 260, h}));
        part->upgradeAnim = TemplateOf<OneTimePoolableAnim>(templates, tower_templates::FloorUpgradeBurst);
        part->bonusAnim = TemplateOf<OneTimePoolableTextAnim>(templates, tower_templates::FloorBonusText);

        Object* info = kit.Box("Info", &root, {12, 100, 130, 60});
        auto* infoPart = info->AddComponent<DefaultFloorFloorInfoUI>();
        // The floor number is appended to this prefix to form the id registered with the
        // UIManager: floor 3 becomes "floorinfo_3".
        infoPart->idPrefix = "floorinfo_";
        // Income and the missing-pilot notice share one box; ApplyMode never has both active.
        LocalizableText* income = kit.Label("Income", info, {0, 0, 130, 60}, "floor.income", theme.textSizes.body, theme.colors.credits, true);
        infoPart->incomeLabel = engine::ComponentHandle<LocalizableText>(income);
        infoPart->incomeUI = engine::ObjectHandle(&income->GetObject());
        LocalizableText* noPilot = kit.Label("NoPilot", info, {0, 0, 130, 60}, "floor.no_pilot", theme.textSizes.body, theme.colors.negative, true);
        infoPart->noPilotUI = engine::ObjectHandle(&noPilot->GetObject());

        // Added after its parts, since it takes a handle to each of them. The poolingId repeats
        // the registered name.
        auto* floor = root.AddComponent<FloorUI>();
        floor->poolingId = name;
        floor->floorCounter = engine::ComponentHandle<DefaultFloorFloorCounterUI>(counter);
        floor->floorUI = engine::ComponentHandle<DefaultFloorFloorUI>(part);
        floor->infoUI = engine::ComponentHandle<DefaultFloorFloorInfoUI>(infoPart);
        // Positions count from the dock layer's centre, so they only fit a layer made by Layer().
        floor->dockPositions = DockPositions(docks);
        floor->dockLayer = engine::ComponentHandle<engine::RectTransform>(Layer(kit, root, "DockLayer", {130, 0, 260, h}));
        // Ships fly out over the whole floor, above the docks.
        floor->shipLayer = engine::ComponentHandle<engine::RectTransform>(Layer(kit, root, "ShipLayer", {0, 0, sizes::Width, h}));
        floor->dockTemplate = TemplateOf<FloorDockUI>(templates, tower_templates::FloorDock);
    });
}

// The floor still to be claimed. It has no docks or effects, so its builder needs no other
// template and captures nothing.
void RegisterConstructionFloor(engine::TemplateRegistry& templates) {
    templates.Register("ConstructionFloorUI", [](Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float h = sizes::ConstructionHeight;
        WidgetRect(root, h);
        // A copy, so that the lower alpha stays with this panel and the theme's own panel keeps
        // its colours.
        engine::PanelLook look = theme.panel;
        look.top = look.top.WithAlpha(120);
        look.bottom = look.bottom.WithAlpha(120);
        Background(root, "constructionFloor_panel", look, h);
        auto* sub = root.AddComponent<ConstructionFloorSubUI>();
        sub->CostLabel = engine::ComponentHandle<LocalizableText>(
            kit.Label("Cost", &root, {20, 14, 500, 30}, "floor.claim_price", theme.textSizes.body, theme.colors.credits, true));
        sub->ClaimButton = engine::ComponentHandle<StatefulButton>(
            kit.Button("Claim", &root, {170, 50, 200, 56}, theme.primaryButton, "floor.claim", "claim_"));
        auto* floor = root.AddComponent<ConstructionFloorUI>();
        floor->poolingId = "ConstructionFloorUI";
        floor->subUI = engine::ComponentHandle<ConstructionFloorSubUI>(sub);
    });
}

// Has the layer pair of a numbered floor but always one dock, and takes its background from the
// look of the premium button.
void RegisterVipFloor(engine::TemplateRegistry& templates) {
    templates.Register("VipFloorUI", [&templates](Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float h = sizes::VipHeight;
        WidgetRect(root, h);
        Background(root, "vipFloor_panel", theme.premiumButton.normal, h);
        Object* container = kit.Box("Duration", &root, {12, 10, 200, 30});
        LocalizableText* duration =
            kit.Label("Text", container, {0, 0, 200, 30}, "floor.vip.duration", theme.textSizes.body, theme.colors.text, true);
        auto* floor = root.AddComponent<VipFloorUI>();
        floor->poolingId = "VipFloorUI";
        floor->durationContainer = engine::ObjectHandle(container);
        floor->durationText = engine::ComponentHandle<LocalizableText>(duration);
        // The layer's centre is (270, 70) here, half of the 540 by 140 widget, so the dock stands
        // at (270, 100) in the middle of the column.
        floor->dockPositions = {{0, 30}};
        floor->dockLayer = engine::ComponentHandle<engine::RectTransform>(Layer(kit, root, "DockLayer", {140, 0, 260, h}));
        floor->shipLayer = engine::ComponentHandle<engine::RectTransform>(Layer(kit, root, "ShipLayer", {0, 0, sizes::Width, h}));
        floor->dockTemplate = TemplateOf<FloorDockUI>(templates, tower_templates::FloorDock);
    });
}

// Income, fleet and zone texts on the left, the shop button on the right in the same 400 to 528
// column as the buttons of the floors.
void RegisterRoof(engine::TemplateRegistry& templates) {
    templates.Register("RoofFloorUI", [](Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float h = sizes::RoofHeight;
        WidgetRect(root, h);
        Background(root, "roofFloor_panel", theme.dialog, h);
        auto* roof = root.AddComponent<RoofFloorUI>();
        roof->poolingId = "RoofFloorUI";
        roof->income = engine::ComponentHandle<LocalizableText>(
            kit.Label("Income", &root, {16, 12, 320, 30}, "floor.roof.income", theme.textSizes.button, theme.colors.credits, true));
        roof->fleet = engine::ComponentHandle<LocalizableText>(
            kit.Label("Fleet", &root, {16, 46, 160, 26}, "floor.roof.fleet", theme.textSizes.body, theme.colors.text));
        roof->zone = engine::ComponentHandle<LocalizableText>(
            kit.Label("Zone", &root, {176, 46, 160, 26}, "floor.roof.zone", theme.textSizes.body, theme.colors.textMuted));
        Object* shop = kit.Box("Shop", &root, {400, 24, 128, 60});
        // Unlike the backgrounds, this image keeps its default raycast setting, because it is the
        // button's face.
        auto* picture = shop->AddComponent<engine::Image>();
        picture->sprite = engine::Sprite::FromPanel("roofShop", theme.premiumButton.normal, {128, 60});
        kit.Label("Label", shop, {0, 0, 128, 60}, "shop.title", theme.textSizes.button, theme.premiumButton.text, true);
        auto* button = shop->AddComponent<SimpleButton>();
        button->idPrefix = "roof_shop";
        // The picture has to exist before the button can take it as its graphic, hence the order
        // of the two components.
        button->SetTargetGraphic(picture);
        roof->shopButton = engine::ComponentHandle<SimpleButton>(button);
    });
}

// Two boost factors side by side with a timer line below, and the inventory button on the right.
void RegisterBot(engine::TemplateRegistry& templates) {
    templates.Register("BotFloorUI", [](Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float h = sizes::BotHeight;
        WidgetRect(root, h);
        Background(root, "botFloor_panel", theme.panel, h);
        auto* bot = root.AddComponent<BotFloorUI>();
        bot->poolingId = "BotFloorUI";
        Object* factors = kit.Box("Boosts", &root, {16, 8, 300, 40});
        // Both factor labels are children of this box, so switching the one object shows or hides
        // them together.
        bot->botUI = engine::ObjectHandle(factors);
        bot->factorLabel = engine::ComponentHandle<LocalizableText>(
            kit.Label("Factor", factors, {0, 0, 150, 40}, "floor.bot.factor", theme.textSizes.body, theme.colors.positive, true));
        bot->speedFactorLabel = engine::ComponentHandle<LocalizableText>(
            kit.Label("Speed", factors, {150, 0, 150, 40}, "floor.bot.speed_factor", theme.textSizes.body, theme.colors.accent, true));
        // A plain Text rather than a LocalizableText, so it gets no text key and its style has to
        // be set by hand. It ends at y = 80, within the height of 88.
        Object* timerObject = kit.Box("Timer", &root, {16, 48, 300, 32});
        auto* timer = timerObject->AddComponent<engine::Text>();
        timer->fontSize = theme.textSizes.body;
        timer->color = theme.colors.textMuted;
        timer->horizontalAlign = engine::HorizontalAlign::Center;
        timer->verticalAlign = engine::VerticalAlign::Middle;
        timer->raycastTarget = false;
        bot->timerLabel = engine::ComponentHandle<engine::Text>(timer);
        // Texts without a label of their own: the component receives them as properties made from
        // their keys.
        bot->vipTextAsset = LocalizableTextProperty::FromKey("floor.bot.vip");
        bot->noAdsTextAsset = LocalizableTextProperty::FromKey("floor.bot.no_ads");
        bot->button = engine::ComponentHandle<StatefulButton>(
            kit.Button("Inventory", &root, {400, 16, 128, 56}, theme.secondaryButton, "floor.bot.inventory", "bot_inventory"));
    });
}

// Only a panel and its component. Without labels or buttons no UiKit is needed, so the theme is
// read directly.
void RegisterBasement(engine::TemplateRegistry& templates) {
    templates.Register("BasementFloorUI", [](Object& root) {
        WidgetRect(root, sizes::BasementHeight);
        Background(root, "basementFloor_panel", engine::CurrentTheme().hudBar, sizes::BasementHeight);
        root.AddComponent<BasementFloorUI>()->poolingId = "BasementFloorUI";
    });
}

}  // namespace

// The names have to stay equal to those in the tower balancing. Registration order does not matter
// among these templates, since none of them looks up another one from this list.
void RegisterFloorTemplates(engine::TemplateRegistry& templates) {
    const std::array<std::pair<const char*, int>, 4> floors{{
        {"FloorUI_1Dock", 1}, {"FloorUI_2Docks", 2}, {"FloorUI_3Docks", 3}, {"FloorUI_4Docks", 4}}};
    for (const auto& [name, docks] : floors) RegisterDefaultFloor(templates, name, docks);
    RegisterConstructionFloor(templates);
    RegisterVipFloor(templates);
    RegisterRoof(templates);
    RegisterBot(templates);
    RegisterBasement(templates);
}
