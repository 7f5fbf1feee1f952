#pragma once
// The small modal dialogs of the shop and the item inventory. Each answers its config once
// (buttons, back key and the surface beside the panel all go through CallClosedCallback) and is
// popped by its caller. Without a config a dialog shows its built texts and answers nobody.
//
//   ShopDialogs::Register(engine.Templates());
//   templates.Asset(ConfirmItemUseScreen::TemplateName)

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/poolable.h"
#include "foundation/sanity_check_logger.h"
#include "game/balancing/item_config.h"
#include "shop/shop_dialog.h"
#include "statedb/partitions/item_types.h"
#include "statedb/partitions/premium_purchase_config.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/screen_config.h"

namespace engine {
class TemplateRegistry;
}

class ConfirmItemUseScreenConfig : public TypedScreenConfig<bool> {
public:
    const ItemConfig* item = nullptr;
    std::int32_t count = 0;
};

// Whether to use one of the owned boost items: activate answers true.
class ConfirmItemUseScreen : public ShopDialog<ConfirmItemUseScreenConfig> {
public:
    static constexpr const char* TemplateName = "ConfirmItemUseScreen";

    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> activateButton;
    engine::ComponentHandle<engine::Image> image;
    engine::ComponentHandle<LocalizableText> titleLabel;
    engine::ComponentHandle<LocalizableText> durationLabel;
    engine::ComponentHandle<LocalizableText> countLabel;
    engine::ComponentHandle<LocalizableText> descriptionLabel;

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void OnBack() override { Answer(false); }

private:
    void Answer(bool use);
};

class ConfirmInstantCreditsUseScreenConfig : public TypedScreenConfig<bool> {
public:
    double amount = 0;
    ItemTypes item = ItemTypes::Unknown;
};

// Whether to use an instant-credits item now. The use button records the use and pays the
// credits itself, with particles to the credits counter, and answers true; when the record is
// refused (the item is no longer owned) it pays nothing and answers false.
class ConfirmInstantCreditsUseScreen : public ShopDialog<ConfirmInstantCreditsUseScreenConfig> {
public:
    static constexpr const char* TemplateName = "ConfirmInstantCreditsUseScreen";
    static constexpr int ParticleCount = 20;

    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> useButton;
    engine::ComponentHandle<engine::Image> image;
    engine::ComponentHandle<LocalizableText> amountLabel;
    Poolable* particle = nullptr;
    std::string particleTargetId;

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void OnBack() override { Answer(false); }

private:
    void Use();
    void Answer(bool used);
};

class ConfirmItemPurchaseScreenConfig : public TypedScreenConfig<bool> {
public:
    const ItemConfig* item = nullptr;
    std::int32_t cost = 0;
};

// Whether to buy an item for its price: confirm answers true.
class ConfirmItemPurchaseScreen : public ShopDialog<ConfirmItemPurchaseScreenConfig> {
public:
    static constexpr const char* TemplateName = "ConfirmItemPurchaseScreen";

    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> confirmButton;
    engine::ComponentHandle<engine::Image> image;
    engine::ComponentHandle<LocalizableText> titleLabel;
    engine::ComponentHandle<LocalizableText> durationLabel;
    engine::ComponentHandle<LocalizableText> descriptionLabel;
    engine::ComponentHandle<LocalizableText> costLabel;

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void OnBack() override { Answer(false); }

private:
    void Answer(bool buy);
};

class ConfirmInstantItemUseScreenConfig : public TypedScreenConfig<bool> {
public:
    const ItemConfig* item = nullptr;
    double amount = 0;
};

// Whether to use a just-bought item now: use answers true; keep flies one item icon to the
// inventory button and answers false.
class ConfirmInstantItemUseScreen : public ShopDialog<ConfirmInstantItemUseScreenConfig> {
public:
    static constexpr const char* TemplateName = "ConfirmInstantItemUseScreen";

    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> useButton;
    engine::ComponentHandle<StatefulButton> keepButton;
    engine::ComponentHandle<engine::Image> image;
    engine::ComponentHandle<LocalizableText> titleLabel;
    engine::ComponentHandle<LocalizableText> durationLabel;
    engine::ComponentHandle<LocalizableText> descriptionLabel;
    engine::ComponentHandle<LocalizableText> amountLabel;
    std::string particleTargetId;

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void OnBack() override { Answer(false); }

private:
    void Keep();
    void Answer(bool use);
};

