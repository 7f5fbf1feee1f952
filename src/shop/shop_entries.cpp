/*
 * Fills the shop entries with names, prices and amounts, and turns taps on them into purchases.
 * Showing an entry sets its labels and subscribes its button. A store entry keeps trying until the
 * store price is known, then hands a tap to the purchase flow and waits for the answer. An in-game
 * entry compares balance and price, asks through a dialog and applies a transaction from the
 * dialog's answer; credits, animations and follow-up dialogs come after the record was accepted.
 * Because answers arrive later, dialog callbacks hold handles and copied values instead of the
 * entry itself.
 */
#include "shop/shop_entries.h"

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "foundation/logger.h"
#include "foundation/time_util.h"
#include "game/boosts/global_boost_manager.h"
#include "game/conditions/vip_status.h"
#include "game/economy/currency_manager.h"
#include "game/economy/income_util.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/tower/tower_context.h"
#include "shop/premium_purchase_catalogue.h"
#include "shop/premium_shop_context.h"
#include "shop/premium_shop_screen.h"
#include "shop/shop_buyable_screen.h"
#include "shop/shop_dialogs.h"
#include "shop/shop_vip_screen.h"
#include "shop/shop_kit.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/shop_purchase_records.h"
#include "ui/framework/abstract_screen_controller.h"
#include "ui/framework/fx_layer_manager.h"
#include "ui/framework/hud_particle_manager.h"
#include "ui/framework/number_format_util.h"

namespace {

Logger entriesLog("ShopEntries");

using Controller = engine::ComponentHandle<AbstractScreenController>;

InventoryCurrencies& Currencies() { return TransactionDBManager::Instance().Inventory().currencies; }
// False means the record was refused. Callers that pay something out or open a next step do so
// after a true.
bool Apply(ITransaction& record) { return TransactionDBManager::Instance().ApplyTransaction(record); }

// A label that is not there is skipped, so a template may leave it out. The property is replaced
// as a whole, hence the explicit Render.
void ShowText(const engine::ComponentHandle<LocalizableText>& handle, const LocalizableTextProperty& text) {
    if (LocalizableText* label = handle.Get()) {
        label->Text = text;
        label->Render();
    }
}

void SetNumber(const engine::ComponentHandle<LocalizableText>& handle, std::int32_t number) {
    if (LocalizableText* label = handle.Get()) label->SetText(number);
}

// Pushes the dialog with `config` on `controller`; its answer first pops the dialog, then runs
// `then` with the answer (unless the controller is gone by then).
template <class Config, class Answer>
void Ask(AbstractScreenController& controller, const engine::ComponentHandle<IScreen>& dialog, std::shared_ptr<Config> config,
         Answer then) {
    // The callback lives inside the config, so it must not capture the config's shared_ptr: the
    // two would keep each other alive. The controller is held by handle because it may be
    // destroyed while the dialog is open.
    config->ClosedCallback = [owner = Controller(&controller), dialog, then = std::move(then)](auto answer) {
        AbstractScreenController* screens = owner.Get();
        if (screens == nullptr) return;
        // Popping comes first because `then` may push a further dialog or pop all screens; the
        // answered dialog has to be off the stack by then.
        screens->PopScreen(dialog.Get());
        then(*screens, answer);
    };
    controller.PushScreen(dialog.Get(), std::move(config));
}

// Not enough SpaceCash: the dialog's "more" leads to the packs while the shop is open.
void AskForMoreSpaceCash(AbstractScreenController& controller, const engine::ComponentHandle<IScreen>& dialog, std::int32_t missing) {
    // Callers come here with a balance below the price, so `missing` is at least 1.
    auto config = std::make_shared<NotEnoughCurrencyScreenConfig>();
    config->amount = missing;
    Ask(controller, dialog, config, [](AbstractScreenController&, bool more) {
        if (!more) return;
        if (PremiumShopScreen* shop = PremiumShopScreen::Instance()) shop->ScrollToshopType(ShopType::PremiumCurrency);
    });
}

void PlayBoostAnimation() {
    if (FXLayerManager* fx = FXLayerManager::Instance()) fx->PlayBoostAnimation();
}

}  // namespace

AbstractScreenController* ShopEntryBaseUI::Controller() const { return ShopKit::ControllerOf(GetObject()); }

