/*
 * Hands one registry in turn to the HUD indicators, the item inventory and the premium shop, which
 * add their own templates.
 */
#include "shop/shop_templates.h"

#include "shop/hud_boost_indicators.h"
#include "shop/item_inventory_screen.h"
#include "shop/premium_shop_screen.h"

namespace ShopTemplates {

void Register(engine::TemplateRegistry& templates) {
    HudBoostIndicators::Register(templates);
    ItemInventoryScreen::Register(templates);
    PremiumShopScreen::Register(templates);
}

}  // namespace ShopTemplates
