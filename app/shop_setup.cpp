/*
 * Keeps the run's store and product catalogue in one process-wide state and connects them to the
 * shop objects in the world. InstallStore has to come before BuildShopContexts, because the shop
 * takes the store pointer at the moment it is made.
 */
#include "shop_setup.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset_folder.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/system/engine_log.h"
#include "shop/premium_purchase_catalogue.h"
#include "shop/premium_shop_context.h"
#include "shop/premium_shop_screens.h"
#include "shop/purchase_fallback_context.h"

namespace {

// Members are destroyed in reverse order, so the store goes before the files it was built with.
struct InstalledStoreState {
    platform::StoreLedgerFiles files;
    std::unique_ptr<platform::LocalStore> store;
    std::optional<PremiumPurchaseCatalogue> catalogue;
};

InstalledStoreState& State() {
    static InstalledStoreState state;
    return state;
}

std::filesystem::path AssetsPath(const char* file) {
    const std::optional<std::filesystem::path> folder = engine::FindAssetsFolder();
    // Without an assets folder the path is relative to the working directory.
    return folder ? *folder / file : std::filesystem::path(file);
}

}  // namespace

std::filesystem::path DefaultStoreFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // An empty variable is treated like an unset one.
    if (state != nullptr && *state != '\0') return std::filesystem::path(state) / "SpaceTowers" / "store";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "state" / "SpaceTowers" / "store";
}

void InstallStore(const std::filesystem::path& folder, std::vector<platform::StoreOutcome> outcomes) {
    InstalledStoreState& state = State();
    // A second call would destroy the earlier store, leaving pointers from InstalledStore or in
    // the shop dangling.
    state.store = std::make_unique<platform::LocalStore>(AssetsPath("platform/StoreCatalogue.json"), folder, state.files);
    state.store->QueueOutcomes(std::move(outcomes));
}

platform::LocalStore* InstalledStore() { return State().store.get(); }

void BuildShopContexts(engine::World& world) {
    // Runs on each call and ahead of the screen lookups below, which find the screens by template
    // name.
    RegisterPremiumShopScreens(world.GetEngine().Templates());
    InstalledStoreState& state = State();
    if (!PremiumShopContext::Instance()) {
        // A loaded catalogue is kept for later calls; a failed load is tried again the next time a
        // shop has to be made.
        if (!state.catalogue) {
            std::string error;
            const std::optional<std::filesystem::path> assets = engine::FindAssetsFolder();
            if (assets) state.catalogue = PremiumPurchaseCatalogue::Load(*assets, error);
            if (!state.catalogue) engine::WriteLog(engine::LogChannel::Error, "Premium products not loaded: " + error);
        }
        auto* shop = world.CreateObject("PremiumShop")->AddComponent<PremiumShopContext>();
        if (state.catalogue) {
            shop->nonComsumables = state.catalogue->NonConsumables();
            shop->consumables = state.catalogue->Consumables();
            shop->subscriptions = state.catalogue->Subscriptions();
        }
        engine::TemplateRegistry& templates = world.GetEngine().Templates();
        auto screen = [&templates](const char* name) -> IScreen* {
            engine::Object* asset = templates.Asset(name);
            // Null when the template or its IScreen is missing; the shop's field is then null too.
            return asset ? asset->GetComponent<IScreen>() : nullptr;
        };
        shop->blockScreen = screen(PremiumShopBlockScreen::TemplateName);
        shop->errorScreen = screen(PremiumShopErrorScreen::TemplateName);
        shop->syncScreen = screen(PremiumShopSyncScreen::TemplateName);
        // The shop only borrows the store, which the state keeps owning; null when none was
        // installed.
        shop->store = state.store.get();
    }
    if (!PurchaseFallbackContext::Instance()) world.CreateObject("PurchaseFallback")->AddComponent<PurchaseFallbackContext>();
}
