#pragma once
// The entries of the premium shop: pooled widgets the shop screen takes in its list order and
// shows while their condition holds. The store entries sell one real-money product each through
// the purchase flow (a bought one-time product shows its purchased variant instead); the in-game
// entries sell items, instant credits and energy for SpaceCash or microchips through a confirm
// dialog, and open the not-enough dialog when the balance is short.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/system/date_time.h"
#include "engine/ui/text.h"
#include "foundation/sanity_check_logger.h"
#include "foundation/poolable.h"
#include "game/balancing/item_config.h"
#include "game/tower/tower_screen_configs.h"
#include "script/condition_list.h"
#include "statedb/partitions/premium_purchase_config.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/i_sub_ui.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"

class AbstractScreenController;

class ShopEntryBaseUI : public Poolable, public ISubUI {
public:
    using ShopType = ::ShopType;

    ShopType type = ShopType::Unknown;
    // Empty: the entry is always shown.
    std::shared_ptr<ConditionList> activationCondition;

    void OnPooledInit() override {}
    void OnPooledRelease() override {}
    void OnShow() override {}
    void OnHide() override {}
    virtual bool IsPurchased() const { return false; }
    // The template shown in place of the entry once it is bought; null when it has none.
    virtual ShopEntryBaseUI* PurchasedUI() const { return nullptr; }

    ShopType Type() const { return type; }
    bool CanBeUsed() const { return activationCondition == nullptr || activationCondition->Evaluate(); }

protected:
    // The controller of the screen the entry sits in; null when it sits in none.
    AbstractScreenController* Controller() const;
    // Listens to the button's clicks until OnHide.
    void ListenTo(const engine::ComponentHandle<StatefulButton>& button, std::function<void()> handler);
    void StopListening() { click.End(); }

private:
    engine::Subscription click;
};

// The purchased variant of a one-time product; it sells nothing.
class ShopPurchasedUI : public ShopEntryBaseUI {};

// The part the two store entries share: the product (by its id in the shop's catalogue), the
// store price read once, and one purchase at a time.
class ShopStoreEntryUI : public ShopEntryBaseUI {
public:
    std::string productId;
    engine::ComponentHandle<StatefulButton> buyButton;
    engine::ComponentHandle<engine::Text> cost;

    const PremiumPurchaseConfig* Config() const;
    bool PurchaseInProgress() const { return purchaseInProgress; }

    void OnPooledInit() override;
    void OnShow() override;
    void OnHide() override { StopListening(); }

protected:
    void OnUpdate(double) override;
    // The flow's answer, after the running purchase was cleared.
    virtual void OnPurchaseAnswer(bool /*bought*/) {}

private:
    void updateCost();
    void Buy();

    bool priceSet = false;
    bool purchaseInProgress = false;
};

// A one-time product (a permanent boost, no ads).
class ShopBuyableUI : public ShopStoreEntryUI {
public:
    ShopEntryBaseUI* purchasedUI = nullptr;

    bool IsPurchased() const override;
    ShopEntryBaseUI* PurchasedUI() const override { return purchasedUI; }
};

// A SpaceCash pack; a bought pack shows the SpaceCash it brought.
class SimpleShopUI : public ShopStoreEntryUI {
public:
    engine::ComponentHandle<LocalizableText> amount;
    engine::ComponentHandle<IScreen> confirmScreen;  // ConfirmPremiumCurrencyScreen

    void OnShow() override;

protected:
    void OnPurchaseAnswer(bool bought) override;
};

// The VIP offer: its daily SpaceCash; a tap opens the VIP screen. Counts as bought while the
// player is a VIP member.
class ShopVipBannerUI : public ShopEntryBaseUI {
public:
    std::string productId;
    engine::ComponentHandle<LocalizableText> spaceCashAmount;
    engine::ComponentHandle<StatefulButton> button;
    engine::ComponentHandle<IScreen> vipScreen;  // ShopVipScreen
    ShopEntryBaseUI* purchasedUI = nullptr;

    bool IsPurchased() const override;
    ShopEntryBaseUI* PurchasedUI() const override { return purchasedUI; }
    void OnShow() override;
    void OnHide() override { StopListening(); }

private:
    void OnClick();
};

