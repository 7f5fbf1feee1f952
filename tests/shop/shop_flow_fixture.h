#pragma once
// The premium shop on the game's real database and journal in a scratch folder (behind a
// fault-injecting file layer), the store stand-in over the game's store catalogue in a second
// folder (behind a ledger file layer that can fail a write), the game's product catalogue, the
// flow's real screen templates on a menu layer, and the purchase fallback, on a manual clock.
// The backend is played by the test: Acknowledge moves ACK as the backend's acknowledgement does.
//
//   ShopFlowFixture f;
//   f.Start({platform::StoreOutcome::Success});
//   f.Buy("spacecash_pack_s");
//   f.Acknowledge();
//   f.Step(2);

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_folder.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/world.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/fault_injecting_file_system.h"
#include "engine/render/display_settings.h"
#include "engine/ui/canvas.h"
#include "platform/store/local_store.h"
#include "shop/premium_purchase_catalogue.h"
#include "shop/premium_shop_context.h"
#include "shop/premium_shop_screens.h"
#include "shop/purchase_fallback_context.h"
#include "statedb/transaction_db_manager.h"
#include "support/scratch_folder.h"
#include "support/scratch_game_globals.h"
#include "transactions/records/premium_purchase_records.h"
#include "ui/framework/screen_controller.h"

// Fails the ledger writes from the chosen one on (counting from 0), and calls the hooks around
// each write with the new text.
class ScriptedLedgerFiles : public platform::StoreLedgerFiles {
public:
    bool Replace(const std::filesystem::path& file, const std::string& text) override {
        if (beforeWrite) beforeWrite(file, text);
        if (failFrom >= 0 && writes >= failFrom) {
            ++writes;
            return false;
        }
        ++writes;
        const bool written = StoreLedgerFiles::Replace(file, text);
        if (afterWrite) afterWrite(text);
        return written;
    }
    int failFrom = -1;
    int writes = 0;
    std::function<void(const std::filesystem::path&, const std::string&)> beforeWrite;
    std::function<void(const std::string&)> afterWrite;
};

class ShopFlowFixture {
public:
    static constexpr engine::DateTime StartTime = engine::DateTime::Utc(639000000000000000);

    // The folders stay when `folders` is given, so a second fixture restarts on them.
    explicit ShopFlowFixture(std::filesystem::path dataFolder = {}, std::filesystem::path storeFolder = {})
        : data(dataFolder.empty() ? ownData.Path() : dataFolder),
          storeDir(storeFolder.empty() ? ownStore.Path() / "store" : storeFolder),
          faults(std::make_shared<engine::FaultInjectingFileSystem>(std::make_shared<engine::DiskFileSystem>(data))),
          clock(std::make_shared<engine::ManualClock>(StartTime)) {
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        InstallScratchGameGlobals(faults, data, secrets.Path(), clock);
        std::string error;
        catalogue = PremiumPurchaseCatalogue::Load(*engine::FindAssetsFolder(), error);
    }
    ~ShopFlowFixture() {
        engine.GetWorld().DestroyEverything();
        stepper.Step();
        ClearScratchGameGlobals();
    }
    ShopFlowFixture(const ShopFlowFixture&) = delete;
    ShopFlowFixture& operator=(const ShopFlowFixture&) = delete;

    TransactionDBManager& Db() { return TransactionDBManager::Instance(); }

