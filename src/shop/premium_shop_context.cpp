/*
 * Carries a real-money purchase from the store request to a recorded grant, and finishes it in the
 * store once the backend holds it. HandlePurchaseFlow pushes the screens and calls
 * InitiatePurchase, which files a callback under the generic product id; the store's answer comes
 * back through the handlers set in OnStart and finds that callback. A purchase nobody waits for
 * goes to pendingPurchases and is announced by UnhandledPurchase. One instance survives scene
 * loads, and its OnUpdate drives the store.
 */
#include "shop/premium_shop_context.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

#include "backend/kestrel_v2_user_service.h"
#include "engine/core/engine.h"
#include "engine/core/object_handle.h"
#include "engine/core/world.h"
#include "foundation/time_util.h"
#include "game/economy/time_manager.h"
#include "shop/premium_shop_screens.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/premium_purchase_records.h"
#include "ui/framework/abstract_screen_controller.h"

PremiumShopContext* PremiumShopContext::instance = nullptr;
::Logger PremiumShopContext::logger("PremiumShopContext");

namespace {

// Message keys for the two failures that come after the store reported success; other failures
// keep the error screen's own key.
constexpr const char* NotRecordedKey = "purchase.error.not_recorded";
constexpr const char* NoProductKey = "purchase.error.no_product";

}  // namespace

std::string PremiumShopContext::DeveloperPayload::ToJson() const {
    // The ordered type keeps the insertion order, userId before stage; the default json type would
    // sort the keys and put stage first.
    nlohmann::ordered_json payload;
    payload["userId"] = userId;
    payload["stage"] = stage;
    return payload.dump();
}

void PremiumShopContext::OnCreate() {
    // A second context, for example from a scene loaded again, removes its own object and leaves
    // the first in charge. OnStart and OnDestroy repeat the comparison, so the extra one neither
    // takes over the store handlers nor clears them when it goes.
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetEngine().GetWorld().KeepAcrossSceneLoads(&GetObject());
    IPremiumShopContext::SetInstance(this);
}

void PremiumShopContext::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // Cleared only while it still points here, so a context someone else has set stays in place.
    if (IPremiumShopContext::Instance() == this) IPremiumShopContext::SetInstance(nullptr);
    // The handlers capture this, so they must be taken off the store before the object is gone.
    if (store != nullptr) store->SetHandlers(nullptr, nullptr);
}

void PremiumShopContext::OnStart() {
    if (instance != this) return;
    // Without a store the controller stays null, and later requests are refused with
    // "PurchasingUnavailable".
    if (store == nullptr) {
        OnInitializeFailed("NoStore");
        return;
    }
    // The listener is in place before the store starts, so purchases it still holds open come
    // to us from its first Update.
    store->SetHandlers([this](const platform::StorePurchase& purchase, bool answersRequest) { onStorePurchase(purchase, answersRequest); },
                       [this](std::string_view product, std::string_view reason) { onStoreFailure(product, reason); });
    std::string error;
    // A store that is already running is adopted as it is; Initialize is called only on one that
    // is not. The controller is set on success alone, and from then on OnUpdate drives the store.
    if (store->Initialized() || store->Initialize(error)) {
        OnInitialized(*store);
    } else {
        OnInitializeFailed(error);
    }
}

void PremiumShopContext::OnUpdate(double) {
    if (controller != nullptr) controller->Update(TimeUtil::ToUnixtime(TimeManager::UtcNow()));
    // Waits are processed only once something has asked for WaitUtil and the database manager is
    // ready.
    if (waitUtil != nullptr && Manager().IsReady()) waitUtil->ProcessUpdates();
}

TransactionDBManager& PremiumShopContext::Manager() const {
    // A manager set on this context takes precedence over the global one.
    return manager != nullptr ? *manager : TransactionDBManager::Instance();
}

TransactionWaitUtil& PremiumShopContext::WaitUtil() {
    // Built on first use with the manager in force at that moment, then reused; a manager set
    // afterwards does not reach it.
    if (waitUtil == nullptr) waitUtil = std::make_unique<TransactionWaitUtil>(Manager());
    return *waitUtil;
}

void PremiumShopContext::OnInitialized(platform::IStore& storeController) {
    controller = &storeController;
    logger.Info("Premium Shop Initialized");
}

void PremiumShopContext::OnInitializeFailed(std::string_view reason) {
    logger.Error("Premium Shop Initialization failed: " + std::string(reason));
}