// An entry has a single subscription slot and so listens to one button. Without a button the
// method returns early and leaves the slot as it was.
void ShopEntryBaseUI::ListenTo(const engine::ComponentHandle<StatefulButton>& button, std::function<void()> handler) {
    StatefulButton* target = button.Get();
    if (target == nullptr) return;
    click = target->Clicked.Subscribe(
        engine::Delegate<void(StatefulButton&)>::Lambda([handler = std::move(handler)](StatefulButton&) { handler(); }, this));
}

// Null when there is no shop context or the catalogue has no such id. Looked up anew on each call,
// so callers check the result each time.
const PremiumPurchaseConfig* ShopStoreEntryUI::Config() const {
    const IPremiumShopContext* shop = IPremiumShopContext::Instance();
    return shop != nullptr ? shop->GetConfigById(productId) : nullptr;
}

// Tries the price first, so the placeholder appears just while the price is unknown. priceSet is
// not cleared here: an entry initialised again keeps the price it has already read.
void ShopStoreEntryUI::OnPooledInit() {
    updateCost();
    if (engine::Text* price = cost.Get(); price != nullptr && !priceSet) price->text = "???";
}

void ShopStoreEntryUI::OnShow() { ListenTo(buyButton, [this] { Buy(); }); }

void ShopStoreEntryUI::OnUpdate(double) {
    updateCost();
    // The button's state mirrors priceSet, so the product cannot be tapped for purchase before its
    // price is shown. Comparing first avoids setting the same state on each update.
    if (StatefulButton* buy = buyButton.Get(); buy != nullptr && buy->State() != priceSet) buy->SetState(priceSet);
}

void ShopStoreEntryUI::updateCost() {
    if (priceSet) return;
    const PremiumShopContext* shop = PremiumShopContext::Instance();
    const PremiumPurchaseConfig* config = Config();
    // Leaving early keeps priceSet false, so the next update tries again; this is how a store that
    // becomes ready late still delivers its price.
    if (shop == nullptr || !shop->IsInitialized() || config == nullptr) return;
    const platform::StoreProduct* product = shop->GetProduct(EffectivePurchaseConfig(*config));
    if (product == nullptr) return;
    if (engine::Text* price = cost.Get()) price->text = product->localizedPrice + " " + product->isoCurrencyCode;
    // Set even without a price label: the flag stands for the product being known to the store,
    // and the button depends on it.
    priceSet = true;
}

void ShopStoreEntryUI::Buy() {
    PremiumShopContext* shop = PremiumShopContext::Instance();
    AbstractScreenController* controller = Controller();
    const PremiumPurchaseConfig* config = Config();
    // The checks come before the first change of state, so a tap that cannot be served leaves
    // nothing to undo. A second tap during a running purchase ends here as well.
    if (shop == nullptr || !shop->IsInitialized() || purchaseInProgress || controller == nullptr || config == nullptr) return;
    // Set before the flow starts: if the answer came within the call, setting it afterwards would
    // leave the entry blocked for good.
    purchaseInProgress = true;
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->BlockIdleReward();
    shop->HandlePurchaseFlow(*controller, EffectivePurchaseConfig(*config),
                             [self = engine::ComponentHandle<ShopStoreEntryUI>(this)](bool bought) {
                                 // The entry may be gone when the store answers; then there is
                                 // nothing left to unblock and no confirmation is shown.
                                 ShopStoreEntryUI* entry = self.Get();
                                 if (entry == nullptr) return;
                                 // Cleared before the answer is passed on, so an OnPurchaseAnswer
                                 // override finds an entry that can sell again.
                                 entry->purchaseInProgress = false;
                                 entry->OnPurchaseAnswer(bought);
                             });
}

bool ShopBuyableUI::IsPurchased() const {
    return TransactionDBManager::Instance().Inventory().premiumPurchases.HasPurchasedNonConsumable(Config());
}

void SimpleShopUI::OnShow() {
    // The base subscribes the buy button; without this call the pack would show its amount but not
    // react to a tap.
    ShopStoreEntryUI::OnShow();
    if (const PremiumPurchaseConfig* config = Config()) SetNumber(amount, EffectivePurchaseConfig(*config).spaceCash);
}

