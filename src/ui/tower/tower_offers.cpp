/*
 * Sets up the scene's offers: registers the templates of the icon buttons and the offer screens,
 * then creates one Offers object that holds the bonus-ad, no-ads and flying-chest contexts.
 * Registration has to come first, because Screen looks the screens up by name. The hub's balancing
 * must be loaded by then, since two of the contexts copy its pointer. ChestLayer finds its place
 * in the canvas by looking for the HUD, so the HUD must already be built.
 */
#include "ui/tower/tower_offers.h"

#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/ui/rect_transform.h"
#include "foundation/logger.h"
#include "game/offers/bonus_ads_context.h"
#include "game/offers/flying_chest_context.h"
#include "game/offers/no_ads_context.h"
#include "game/tower/tower_context.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/flying_chest_screens.h"
#include "ui/tower/tower_interface_ids.h"
#include "ui/tower/tower_templates.h"
#include "ui/tower/watch_bonus_ad_screen.h"

namespace {

// At 64 the buttons start at 0, 72, 144 and 540 - 32 - 64 = 444; the third ends at 208, short of
// the fourth.
constexpr float IconSize = 64;

struct OfferButton {
    const char* templateName;
    const char* key;
    const char* interfaceId;
    float x;  // its place in the offer row
};

// Each button keeps its own place in the row, so any two of them shown side by side never overlap.
constexpr OfferButton OfferButtons[] = {
    {"BonusAdButton_Speed", "bonus.button.speed", TowerInterfaceIds::HudBonusSpeed, 0},
    {"BonusAdButton_Credits", "bonus.button.credits", TowerInterfaceIds::HudBonusCredits, IconSize + 8},
    {"BonusAdButton_VipShip", "bonus.button.vipship", TowerInterfaceIds::HudBonusVipShip, 2 * (IconSize + 8)},
    {TowerOffers::NoAdsButtonTemplate, "bonus.button.no_ads", TowerInterfaceIds::HudNoAds, 540 - 2 * 16 - IconSize},
};

void RegisterOfferButtons(engine::TemplateRegistry& templates) {
    for (const OfferButton& offer : OfferButtons) {
        // A name already in the registry keeps its builder, so building the scene again registers
        // nothing twice.
        if (templates.Has(offer.templateName)) continue;
        // The builder refers to the table entry and can run after this loop has ended, so the
        // entry must outlive it; the table does, being a constant at namespace level.
        templates.Register(offer.templateName, [&offer](engine::Object& root) {
            UiKit kit(root.GetWorld());
            engine::RectTransform& rect = engine::RectTransform::Ensure(root);
            // Anchors and pivot at the same corner make the anchored position a plain offset in
            // the parent, which the icon row keeps when the button is moved into it.
            rect.SetAnchors({0, 0}, {0, 0});
            rect.SetPivot({0, 0});
            rect.SetAnchoredPosition({offer.x, 0});
            rect.SetSizeDelta({IconSize, IconSize});
            kit.Button("Button", &root, {0, 0, IconSize, IconSize}, kit.Theme().premiumButton, offer.key, offer.interfaceId);
        });
    }
}

// Gives an empty handle if the template is missing or has no IScreen component.
engine::ComponentHandle<IScreen> Screen(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return engine::ComponentHandle<IScreen>(asset != nullptr ? asset->GetComponent<IScreen>() : nullptr);
}

// The column the chest crosses: over the tower view, under the HUD and the screens.
engine::Object* ChestLayer(const UiKit& kit, engine::Object* canvas) {
    engine::Object* layer = kit.World().CreateObject("FlyingChestLayer", canvas);
    engine::RectTransform::Ensure(*layer).FillParent();
    const auto& children = canvas->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->Name() == "Hud" || children[i]->GetComponent<ScreenController>() != nullptr) {
            // Moving the layer reorders the list being walked, so the loop must end right after
            // it. The layer takes the HUD's index and pushes the HUD up by one; with neither a HUD
            // nor a screen layer it stays last.
            layer->SetSiblingIndex(static_cast<int>(i));
            break;
        }
    }
    return layer;
}

}  // namespace

namespace TowerOffers {

void Build(const UiKit& kit, engine::Object* canvas, TowerContext& hub) {
    engine::World& world = kit.World();
    engine::TemplateRegistry& templates = world.GetEngine().Templates();
    RegisterOfferButtons(templates);
    WatchBonusAdScreen::Register(templates);
    FlyingChestScreens::Register(templates);
    // A premium shop screen the hub already has is kept.
    if (hub.premiumShopScreen.Get() == nullptr) hub.premiumShopScreen = Screen(templates, PremiumShopScreenTemplate);

    engine::Object* offers = world.CreateObject("Offers");
    BonusAdsContext* bonusAds = offers->AddComponent<BonusAdsContext>();
    bonusAds->balancing = hub.globalBalancing;
    engine::AssetResult<BonusAdList> list = engine::Assets().Load<BonusAdList>("BonusAds");
    if (!list) Logger("TowerOffers").Error(list.error);
    bonusAds->bonusAdList_v2 = list.asset;

    NoAdsContext* noAds = offers->AddComponent<NoAdsContext>();
    noAds->noAdsButton = NoAdsButtonTemplate;
    noAds->balancing = hub.globalBalancing;

    FlyingChestContext* chest = offers->AddComponent<FlyingChestContext>();
    engine::Object* chestTemplate = templates.Asset(tower_templates::FlyingChest);
    // Without the chest's template the context gets a null prefab.
    chest->chestPrefab = chestTemplate != nullptr ? chestTemplate->GetComponent<Poolable>() : nullptr;
    chest->content = engine::ObjectHandle(ChestLayer(kit, canvas));
    chest->chestScreen = Screen(templates, FlyingChestScreens::CreditsOffer);
    chest->chestVipScreen = Screen(templates, FlyingChestScreens::CreditsVip);
    chest->chestNoAdsScreen = Screen(templates, FlyingChestScreens::CreditsNoAds);
    chest->watchedScreen = Screen(templates, FlyingChestScreens::CreditsWatched);
    chest->chestCashScreen = Screen(templates, FlyingChestScreens::CashOffer);
    chest->chestCashScreenNoAds = Screen(templates, FlyingChestScreens::CashNoAds);
    chest->watchedCashScreen = Screen(templates, FlyingChestScreens::CashWatched);
}

}  // namespace TowerOffers