const platform::StoreProduct* PremiumShopContext::GetProduct(const PremiumPurchaseConfig& config) const {
    if (controller == nullptr) return nullptr;
    for (const platform::StoreProduct& product : controller->Products()) {
        // The store's product id is compared with the Android id, the same id InitiatePurchase
        // sends to the store.
        if (product.storeProductId == config.androidProductId) return &product;
    }
    return nullptr;
}

const PremiumPurchaseConfig* PremiumShopContext::GetConfigById(std::string_view id) const {
    // Any of the three ids matches, so callers may pass either the generic id or a store's id. The
    // lists are searched in this order and the first match is returned.
    for (const auto* list : {&nonComsumables, &consumables, &subscriptions}) {
        for (const PremiumPurchaseConfig* config : *list) {
            if (config == nullptr) continue;
            if (config->productId == id || config->androidProductId == id || config->iosPproductId == id) return config;
        }
    }
    return nullptr;
}

void PremiumShopContext::InitiatePurchase(const PremiumPurchaseConfig& config, PremiumShopCallback callback) {
    // One open request per product: a second caller is refused at once and the first keeps its
    // place in the map.
    if (callbacks.contains(config.productId)) {
        if (callback) callback(false, ExistingPurchasePending, std::nullopt);
        return;
    }
    if (controller == nullptr) {
        if (callback) callback(false, "PurchasingUnavailable", std::nullopt);
        return;
    }
    // Filed before the store is called, so an answer that arrived during Purchase itself would
    // still find its callback. The key is the generic product id, while the store gets the Android
    // id.
    callbacks.emplace(config.productId, std::move(callback));
    const DeveloperPayload payload{KestrelV2UserService::Instance().UserId()};
    controller->Purchase(config.androidProductId, payload.ToJson());
}

PremiumShopContext::PremiumShopPurchaseData PremiumShopContext::PurchaseDataOf(const platform::StorePurchase& purchase) const {
    PremiumShopPurchaseData data;
    const PremiumPurchaseConfig* config = GetConfigById(purchase.storeProductId);
    // Translates the store's id back to the generic one that the callbacks are filed under. A
    // product the shop does not know keeps the store's id.
    data.eventArgs.productId = config != nullptr ? config->productId : purchase.storeProductId;
    data.eventArgs.storeProductId = purchase.storeProductId;
    // The purchase's own id comes first; if it is empty, the first entry's id stands in. An empty
    // id with entries T1 and T2 gives T1, and with no entries it stays empty.
    data.eventArgs.transactionId = !purchase.transactionId.empty() || purchase.entries.empty()
                                       ? purchase.transactionId
                                       : purchase.entries.front().transactionId;
    if (controller != nullptr) {
        for (const platform::StoreProduct& product : controller->Products()) {
            if (product.storeProductId != purchase.storeProductId) continue;
            data.eventArgs.localizedPriceString = product.localizedPrice;
            data.eventArgs.localizedPrice = std::strtod(product.localizedPrice.c_str(), nullptr);
            data.eventArgs.isoCurrencyCode = product.isoCurrencyCode;
        }
    }
    // All entries go along, since one purchase can hold several products and BuildPurchaseRecord
    // grants from them one by one.
    data.receipts = purchase.entries;
    return data;
}

void PremiumShopContext::onStorePurchase(const platform::StorePurchase& purchase, bool) {
    ProcessPurchase(PurchaseDataOf(purchase));
}

void PremiumShopContext::onStoreFailure(std::string_view storeProductId, std::string_view reason) {
    // Failures arrive with the store's id and need the same translation, or the waiting callback
    // would not be found.
    const PremiumPurchaseConfig* config = GetConfigById(storeProductId);
    OnPurchaseFailed(config != nullptr ? std::string_view(config->productId) : storeProductId, reason);
}

PremiumShopContext::ProcessingResult PremiumShopContext::ProcessPurchase(const PremiumShopPurchaseData& purchase) {
    logger.Info("Successfull Purchase: " + purchase.eventArgs.productId);
    if (const auto waiting = callbacks.find(purchase.eventArgs.productId); waiting != callbacks.end()) {
        // Out of the map first: the callback may start the next request for the same product.
        PremiumShopCallback callback = std::move(waiting->second);
        callbacks.erase(waiting);
        if (callback) callback(true, std::string(), purchase);
    } else {
        // Queued before the event is raised, so a listener that calls GetPendingPurchases from
        // within it already gets this purchase.
        pendingPurchases.push_back(purchase);
        UnhandledPurchase.Invoke();
    }
    // Pending in both cases: the store's transaction stays open until CompletePurchase finishes
    // it, so a crash before the grant is stored does not lose the purchase.
    return ProcessingResult::Pending;
}

