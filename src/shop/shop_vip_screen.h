#pragma once
// The VIP offer: the subscription's daily SpaceCash and store price, and its buy button, which
// runs the purchase flow; the flow's answer, bought or not, answers the screen. Each opening
// records that the offer was seen.

#include <memory>
#include <string>

#include "engine/core/object_handle.h"
#include "shop/shop_dialog.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/screen_config.h"

namespace engine {
class TemplateRegistry;
}

class ShopVipScreenConfig : public ScreenConfig {};

class ShopVipScreen : public ShopDialog<ShopVipScreenConfig> {
public:
    static constexpr const char* TemplateName = "ShopVipScreen";
    static constexpr const char* ProductId = "vip_monthly";

    static void Register(engine::TemplateRegistry& templates);

    std::string productId;
    engine::ComponentHandle<StatefulButton> buyButton;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<LocalizableText> buyCostText;
    engine::ComponentHandle<LocalizableText> spaceCashAmount;
    engine::ComponentHandle<LocalizableText> androidDetailText;

    bool PurchaseInProgress() const { return purchaseInProgress; }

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