// Writes no record and pays nothing; it just shows the SpaceCash of a purchase that the flow has
// reported as done.
void SimpleShopUI::OnPurchaseAnswer(bool bought) {
    AbstractScreenController* controller = Controller();
    const PremiumPurchaseConfig* config = Config();
    if (!bought || controller == nullptr || config == nullptr) return;
    const PremiumPurchaseConfig& sold = EffectivePurchaseConfig(*config);
    auto confirm = std::make_shared<ConfirmPremiumCurrencyScreenConfig>();
    confirm->amount = sold.spaceCash;
    confirm->purchaseConfig = &sold;
    // This dialog's callback carries no answer, so Ask does not fit and the pop is written out.
    // The leading :: picks the handle alias, since inside the class the plain name finds the
    // Controller() method.
    confirm->ClosedCallback = [owner = ::Controller(controller), dialog = confirmScreen] {
        if (AbstractScreenController* screens = owner.Get()) screens->PopScreen(dialog.Get());
    };
    controller->PushScreen(confirmScreen.Get(), std::move(confirm));
}

// Without a VIP service the player counts as not being a member, so the offer stays on sale.
bool ShopVipBannerUI::IsPurchased() const {
    const IVipStatus* vip = IVipStatus::Instance();
    return vip != nullptr && vip->GetVipMemberStatus();
}

void ShopVipBannerUI::OnShow() {
    const IPremiumShopContext* shop = IPremiumShopContext::Instance();
    if (const PremiumPurchaseConfig* config = shop != nullptr ? shop->GetConfigById(productId) : nullptr) {
        SetNumber(spaceCashAmount, config->dailySpaceCash);
    }
    ListenTo(button, [this] { OnClick(); });
}

void ShopVipBannerUI::OnClick() {
    AbstractScreenController* controller = Controller();
    if (controller == nullptr) return;
    auto config = std::make_shared<ShopVipScreenConfig>();
    config->ClosedCallback = [owner = ::Controller(controller), dialog = vipScreen] {
        if (AbstractScreenController* screens = owner.Get()) screens->PopScreen(dialog.Get());
    };
    controller->PushScreen(vipScreen.Get(), std::move(config));
}

void SimpleItemShopUI::OnShow() {
    if (item != nullptr) {
        ShowText(nameLabel, item->Title());
        ShowText(durationLabel, item->DurationText());
    }
    // Shown even without an item, although OnClick then ignores the tap.
    SetNumber(costLabel, cost);
    ListenTo(button, [this] { OnClick(); });
}

void SimpleItemShopUI::OnClick() {
    AbstractScreenController* controller = Controller();
    if (controller == nullptr || item == nullptr) return;
    const std::int32_t spaceCash = Currencies().SpaceCash();
    // A balance equal to the price is enough. With a price of 50 and a balance of 30 the dialog
    // asks for 20 more; with 50 the confirm dialog opens.
    if (spaceCash < cost) {
        AskForMoreSpaceCash(*controller, notEnoughCurrencyScreen, cost - spaceCash);
        return;
    }
    auto confirm = std::make_shared<ConfirmItemPurchaseScreenConfig>();
    confirm->item = item;
    confirm->cost = cost;
    Ask(*controller, confirmScreen, confirm,
        [item = item, amount = itemAmount, cost = cost, useScreen = useScreen](AbstractScreenController& screens, bool buy) {
            if (!buy) return;
            PurchaseItemTransaction_v2 purchase(item->Type(), amount, CurrencyTypes::SpaceCash, cost);
            // An item that was not bought cannot be used.
            if (!Apply(purchase)) return;
            auto use = std::make_shared<ConfirmInstantItemUseScreenConfig>();
            use->item = item;
            Ask(screens, useScreen, use, [type = item->Type()](AbstractScreenController&, bool now) {
                // The boost is activated just on a yes, and the animation plays when the
                // activation succeeded. A no leaves the purchase in place.
                if (now && GlobalBoostManager::Instance().ActivateBoostItem(type, TimeManager::UtcNow())) PlayBoostAnimation();
            });
        });
}

// Income per second times the duration in seconds: at 250 per second, two hours give 250 * 7200 =
// 1,800,000. Without a tower context the result is 0.
double InstantCreditsUI::InstantCredits() const {
    const TowerContext* hub = TowerContext::Instance();
    if (hub == nullptr || hub->towers == nullptr) return 0;
    const std::vector<std::shared_ptr<const TowerBalancing>> towers = hub->towers->AllTowers();
    return IncomeUtil::GetIncomePerSecond(towers, TransactionDBManager::Instance().Towers(), true, false) * duration.TotalSeconds();
}