    // Brings the database up (seeding it with one record unless `seed` is false, so that the
    // fallback has a game to grant into), starts the store and builds the shop.
    void Start(std::vector<platform::StoreOutcome> outcomes = {}, bool seed = true) {
        engine::RoutineHandle start = stepper.Start(Db().Initialize());
        stepper.StepUntil([&] { return !start.IsRunning(); }, 1000);
        if (seed && Db().LatestLiveTransaction() == 0) {
            PremiumPurchaseTransaction_v6 empty(2, clock->UtcNow());
            Db().ApplyTransaction(empty);
        }
        store = std::make_unique<platform::LocalStore>(*engine::FindAssetsFolder() / "platform" / "StoreCatalogue.json", storeDir,
                                                       ledgerFiles);
        store->QueueOutcomes(std::move(outcomes));
        engine::World& world = engine.GetWorld();
        RegisterPremiumShopScreens(engine.Templates());
        engine::Object* layer = world.CreateObject("MenuLayer");
        layer->AddComponent<engine::Canvas>();
        menu = layer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
        shop = world.CreateObject("PremiumShop")->AddComponent<PremiumShopContext>();
        shop->nonComsumables = catalogue->NonConsumables();
        shop->consumables = catalogue->Consumables();
        shop->subscriptions = catalogue->Subscriptions();
        shop->blockScreen = Template(PremiumShopBlockScreen::TemplateName);
        shop->errorScreen = Template(PremiumShopErrorScreen::TemplateName);
        shop->syncScreen = Template(PremiumShopSyncScreen::TemplateName);
        shop->store = store.get();
        fallback = world.CreateObject("PurchaseFallback")->AddComponent<PurchaseFallbackContext>();
        Step(2);
    }

    IScreen* Template(const char* name) { return engine.Templates().Asset(name)->GetComponent<IScreen>(); }
    const PremiumPurchaseConfig& Config(const std::string& productId) const { return *catalogue->GetConfigById(productId); }

    // Starts the flow for the product; its answer lands in `answers`.
    void Buy(const std::string& productId) {
        shop->HandlePurchaseFlow(*menu, Config(productId), [this](bool bought) { answers.push_back(bought); });
        Step(2);
    }

    // The backend acknowledges everything recorded so far.
    void Acknowledge() { Db().ApplyAckTransactions(Db().LatestLiveTransaction()); }

    void Step(int frames = 1) { stepper.Step(frames); }

    // The screens shown on the menu layer, bottom to top, by template name.
    std::vector<std::string> Screens() const {
        std::vector<std::string> names;
        for (const auto& child : menu->GetObject().Children()) {
            const IScreen* screen = child->GetComponent<IScreen>();
            if (screen != nullptr && !screen->IsDisposed()) names.push_back(screen->GetScreenId());
        }
        return names;
    }
    template <class Screen>
    Screen* Top() const {
        const auto& children = menu->GetObject().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (Screen* screen = (*it)->GetComponent<Screen>(); screen != nullptr && !screen->IsDisposed()) return screen;
        }
        return nullptr;
    }

    // "tid state" for each ledger entry, as the file holds it.
    std::vector<std::string> Ledger() const {
        std::ifstream in(storeDir / "ledger.json");
        if (!in) return {};
        std::vector<std::string> states;
        const nlohmann::json ledger = nlohmann::json::parse(in);
        for (const auto& entry : ledger["transactions"]) {
            states.push_back(entry["storeProductId"].get<std::string>() + " " + entry["state"].get<std::string>());
        }
        return states;
    }

    std::int32_t LiveSpaceCash() { return Db().Inventory().currencies.SpaceCash(); }
    std::int32_t AckSpaceCash() { return Db().AckDB()->Inventory().currencies.SpaceCash(); }

    ScratchFolder ownData;
    ScratchFolder ownStore;
    ScratchFolder secrets;
    std::filesystem::path data;
    std::filesystem::path storeDir;
    std::shared_ptr<engine::FaultInjectingFileSystem> faults;
    std::shared_ptr<engine::ManualClock> clock;
    ScriptedLedgerFiles ledgerFiles;
    std::optional<PremiumPurchaseCatalogue> catalogue;
    std::unique_ptr<platform::LocalStore> store;
    engine::Engine engine;
    engine::FrameStepper stepper{engine};
    ScreenController* menu = nullptr;
    PremiumShopContext* shop = nullptr;
    PurchaseFallbackContext* fallback = nullptr;
    std::vector<bool> answers;
};