// A one-time product shown as a banner: a tap opens its product screen, which sells it. Counts as
// bought like a ShopBuyableUI.
class ShopBannerUI : public ShopEntryBaseUI {
public:
    std::string purchaseConfig;  // the product's id in the shop's catalogue
    engine::ComponentHandle<StatefulButton> button;
    engine::ComponentHandle<IScreen> shopScreen;  // ShopBuyableScreen
    ShopEntryBaseUI* purchasedUI = nullptr;

    bool IsPurchased() const override;
    ShopEntryBaseUI* PurchasedUI() const override { return purchasedUI; }
    void OnShow() override;
    void OnHide() override { StopListening(); }

private:
    void OnClick();
};

// Entries laid out as one element. They belong to the collection's own template: the shop
// neither pools them nor tests their conditions, it only shows and hides the collection.
class ShopEntryCollectionUI : public ShopEntryBaseUI {
public:
    std::vector<ShopEntryBaseUI*> entries;

    void OnShow() override;
    void OnHide() override;
    bool DoSanityCheck(ISanityCheckLogger& logger) const;
};

// The in-game entries: each checks the balance, then asks, then writes one record.
class SimpleItemShopUI : public ShopEntryBaseUI {
public:
    const ItemConfig* item = nullptr;
    std::int32_t itemAmount = 1;
    std::int32_t cost = 0;  // SpaceCash
    engine::ComponentHandle<LocalizableText> nameLabel;
    engine::ComponentHandle<LocalizableText> durationLabel;
    engine::ComponentHandle<LocalizableText> costLabel;
    engine::ComponentHandle<StatefulButton> button;
    engine::ComponentHandle<IScreen> confirmScreen;             // ConfirmItemPurchaseScreen
    engine::ComponentHandle<IScreen> useScreen;                 // ConfirmInstantItemUseScreen
    engine::ComponentHandle<IScreen> notEnoughCurrencyScreen;  // NotEnoughPremiumCurrencyScreen

    void OnShow() override;
    void OnHide() override { StopListening(); }

private:
    void OnClick();
};

class InstantCreditsUI : public ShopEntryBaseUI {
public:
    engine::TimeSpan duration;
    std::int32_t cost = 0;  // SpaceCash
    std::int32_t backgroundIdx = 0;
    engine::ComponentHandle<LocalizableText> creditsLabel;
    engine::ComponentHandle<LocalizableText> costLabel;
    engine::ComponentHandle<StatefulButton> button;
    engine::ComponentHandle<IScreen> confirmScreen;             // ConfirmInstantCreditsScreen
    engine::ComponentHandle<IScreen> notEnoughCurrencyScreen;  // NotEnoughPremiumCurrencyScreen

    // The credits the towers earn over `duration` at their current rate.
    double InstantCredits() const;

    void OnShow() override;
    void OnHide() override { StopListening(); }

private:
    void OnClick();
};

class InstantCreditsItemShopUI : public ShopEntryBaseUI {
public:
    std::int32_t cost = 0;  // microchips
    const ItemConfig* itemConfig = nullptr;
    std::string particleTargetId;
    engine::ComponentHandle<LocalizableText> nameLabel;
    engine::ComponentHandle<LocalizableText> durationLabel;
    engine::ComponentHandle<LocalizableText> costLabel;
    engine::ComponentHandle<StatefulButton> button;
    engine::ComponentHandle<IScreen> confirmScreen;                // ConfirmItemPurchaseScreen
    engine::ComponentHandle<IScreen> notEnoughCurrencyScreen;     // NotEnoughMicrochipCurrencyScreen
    engine::ComponentHandle<IScreen> confirmInstantItemUseScreen;  // ConfirmInstantItemUseScreen

    void OnShow() override;
    void OnHide() override { StopListening(); }

private:
    void OnClick();
};

class EnergyShopUI : public ShopEntryBaseUI {
public:
    std::string productId;  // recorded with the purchase
    std::int32_t energyAmount = 0;
    std::int32_t cost = 0;  // SpaceCash
    engine::ComponentHandle<LocalizableText> energyLabel;
    engine::ComponentHandle<LocalizableText> costLabel;
    engine::ComponentHandle<StatefulButton> button;
    engine::ComponentHandle<IScreen> confirmScreen;             // ConfirmEnergyPurchaseScreen
    engine::ComponentHandle<IScreen> notEnoughCurrencyScreen;  // NotEnoughPremiumCurrencyScreen

    void OnShow() override;
    void OnHide() override { StopListening(); }

private:
    void OnClick();
};