void InstantCreditsUI::OnShow() {
    if (LocalizableText* credits = creditsLabel.Get()) credits->SetText(NumberFormatUtil::DoubleToFormatedString(InstantCredits(), false));
    SetNumber(costLabel, cost);
    ListenTo(button, [this] { OnClick(); });
}

void InstantCreditsUI::OnClick() {
    AbstractScreenController* controller = Controller();
    if (controller == nullptr) return;
    const std::int32_t spaceCash = Currencies().SpaceCash();
    if (spaceCash < cost) {
        AskForMoreSpaceCash(*controller, notEnoughCurrencyScreen, cost - spaceCash);
        return;
    }
    // Computed once per tap and passed on, so the dialog, the record and the payout agree even if
    // the income changes while the dialog is open. The entry's own label dates from OnShow.
    const double amount = InstantCredits();
    auto confirm = std::make_shared<ConfirmInstantCreditsScreenConfig>();
    confirm->credits = amount;
    confirm->cost = cost;
    confirm->bgIdx = backgroundIdx;
    Ask(*controller, confirmScreen, confirm, [amount, cost = cost](AbstractScreenController&, bool buy) {
        if (!buy) return;
        CurrencyManager& currencies = CurrencyManager::Instance();
        // The record takes the gain and the resulting total. The total is read at the answer, so
        // credits earned meanwhile count, and before AddCredits, which would otherwise be counted
        // twice: 1000 held and 500 bought give 500 and 1500.
        PurchaseInstantCreditsTransaction purchase(amount, currencies.Credits() + amount, cost, TimeManager::UtcNow());
        // Credits the record does not hold would be lost again at the next start.
        if (Apply(purchase)) currencies.AddCredits(amount);
    });
}

void InstantCreditsItemShopUI::OnShow() {
    if (itemConfig != nullptr) {
        ShowText(nameLabel, itemConfig->Title());
        ShowText(durationLabel, itemConfig->DurationText());
    }
    SetNumber(costLabel, cost);
    ListenTo(button, [this] { OnClick(); });
}

void InstantCreditsItemShopUI::OnClick() {
    AbstractScreenController* controller = Controller();
    if (controller == nullptr || itemConfig == nullptr) return;
    const std::int32_t microChips = Currencies().MicroChips();
    if (microChips < cost) {
        auto config = std::make_shared<NotEnoughCurrencyScreenConfig>();
        config->amount = cost - microChips;
        Ask(*controller, notEnoughCurrencyScreen, config, [](AbstractScreenController& screens, bool more) {
            PremiumShopScreen* shop = PremiumShopScreen::Instance();
            if (!more || shop == nullptr) return;
            // Microchips are won in the mini-game, which needs energy.
            if (Currencies().GetEnergy(TimeManager::UtcNow()) <= 0) {
                shop->ScrollToshopType(ShopType::Energy);
                return;
            }
            screens.PopAllScreens();
            if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->SwitchToSymbolMatch();
        });
        return;
    }
    auto confirm = std::make_shared<ConfirmItemPurchaseScreenConfig>();
    confirm->item = itemConfig;
    confirm->cost = cost;
    // Taken at the tap, because the particles start long after it, when the entry may have moved
    // or gone.
    const engine::Vec2 from = GetObject().Position();
    Ask(*controller, confirmScreen, confirm,
        [item = itemConfig, cost = cost, useScreen = confirmInstantItemUseScreen, target = particleTargetId, from](
            AbstractScreenController& screens, bool buy) {
            if (!buy) return;
            PurchaseItemTransaction_v2 purchase(item->Type(), 1, CurrencyTypes::Microchips, cost);
            if (!Apply(purchase)) return;
            const TowerContext* hub = TowerContext::Instance();
            // The item's worth in credits: income per second times its duration, so 40 per second
            // over one hour gives 144,000. Fixed here for the dialog, the record and the payout; 0
            // without a tower context.
            const double amount = (hub != nullptr ? hub->GetGlobalIncomePerSecond() : 0) * ItemTypesExtension::Duration(item->Type()).TotalSeconds();
            auto use = std::make_shared<ConfirmInstantItemUseScreenConfig>();
            use->item = item;
            use->amount = amount;
            Ask(screens, useScreen, use, [item, amount, target, from](AbstractScreenController& owner, bool now) {
                // A no writes no use record, so the item stays bought and unused.
                if (!now) return;
                CurrencyManager& currencies = CurrencyManager::Instance();
                UseInstantCreditsTransaction useRecord(amount, currencies.Credits() + amount, item->Type(), TimeManager::UtcNow());
                if (!Apply(useRecord)) return;
                currencies.AddCredits(amount);
                HudParticleManager* particles = HudParticleManager::Instance();
                engine::Object* particle = owner.GetEngine().Templates().Asset(item->Particle());
                // The credits are already paid at this point; a missing manager or particle
                // template costs just the animation.
                if (particles != nullptr && particle != nullptr) {
                    particles->SpawnParticles(particle->GetComponent<Poolable>(), Vector3{from.x, from.y, 0}, 20, target, nullptr);
                }
            });
        });
}

