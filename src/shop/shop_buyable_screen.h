#pragma once
// The product screen a shop banner opens: it sells the one store product set on its template.
// The buy button waits for the store price; its tap runs the purchase flow on this screen's own
// controller, and the flow's answer, bought or not, answers the screen, so the banner pops it
// (after a failure the flow's error screen has been shown first).
//
//   ShopBuyableScreen::Register(templates, "no_ads");   // template ShopBuyableScreen::TemplateFor("no_ads")

#include <string>
#include <string_view>

#include "engine/core/object_handle.h"
#include "engine/ui/text.h"
#include "shop/shop_dialog.h"
#include "ui/framework/screen_config.h"

namespace engine {
class TemplateRegistry;
}

class ShopBuyableScreenConfig : public ScreenConfig {};

class ShopBuyableScreen : public ShopDialog<ShopBuyableScreenConfig> {
public:
    static constexpr const char* TemplatePrefix = "ShopBuyableScreen_";
    static std::string TemplateFor(std::string_view productId) { return TemplatePrefix + std::string(productId); }
    static void Register(engine::TemplateRegistry& templates, const std::string& productId);

    std::string productId;
    engine::ComponentHandle<StatefulButton> buyButton;
    engine::ComponentHandle<engine::Text> cost;
    engine::ComponentHandle<StatefulButton> closeButton;

    bool PurchaseInProgress() const { return purchaseInProgress; }
    bool PriceSet() const { return priceSet; }

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void OnBack() override { Answer(); }
    void OnUpdate(double deltaSeconds) override;

private:
    void updatePrice();
    void Buy();
    void Answer();

    bool priceSet = false;
    bool purchaseInProgress = false;
};
