#include "shop/shop_templates.h"

#include "shop/hud_boost_indicators.h"
#include "shop/item_inventory_screen.h"

namespace ShopTemplates {

void Register(engine::TemplateRegistry& templates) {
    HudBoostIndicators::Register(templates);
    ItemInventoryScreen::Register(templates);
}

}  // namespace ShopTemplates
