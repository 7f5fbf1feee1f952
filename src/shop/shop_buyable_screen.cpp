/*
 * The dialog for a single store product, with one template per product id. Build lays it out and
 * leaves a placeholder price; updatePrice then asks the shop in each frame until the store knows
 * the product, and only then is the buy button enabled. Buy hands over to the shop's purchase
 * flow, and both its end and the close button leave through Answer.
 */
#include "shop/shop_buyable_screen.h"

#include "engine/core/template_registry.h"
#include "engine/ui/rect_transform.h"
#include "game/lifecycle/lifecycle.h"
#include "shop/premium_purchase_catalogue.h"
#include "shop/premium_shop_context.h"
#include "shop/shop_interface_ids.h"
#include "shop/shop_kit.h"

namespace {

const PremiumPurchaseConfig* Product(const std::string& productId) {
    // Null without a shop or for an id it does not know; both callers test for that.
    const IPremiumShopContext* shop = IPremiumShopContext::Instance();
    return shop != nullptr ? shop->GetConfigById(productId) : nullptr;
}

void Build(engine::Object& root, const std::string& productId) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = 440, h = 360, inset = theme.padding;
    ShopKit::ModalParts modal = ShopKit::Modal(kit, root, {w, h}, ShopInterfaceIds::DialogOutside);
    // Only the close button and the back key leave the product screen.
    modal.outside->GetObject().SetActive(false);
    auto* screen = root.AddComponent<ShopBuyableScreen>();
    screen->screenId = ShopBuyableScreen::TemplateFor(productId);
    screen->productId = productId;
    engine::Object* panel = modal.panel;
    // The texts are found by product id: for an id "abc" the title key is
    // "shop.product.abc.title". A new product therefore needs both of its keys in the text tables.
    const std::string key = "shop.product." + productId;
    kit.Label("Title", panel, {inset, 20, w - 2 * inset, 44}, (key + ".title").c_str(), theme.textSizes.title, theme.colors.text, true);
    kit.Label("Detail", panel, {inset, 80, w - 2 * inset, 140}, (key + ".detail").c_str(), theme.textSizes.body, theme.colors.textMuted);
    // Two equal buttons with three equal gaps: at a padding of 20 each is (440 - 60) / 2 = 190
    // wide, and the second starts at 230.
    const float y = h - theme.buttonHeight - 24, buttonWidth = (w - 3 * inset) / 2;
    screen->closeButton = engine::ComponentHandle<StatefulButton>(kit.Button(
        "Close", panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton, "common.close", ShopInterfaceIds::DialogClose));
    StatefulButton* buy = kit.Button("Buy", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight}, theme.premiumButton,
                                     "hud.amount", ShopInterfaceIds::ProductBuy);
    screen->buyButton = engine::ComponentHandle<StatefulButton>(buy);
    // The store price stands on the button in place of its label.
    buy->GetObject().Children().front()->SetActive(false);
    const engine::Vec2 size = engine::RectTransform::Ensure(buy->GetObject()).SizeDelta();
    engine::Text* price = ShopKit::PlainText(kit, &buy->GetObject(), {0, 0, size.x, size.y}, theme.textSizes.button, theme.premiumButton.text);
    // Stands until updatePrice has a price from the store.
    price->text = "???";
    screen->cost = engine::ComponentHandle<engine::Text>(price);
}

}  // namespace

void ShopBuyableScreen::Register(engine::TemplateRegistry& templates, const std::string& productId) {
    const std::string name = TemplateFor(productId);
    // The id is captured by value because the builder runs later, when the caller's string may be
    // gone. A name already registered is skipped.
    if (!templates.Has(name)) templates.Register(name, [productId](engine::Object& root) { Build(root, productId); });
}

void ShopBuyableScreen::SubscribeButtons() {
    OnClick(buyButton, [this] { Buy(); });
    OnClick(closeButton, [this] { Answer(); });
}

void ShopBuyableScreen::Shown(bool) {
    updatePrice();
    // Set without comparing, so the button starts in the right state whatever the template left;
    // OnUpdate then touches it only on a change.
    if (StatefulButton* buy = buyButton.Get()) buy->SetState(priceSet);
}

void ShopBuyableScreen::OnUpdate(double) {
    updatePrice();
    if (StatefulButton* buy = buyButton.Get(); buy != nullptr && buy->State() != priceSet) buy->SetState(priceSet);
}

void ShopBuyableScreen::updatePrice() {
    // Once set, the price is final for this screen, and the lookups below stop.
    if (priceSet) return;
    const PremiumShopContext* shop = PremiumShopContext::Instance();
    const PremiumPurchaseConfig* product = Product(productId);
    if (shop == nullptr || !shop->IsInitialized() || product == nullptr) return;
    const platform::StoreProduct* store = shop->GetProduct(EffectivePurchaseConfig(*product));
    // The shop can be initialised and still have no such product, in which case the next frame
    // asks again.
    if (store == nullptr) return;
    if (engine::Text* price = cost.Get()) price->text = store->localizedPrice + " " + store->isoCurrencyCode;
    priceSet = true;
}

void ShopBuyableScreen::Buy() {
    PremiumShopContext* shop = PremiumShopContext::Instance();
    const PremiumPurchaseConfig* product = Product(productId);
    AbstractScreenController* controller = ScreenController();
    // purchaseInProgress stops a second press from starting a second flow. The other conditions
    // are tested again because the shop or the controller may have gone since the button was
    // enabled.
    if (shop == nullptr || !shop->IsInitialized() || purchaseInProgress || product == nullptr || controller == nullptr) return;
    purchaseInProgress = true;
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->BlockIdleReward();
    // The flow can outlive this screen, so the callback holds a handle and not a bare pointer. Its
    // result is ignored: the dialog answers after a failed purchase just as after a successful
    // one.
    shop->HandlePurchaseFlow(*controller, EffectivePurchaseConfig(*product), [self = engine::ComponentHandle<ShopBuyableScreen>(this)](bool) {
        ShopBuyableScreen* screen = self.Get();
        if (screen == nullptr) return;
        screen->purchaseInProgress = false;
        screen->Answer();
    });
}

void ShopBuyableScreen::Answer() {
    if (config != nullptr) config->CallClosedCallback();
}
