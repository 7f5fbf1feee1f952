/*
 * Builds the VIP offer's template and drives the screen made from it. Build stores the labels and
 * buttons in the component's handles, which the later methods read. The store price may arrive
 * after the screen opens, so updates keep asking until it is there, and the buy button's state
 * follows that. Closing and a finished purchase flow both end in Answer.
 */
#include "shop/shop_vip_screen.h"

#include "engine/core/template_registry.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "shop/premium_shop_context.h"
#include "shop/shop_interface_ids.h"
#include "shop/shop_kit.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/level_and_vip_records.h"

namespace {

// Null also when no shop context exists. Callers look the product up each time they need it and
// keep no pointer.
const PremiumPurchaseConfig* Product(const std::string& productId) {
    const IPremiumShopContext* shop = IPremiumShopContext::Instance();
    return shop != nullptr ? shop->GetConfigById(productId) : nullptr;
}

void Build(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = 440, h = 460, inset = theme.padding;
    ShopKit::ModalParts modal = ShopKit::Modal(kit, root, {w, h}, ShopInterfaceIds::DialogOutside);
    // The offer has no tap-beside-to-close: only its close button and the back key leave it.
    modal.outside->GetObject().SetActive(false);
    auto* screen = root.AddComponent<ShopVipScreen>();
    screen->screenId = ShopVipScreen::TemplateName;
    screen->productId = ShopVipScreen::ProductId;
    engine::Object* panel = modal.panel;
    kit.Label("Title", panel, {inset, 20, w - 2 * inset, 44}, "shop.vip.title", theme.textSizes.title, theme.colors.credits, true);
    // The amount in this label is filled in by Shown, once the product is known.
    screen->spaceCashAmount = engine::ComponentHandle<LocalizableText>(
        kit.Label("Daily", panel, {inset, 76, w - 2 * inset, 56}, "shop.vip.daily", theme.textSizes.headline, theme.colors.premium, true));
    screen->androidDetailText = engine::ComponentHandle<LocalizableText>(
        kit.Label("Detail", panel, {inset, 150, w - 2 * inset, 120}, "shop.vip.detail", theme.textSizes.body, theme.colors.text));
    // Two equal buttons share the width with three gaps. With a padding of 20, each is (440 - 60)
    // / 2 = 190 wide, and the buy button runs from 230 to 420, which leaves 20 at the right edge.
    const float y = h - theme.buttonHeight - 24, buttonWidth = (w - 3 * inset) / 2;
    screen->closeButton = engine::ComponentHandle<StatefulButton>(kit.Button(
        "Close", panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton, "common.close", ShopInterfaceIds::DialogClose));
    StatefulButton* buy = kit.Button("Buy", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight}, theme.premiumButton,
                                     "shop.vip.buy", ShopInterfaceIds::ShopBuy(ShopVipScreen::ProductId));
    screen->buyButton = engine::ComponentHandle<StatefulButton>(buy);
    // The price later replaces the button's own caption, so this relies on the label being the
    // button's first child.
    screen->buyCostText = engine::ComponentHandle<LocalizableText>(buy->GetObject().Children().front()->GetComponent<LocalizableText>());
}

}  // namespace

void ShopVipScreen::Register(engine::TemplateRegistry& templates) {
    // The check lets Register run more than once without adding the template twice.
    if (!templates.Has(TemplateName)) templates.Register(TemplateName, Build);
}

void ShopVipScreen::SubscribeButtons() {
    OnClick(buyButton, [this] { Buy(); });
    OnClick(closeButton, [this] { Answer(); });
}

// The price is tried on every showing; the daily amount and the seen record belong to the first
// one only. The record is applied even when the product is not found.
void ShopVipScreen::Shown(bool firstTime) {
    updatePrice();
    if (!firstTime) return;
    if (const PremiumPurchaseConfig* product = Product(productId)) {
        if (LocalizableText* daily = spaceCashAmount.Get()) daily->SetText(product->dailySpaceCash);
    }
    VipPopupTransaction seen(TimeManager::UtcNow());
    TransactionDBManager::Instance().ApplyTransaction(seen);
}

void ShopVipScreen::OnUpdate(double) {
    updatePrice();
    // priceSet doubles as the button's wanted state, and the comparison avoids setting it again on
    // each update.
    if (StatefulButton* buy = buyButton.Get(); buy != nullptr && buy->State() != priceSet) buy->SetState(priceSet);
}

// Each early return leaves priceSet false, so the next update tries again. Once the price is
// written, it is not read again for the life of the screen. A localized price of "4.99" with the
// code "EUR" shows as "4.99 EUR", both in the detail text and on the button.
void ShopVipScreen::updatePrice() {
    if (priceSet) return;
    const PremiumShopContext* shop = PremiumShopContext::Instance();
    const PremiumPurchaseConfig* product = Product(productId);
    if (shop == nullptr || !shop->IsInitialized() || product == nullptr) return;
    const platform::StoreProduct* store = shop->GetProduct(*product);
    if (store == nullptr) return;
    const std::string price = store->localizedPrice + " " + store->isoCurrencyCode;
    if (LocalizableText* detail = androidDetailText.Get()) detail->SetText(price, std::to_string(product->dailySpaceCash));
    if (LocalizableText* cost = buyCostText.Get()) cost->SetText(price);
    priceSet = true;
}

void ShopVipScreen::Buy() {
    PremiumShopContext* shop = PremiumShopContext::Instance();
    const PremiumPurchaseConfig* product = Product(productId);
    AbstractScreenController* controller = ScreenController();
    // purchaseInProgress keeps a second tap from starting another flow while the first is still
    // unanswered.
    if (shop == nullptr || !shop->IsInitialized() || purchaseInProgress || product == nullptr || controller == nullptr) return;
    purchaseInProgress = true;
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->BlockIdleReward();
    // The screen may be gone by the time the flow answers, so the callback holds a handle instead
    // of `this`. The flag is cleared before Answer, and nothing touches the screen after it,
    // because the closed callback may take the screen down.
    shop->HandlePurchaseFlow(*controller, *product, [self = engine::ComponentHandle<ShopVipScreen>(this)](bool) {
        ShopVipScreen* screen = self.Get();
        if (screen == nullptr) return;
        screen->purchaseInProgress = false;
        screen->Answer();
    });
}

void ShopVipScreen::Answer() {
    if (config != nullptr) config->CallClosedCallback();
}