void PremiumShopContext::OnPurchaseFailed(std::string_view productId, std::string_view reason) {
    logger.Error("Premium Purchase failed: " + std::string(reason) + " " + std::string(productId));
    const auto waiting = callbacks.find(productId);
    // A failure nobody waits for is logged and goes no further; there is nothing to grant.
    if (waiting == callbacks.end()) return;
    PremiumShopCallback callback = std::move(waiting->second);
    // Erased before the call, as in ProcessPurchase, so the callback can start a new request for
    // this product without being refused as a duplicate.
    callbacks.erase(waiting);
    if (callback) callback(false, std::string(reason), std::nullopt);
}

std::vector<PremiumShopContext::PremiumShopPurchaseData> PremiumShopContext::GetPendingPurchases() {
    // Hands over the whole queue and leaves it empty, so a purchase is given to one caller;
    // whoever takes it has to see it through.
    return std::exchange(pendingPurchases, {});
}

void PremiumShopContext::RestorePurchases(std::function<void(bool)> callback) {
    if (callback) callback(true);
}

void PremiumShopContext::CompletePurchase(const PurchaseEventArgs& purchase) {
    logger.Info("Completing Purchase: " + purchase.productId);
    if (controller == nullptr) return;
    // Exactly this store transaction: another open one of the same product was not granted yet.
    if (!controller->Finish(purchase.transactionId)) {
        logger.Warn("The store did not confirm " + purchase.transactionId + "; it stays open and comes back at the next start");
    }
}

bool PremiumShopContext::BackendHoldsPurchase(TransactionDBManager& manager, std::uint64_t transactionId,
                                              const std::vector<std::string>& grantedIds) {
    // Two tests are needed. With record 12 and acknowledgements up to 11 the answer is no; from 12
    // on, the acknowledged copy must also contain every granted id, because the number alone does
    // not prove that this grant is in it. An empty id list would pass the second test, which is
    // why BuildPurchaseRecord returns null instead of a record without grants.
    if (manager.LatestAckTransaction() < transactionId) return false;
    const TransactionDB* acknowledged = manager.AckDB();
    if (acknowledged == nullptr) return false;
    const InventoryPremiumPurchases& purchases = acknowledged->Inventory().premiumPurchases;
    return std::all_of(grantedIds.begin(), grantedIds.end(),
                       [&](const std::string& id) { return purchases.ContainsTransactionId(NullableString(id)); });
}

std::unique_ptr<PremiumPurchaseTransaction_v6> PremiumShopContext::BuildPurchaseRecord(const PremiumShopPurchaseData& purchase,
                                                                                     std::vector<std::string>& grantedIds) const {
    // grantedIds is an output: it is emptied first and ends up with the store transaction ids that
    // went into the record, which BackendHoldsPurchase later looks for.
    grantedIds.clear();
    auto record = std::make_unique<PremiumPurchaseTransaction_v6>(StoreId, TimeManager::UtcNow());
    record->SetPrice(NullableString(purchase.eventArgs.productId), static_cast<float>(purchase.eventArgs.localizedPrice),
                     NullableString(purchase.eventArgs.isoCurrencyCode));
    for (const platform::StorePurchaseEntry& entry : purchase.receipts) {
        const PremiumPurchaseConfig* config = GetConfigById(entry.storeProductId);
        // An entry for an unknown product is left out, while the others in the same purchase are
        // still granted.
        if (config == nullptr) continue;
        switch (config->purchaseType) {
        case PremiumPurchaseType::NonConsumable:
        case PremiumPurchaseType::Consumable:
            // The amount granted comes from the shop's config, not from the store's entry.
            record->AddPurchase(NullableString(entry.transactionId), NullableString(config->productId),
                                NullableString(entry.storeProductId), config->purchaseType == PremiumPurchaseType::NonConsumable,
                                config->spaceCash);
            break;
        case PremiumPurchaseType::Subscription:
            // Without the store's period the record would grant a subscription that ended in 1970.
            if (!entry.hasPeriod) continue;
            record->AddSubscription(NullableString(entry.transactionId), NullableString(config->productId),
                                    NullableString(entry.storeProductId), FromJsonSeconds(static_cast<std::int32_t>(entry.start)),
                                    FromJsonSeconds(static_cast<std::int32_t>(entry.expiry)), entry.autoRenew);
            break;
        }
        // Reached only by entries that were added: break leaves just the switch, while the
        // continue for a subscription without a period goes on to the next entry and skips this
        // line.
        grantedIds.push_back(entry.transactionId);
    }
    if (grantedIds.empty()) return nullptr;
    return record;
}

