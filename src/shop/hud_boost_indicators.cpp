/*
 * Builds the HUD's boost indicators as one template laid over the bottom bar. Build repeats the
 * bar's own layout arithmetic to find the inventory and boost buttons, puts an Indicator over
 * each, and sets two Total panels above them. The functions here only create the parts and hand
 * them to TowerBoostUI and PremiumBoostUI components through fields.
 */
#include "shop/hud_boost_indicators.h"

#include "engine/core/template_registry.h"
#include "engine/ui/rect_transform.h"
#include "shop/premium_boost_ui.h"
#include "shop/tower_boost_ui.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/hud_badges.h"
#include "ui/tower/tower_hud.h"

namespace {

// The fixed area all positions below are computed in; Build measures from its right and bottom
// edges.
constexpr float ScreenWidth = 540;
constexpr float ScreenHeight = 960;

engine::Text* PlainText(const UiKit& kit, engine::Object* parent, engine::Rect box, float size, engine::Color color) {
    engine::Object* object = kit.Box("Text", parent, box);
    engine::Text* text = object->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->bold = true;
    text->horizontalAlign = engine::HorizontalAlign::Center;
    text->verticalAlign = engine::VerticalAlign::Middle;
    // The text lies over HUD controls and must not take their presses; the frame, dot and panels
    // below turn raycasts off for the same reason.
    text->raycastTarget = false;
    return text;
}

// The indicator over a bottom-bar button: a lit frame while a boost runs, a shine dot while none
// does, and the timer above the bar.
void Indicator(const UiKit& kit, engine::Object* parent, engine::Rect button, bool itemBoosts) {
    const engine::Theme& theme = kit.Theme();
    const float pad = theme.spacing;
    engine::Object* root = kit.Box(itemBoosts ? "ItemBoostIndicator" : "AdBoostIndicator", parent, button);
    TowerBoostUI* indicator = root->AddComponent<TowerBoostUI>();
    indicator->itemBoosts = itemBoosts;

    engine::PanelLook frame{};
    // A transparent fill leaves the button visible, so just the border is drawn around it.
    frame.top = frame.bottom = engine::colors::Transparent;
    frame.border = theme.colors.positive;
    frame.borderWidth = 3;
    frame.radius = theme.radii.small;
    engine::Image* active = kit.Panel("Active", root, {0, 0, button.w, button.h}, frame);
    active->raycastTarget = false;
    indicator->ActiveUI = engine::ObjectHandle(&active->GetObject());

    engine::Image* shine = HudBadges::Dot(kit, root, {button.w - 14, -4, 12, 12}, theme.colors.accent);
    shine->raycastTarget = false;
    indicator->ShineUI = engine::ObjectHandle(&shine->GetObject());

    // Just above the bar, over its button.
    const float timerHeight = 22;
    // The box is relative to the button, which starts one spacing below the bar's top edge. Going
    // up by the spacing and its own height puts the timer's lower edge exactly on that edge.
    engine::Text* timer = PlainText(kit, root, {0, -pad - timerHeight, button.w, timerHeight}, theme.textSizes.small, theme.colors.positive);
    indicator->Timer = engine::ComponentHandle<engine::Text>(timer);
}

PremiumBoostUI* Total(const UiKit& kit, engine::Object* parent, engine::Rect box, PremiumBoostTypes type, engine::Color color) {
    const engine::Theme& theme = kit.Theme();
    engine::PanelLook look = theme.hudBar;
    look.radius = theme.radii.small;
    engine::Image* panel = kit.Panel(type == PremiumBoostTypes::ShipSpeed ? "SpeedTotal" : "IncomeTotal", parent, box, look);
    panel->raycastTarget = false;
    PremiumBoostUI* total = panel->GetObject().AddComponent<PremiumBoostUI>();
    total->type = type;
    total->text = engine::ComponentHandle<engine::Text>(PlainText(kit, &panel->GetObject(), {0, 0, box.w, box.h}, theme.textSizes.body, color));
    return total;
}

void Build(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    engine::RectTransform::Ensure(root).FillParent();
    // The bottom bar's four buttons, as the HUD lays them out: shop, inventory, boost, map.
    const float pad = theme.spacing, barY = ScreenHeight - TowerHud::BottomBarHeight;
    // Four buttons share the width with five gaps, one at each side and three between. With a
    // spacing of 12 a button is (540 - 60) / 4 = 120 wide, and button 1 starts at 12 + 132 = 144.
    // These sums must follow the HUD's own, or the indicators slide off their buttons.
    const float width = (ScreenWidth - 5 * pad) / 4, height = TowerHud::BottomBarHeight - 2 * pad;
    auto buttonBox = [&](int index) { return engine::Rect{pad + index * (width + pad), barY + pad, width, height}; };
    Indicator(kit, &root, buttonBox(1), true);
    Indicator(kit, &root, buttonBox(2), false);

    // Above the timers.
    const float totalWidth = 72, totalHeight = 30, totalY = barY - totalHeight - 4 * pad;
    // The totals stand side by side from the right edge: with a spacing of 12, income starts at
    // 456 and ship speed at 372, leaving 12 between them. Their lower edge is four spacings above
    // the bar, which clears the 22 high timers as long as the spacing is at least 6.
    Total(kit, &root, {ScreenWidth - pad - totalWidth, totalY, totalWidth, totalHeight}, PremiumBoostTypes::OnlineIncome,
          theme.colors.credits);
    Total(kit, &root, {ScreenWidth - 2 * (pad + totalWidth), totalY, totalWidth, totalHeight}, PremiumBoostTypes::ShipSpeed,
          theme.colors.accent);
}

}  // namespace

namespace HudBoostIndicators {

void Register(engine::TemplateRegistry& templates) {
    if (!templates.Has(TowerHud::BoostIndicatorsTemplate)) templates.Register(TowerHud::BoostIndicatorsTemplate, Build);
}

}  // namespace HudBoostIndicators
