/*
 * Builds flat coloured shapes: single dots, and reward widgets whose credits, SpaceCash and item
 * badges lie on top of each other in one box. Reward and MiniReward follow the same path: make a
 * box, attach the widget component, hand it the item list, then let AddBadges create the badges
 * and store their handles in the widget. The badges start inactive, so the badge area stays blank
 * until the widget is given a reward.
 */
#include "ui/tower/hud_badges.h"

#include "ui/framework/localizable_text.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/reward_ui.h"

namespace {

// Giving top and bottom the same colour makes the fill flat; the rest of the theme's panel look is
// kept, apart from the radius.
engine::PanelLook Filled(const engine::Theme& theme, engine::Color color, float radius) {
    engine::PanelLook look = theme.panel;
    look.top = color;
    look.bottom = color;
    look.radius = radius;
    return look;
}

// One badge per kind of reward, all in the same box; SetReward shows the one that applies.
void AddBadges(const UiKit& kit, engine::Object* parent, engine::Rect box, MiniRewardUI& widget, float textSize) {
    const engine::Theme& theme = kit.Theme();
    const engine::Rect inside{0, 0, box.w, box.h};
    struct Badge {
        const char* name;
        engine::Color color;
        const char* key;
        // A pointer to member, so that one loop can fill three different handle fields of the
        // widget.
        engine::ObjectHandle MiniRewardUI::*slot;
    };
    const Badge badges[] = {
        {"CreditsBadge", theme.colors.credits, "currency.credits", &MiniRewardUI::creditsUI},
        {"SpaceCashBadge", theme.colors.premium, "currency.spacecash", &MiniRewardUI::spaceCashUI},
        {"ItemBadge", theme.colors.accent, nullptr, &MiniRewardUI::itemUI},
    };
    for (const Badge& badge : badges) {
        engine::Image* panel = kit.Panel(badge.name, parent, box, Filled(theme, badge.color, theme.radii.medium));
        widget.*badge.slot = engine::ObjectHandle(&panel->GetObject());
        // A null key marks the item badge: it takes "hud.amount" as its text key, and its label is
        // also kept in the widget's itemImage.
        LocalizableText* text = kit.Label("Text", &panel->GetObject(), inside, badge.key != nullptr ? badge.key : "hud.amount",
                                          textSize, theme.colors.textOnAccent, true);
        if (badge.key == nullptr) widget.itemImage = engine::ComponentHandle<LocalizableText>(text);
        panel->GetObject().SetActive(false);
    }
}

}  // namespace

namespace HudBadges {

engine::Image* Dot(const UiKit& kit, engine::Object* parent, engine::Rect box, engine::Color color) {
    // Half the width as radius turns a square box into a circle: a 24 by 24 box gets a radius of
    // 12.
    return kit.Panel("Dot", parent, box, Filled(kit.Theme(), color, box.w / 2));
}

RewardUI* Reward(const UiKit& kit, engine::Object* parent, engine::Rect box, std::shared_ptr<const ItemListConfig> items) {
    const engine::Theme& theme = kit.Theme();
    engine::Object* root = kit.Box("Reward", parent, box);
    RewardUI* widget = root->AddComponent<RewardUI>();
    widget->allItems = std::move(items);
    // The amount label sits at the bottom edge, so subtracting its height and the spacing leaves a
    // gap of exactly theme.spacing between badges and amount.
    const float badgeHeight = box.h - theme.textSizes.counter - theme.spacing;
    AddBadges(kit, root, {0, 0, box.w, badgeHeight}, *widget, theme.textSizes.body);
    widget->amountLabel = engine::ComponentHandle<LocalizableText>(kit.Label(
        "Amount", root, {0, box.h - theme.textSizes.counter, box.w, theme.textSizes.counter}, "hud.amount",
        theme.textSizes.counter, theme.colors.text, true));
    return widget;
}

MiniRewardUI* MiniReward(const UiKit& kit, engine::Object* parent, engine::Rect box,
                         std::shared_ptr<const ItemListConfig> items) {
    engine::Object* root = kit.Box("MiniReward", parent, box);
    MiniRewardUI* widget = root->AddComponent<MiniRewardUI>();
    widget->allItems = std::move(items);
    AddBadges(kit, root, {0, 0, box.w, box.h}, *widget, kit.Theme().textSizes.small);
    return widget;
}

}  // namespace HudBadges