void EnergyShopUI::OnShow() {
    SetNumber(energyLabel, energyAmount);
    SetNumber(costLabel, cost);
    ListenTo(button, [this] { OnClick(); });
}

void EnergyShopUI::OnClick() {
    AbstractScreenController* controller = Controller();
    if (controller == nullptr) return;
    const std::int32_t spaceCash = Currencies().SpaceCash();
    if (spaceCash < cost) {
        AskForMoreSpaceCash(*controller, notEnoughCurrencyScreen, cost - spaceCash);
        return;
    }
    auto confirm = std::make_shared<ConfirmEnergyPurchaseScreenConfig>();
    confirm->energy = energyAmount;
    confirm->cost = cost;
    Ask(*controller, confirmScreen, confirm, [productId = productId, energy = energyAmount, cost = cost](AbstractScreenController&, bool buy) {
        if (!buy) return;
        // Read once, so the check, the energy calculation and the record refer to the same moment.
        const engine::DateTime now = TimeManager::UtcNow();
        InventoryCurrencies& currencies = Currencies();
        // The record keeps its energy only when its whole second is later than the stored energy
        // time, and takes the SpaceCash in any case: a second purchase within one second would pay
        // for nothing.
        if (TimeUtil::ToUnixtime(now) <= currencies.EnergyTimestamp()) {
            entriesLog.Warn("Energy purchase skipped: the energy was changed within this second.");
            return;
        }
        PurchaseEnergyTransaction purchase(productId, energy, currencies.CalculateModifyEnergy(static_cast<float>(energy), now), cost, now);
        Apply(purchase);
    });
}

bool ShopBannerUI::IsPurchased() const {
    const IPremiumShopContext* shop = IPremiumShopContext::Instance();
    const PremiumPurchaseConfig* config = shop != nullptr ? shop->GetConfigById(purchaseConfig) : nullptr;
    return TransactionDBManager::Instance().Inventory().premiumPurchases.HasPurchasedNonConsumable(config);
}

void ShopBannerUI::OnShow() { ListenTo(button, [this] { OnClick(); }); }

void ShopBannerUI::OnClick() {
    AbstractScreenController* controller = Controller();
    if (controller == nullptr) return;
    // The config names no product; the pushed screen has to know by itself what it sells.
    auto config = std::make_shared<ShopBuyableScreenConfig>();
    config->ClosedCallback = [owner = ::Controller(controller), dialog = shopScreen] {
        if (AbstractScreenController* screens = owner.Get()) screens->PopScreen(dialog.Get());
    };
    controller->PushScreen(shopScreen.Get(), std::move(config));
}

void ShopEntryCollectionUI::OnShow() {
    for (ShopEntryBaseUI* entry : entries) {
        if (entry != nullptr) entry->OnShow();
    }
}

// Each child holds its own click subscription, so hiding has to be passed down or the children
// would go on listening.
void ShopEntryCollectionUI::OnHide() {
    for (ShopEntryBaseUI* entry : entries) {
        if (entry != nullptr) entry->OnHide();
    }
}

// Runs through the whole list instead of stopping at the first gap, so three null entries give
// three log lines.
bool ShopEntryCollectionUI::DoSanityCheck(ISanityCheckLogger& logger) const {
    bool sound = true;
    for (const ShopEntryBaseUI* entry : entries) {
        if (entry != nullptr) continue;
        logger.Log("ShopEntryCollection has null element!", this);
        sound = false;
    }
    return sound;
}