class ConfirmInstantCreditsScreenConfig : public TypedScreenConfig<bool> {
public:
    std::int32_t bgIdx = 0;
    double credits = 0;
    std::int32_t cost = 0;
};

// Whether to buy an amount of credits: confirm flies credits to the counter and answers true.
class ConfirmInstantCreditsScreen : public ShopDialog<ConfirmInstantCreditsScreenConfig> {
public:
    static constexpr const char* TemplateName = "ConfirmInstantCreditsScreen";
    static constexpr int ParticleCount = 20;

    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> confirmButton;
    engine::ComponentHandle<LocalizableText> creditsLabel;
    engine::ComponentHandle<LocalizableText> costLabel;
    std::vector<engine::ObjectHandle> bgs;
    Poolable* particle = nullptr;
    std::string particleTargetId;

    // Clamps the config's index into the backgrounds (written back), shows exactly that one and
    // answers where the particles start.
    engine::Vec2 SelectBackground();

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void OnBack() override { Answer(false); }

private:
    void Answer(bool buy);

    engine::Vec2 particleSpawnPosition;
};

class ConfirmEnergyPurchaseScreenConfig : public TypedScreenConfig<bool> {
public:
    std::int32_t energy = 0;
    std::int32_t cost = 0;
};

// Whether to buy energy: confirm flies one icon per unit to the energy counter, answers true.
class ConfirmEnergyPurchaseScreen : public ShopDialog<ConfirmEnergyPurchaseScreenConfig> {
public:
    static constexpr const char* TemplateName = "ConfirmEnergyPurchaseScreen";

    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> confirmButton;
    engine::ComponentHandle<LocalizableText> energyLabel;
    engine::ComponentHandle<LocalizableText> costLabel;
    Poolable* particle = nullptr;
    std::string particleTargetId;

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void OnBack() override { Answer(false); }

private:
    void Answer(bool buy);
};

class ConfirmPremiumCurrencyScreenConfig : public ScreenConfig {
public:
    std::int32_t amount = 0;
    const PremiumPurchaseConfig* purchaseConfig = nullptr;
};

// The SpaceCash a pack brought: its button, the back key and a tap beside it all fly the
// SpaceCash to its counter and answer.
class ConfirmPremiumCurrencyScreen : public ShopDialog<ConfirmPremiumCurrencyScreenConfig> {
public:
    static constexpr const char* TemplateName = "ConfirmPremiumCurrencyScreen";
    static constexpr int ParticleCount = 20;

    struct SceneObjectWithPid {
        const PremiumPurchaseConfig* purchasseConfig = nullptr;
        engine::ObjectHandle UI;
    };

    engine::ComponentHandle<SimpleButton> clickCacther;
    engine::ComponentHandle<StatefulButton> button;
    engine::ComponentHandle<LocalizableText> amount;
    std::vector<SceneObjectWithPid> images;
    Poolable* particle = nullptr;
    std::string particleTargetId;

    // Logs each picture without an object or without a product; true when nothing was logged.
    bool DoSanityCheck(ISanityCheckLogger& logger) const;

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void OnBack() override { Answer(); }

private:
    void Answer();

    engine::Vec2 particleSpawnPosition;
};

// Not enough of a currency: the number missing, and more answers true (the way to get it).
class NotEnoughCurrencyScreenConfig : public TypedScreenConfig<bool> {
public:
    std::int32_t amount = 0;
};

class NotEnoughCurrencyScreen : public ShopDialog<NotEnoughCurrencyScreenConfig> {
public:
    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> moreButton;
    engine::ComponentHandle<LocalizableText> amountLabel;

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void OnBack() override { Answer(false); }

private:
    void Answer(bool more);
};

class NotEnoughPremiumCurrencyScreen : public NotEnoughCurrencyScreen {
public:
    static constexpr const char* TemplateName = "NotEnoughPremiumCurrencyScreen";
};

class NotEnoughMicrochipCurrencyScreen : public NotEnoughCurrencyScreen {
public:
    static constexpr const char* TemplateName = "NotEnoughMicrochipCurrencyScreen";
};

namespace ShopDialogs {

inline constexpr const char* CreditsParticleName = "HudParticle_Credits";
inline constexpr const char* SpaceCashParticleName = "HudParticle_SpaceCash";
inline constexpr const char* EnergyParticleName = "HudParticle_Energy";

// Registers every dialog of the shop and the inventory, and the particles they launch.
void Register(engine::TemplateRegistry& templates);

}  // namespace ShopDialogs