void PremiumShopContext::HandlePurchaseFlow(AbstractScreenController& screenController, const PremiumPurchaseConfig& config,
                                            std::function<void(bool)> callback) {
    // The purchase can outlast the scene, so the callbacks keep a handle and ask it again each
    // time instead of holding the reference.
    const engine::ComponentHandle<AbstractScreenController> screens(&screenController);
    // Pushed before the request, because InitiatePurchase may refuse at once, and the error screen
    // then has to lie on top of this one.
    screenController.PushScreen(blockScreen);

    // Shows the error screen over the block screen; closing it pops both and answers false.
    auto showError = [this, screens, callback](const std::string& reason, const char* messageKey) {
        AbstractScreenController* controllerNow = screens.Get();
        if (controllerNow == nullptr) return;
        auto errorConfig = std::make_shared<PremiumShopErrorScreen::Config>();
        errorConfig->errorText = reason;
        if (messageKey != nullptr) errorConfig->messageKey = messageKey;
        errorConfig->ClosedCallback = [this, screens, callback] {
            if (AbstractScreenController* current = screens.Get()) {
                // Popped from the top down, the reverse of the order in which they were pushed.
                current->PopScreen(errorScreen);
                current->PopScreen(blockScreen);
            }
            if (callback) callback(false);
        };
        controllerNow->PushScreen(errorScreen, errorConfig);
    };

    InitiatePurchase(config, [this, screens, callback, showError](bool success, const std::string& reason,
                                                                   const std::optional<PremiumShopPurchaseData>& data) {
        if (screens.Get() == nullptr) {
            // The screens of this flow went with their scene: the grant goes the fallback's way.
            if (success && data) {
                pendingPurchases.push_back(*data);
                UnhandledPurchase.Invoke();
            }
            // The caller's callback is not called on this path, whether the purchase succeeded or
            // failed.
            return;
        }
        if (!success || !data) {
            showError(reason, nullptr);
            return;
        }
        logger.Info("Apply Transaction");
        std::vector<std::string> grantedIds;
        std::unique_ptr<PremiumPurchaseTransaction_v6> record = BuildPurchaseRecord(*data, grantedIds);
        if (record == nullptr) {
            // Finishing it would take the money for nothing; it stays open in the store.
            logger.Error("Purchase " + data->eventArgs.transactionId + " names no product of the shop; it stays open");
            showError(data->eventArgs.productId, NoProductKey);
            return;
        }
        TransactionDBManager& db = Manager();
        if (!db.ApplyTransaction(*record)) {
            logger.Error("Purchase " + data->eventArgs.transactionId + " was not recorded; it stays open for the next start");
            showError(data->eventArgs.productId, NotRecordedKey);
            return;
        }
        auto syncConfig = std::make_shared<PremiumShopSyncScreen::Config>();
        // Read directly after ApplyTransaction, while the newest live transaction is the record
        // just applied; any later transaction would change the answer.
        syncConfig->transactionId = db.LatestLiveTransaction();
        const std::uint64_t recordId = syncConfig->transactionId;
        // The purchase is copied because data is a reference that need not outlive this callback,
        // while the sync screen closes later.
        syncConfig->ClosedCallback = [this, screens, callback, purchase = *data, recordId, grantedIds] {
            // Asked when the sync screen closes, not when it opens, since the acknowledgement may
            // arrive in between. The store's transaction is finished only on this proof.
            if (BackendHoldsPurchase(Manager(), recordId, grantedIds)) {
                CompletePurchase(purchase.eventArgs);
            } else {
                // The acknowledgement passed the id without this grant (a restore gave the server's
                // numbering): grant it again through the fallback, which confirms it once the
                // backend holds it.
                logger.Warn("Purchase " + purchase.eventArgs.transactionId + " is not in the acknowledged copy; granting it again");
                pendingPurchases.push_back(purchase);
                UnhandledPurchase.Invoke();
            }
            if (AbstractScreenController* current = screens.Get()) {
                current->PopScreen(syncScreen);
                current->PopScreen(blockScreen);
            }
            // True on both branches: the record was applied to the live state before the sync
            // screen opened, so the player already has the goods even if the backend's
            // confirmation is still to come.
            if (callback) callback(true);
        };
        screens.Get()->PushScreen(syncScreen, syncConfig);
    });
}
