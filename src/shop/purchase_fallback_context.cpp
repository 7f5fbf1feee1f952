/*
 * Turns each pending purchase into a database record and confirms it with the store later.
 * OnUpdate first retries initialize until shop and database are usable, then checks the waiting
 * list in every frame. New purchases come in through the shop's UnhandledPurchase event, pass
 * through grant and join that list under their record's id. completeAcknowledged takes them off
 * again, either confirming them or sending them back through grant.
 */
#include "shop/purchase_fallback_context.h"

#include "engine/core/delegate.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/premium_purchase_records.h"

PurchaseFallbackContext* PurchaseFallbackContext::instance = nullptr;
::Logger PurchaseFallbackContext::logger("PurchaseFallbackContext");

void PurchaseFallbackContext::OnCreate() {
    if (instance != nullptr && instance != this) {
        // Destroying the object does not have to take effect at once, so OnUpdate and OnDestroy
        // also test for the instance and leave a duplicate idle.
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetEngine().GetWorld().KeepAcrossSceneLoads(&GetObject());
}

void PurchaseFallbackContext::OnDestroy() {
    // A duplicate must not clear the pointer or the subscription of the real instance.
    if (instance != this) return;
    instance = nullptr;
    if (PremiumShopContext* shop = PremiumShopContext::Instance()) {
        shop->UnhandledPurchase.Remove(engine::Action::Bind(this, &PurchaseFallbackContext::onUnhandledPurchase));
    }
}

TransactionDBManager& PurchaseFallbackContext::Manager() const {
    return manager != nullptr ? *manager : TransactionDBManager::Instance();
}

void PurchaseFallbackContext::OnUpdate(double) {
    if (instance != this) return;
    if (!initialized) {
        initialize();
        return;
    }
    completeAcknowledged();
}

void PurchaseFallbackContext::initialize() {
    PremiumShopContext* shop = PremiumShopContext::Instance();
    TransactionDBManager& db = Manager();
    // Without a game in the database there is nothing to grant into yet.
    if (shop == nullptr || !shop->IsInitialized() || !db.IsReady() || db.LatestLiveTransaction() == 0) return;
    initialized = true;
    // Purchases that arrived before the subscription raise no further event here, so they are
    // fetched once by hand.
    onUnhandledPurchase();
    shop->UnhandledPurchase.Add(engine::Action::Bind(this, &PurchaseFallbackContext::onUnhandledPurchase));
}

void PurchaseFallbackContext::onUnhandledPurchase() {
    PremiumShopContext* shop = PremiumShopContext::Instance();
    if (shop == nullptr) return;
    const std::vector<PremiumShopContext::PremiumShopPurchaseData> purchases = shop->GetPendingPurchases();
    if (purchases.empty()) return;
    logger.Info("Handling " + std::to_string(purchases.size()) + " pending purchases!");
    for (const PremiumShopContext::PremiumShopPurchaseData& purchase : purchases) grant(purchase);
}

void PurchaseFallbackContext::grant(const PremiumShopContext::PremiumShopPurchaseData& purchase) {
    // The record is built from the receipts, so a purchase without them is left alone.
    if (purchase.receipts.empty()) return;  // nothing to grant; it stays open in the store
    const PremiumShopContext* shop = PremiumShopContext::Instance();
    std::vector<std::string> grantedIds;
    std::unique_ptr<PremiumPurchaseTransaction_v6> record = shop->BuildPurchaseRecord(purchase, grantedIds);
    if (record == nullptr) {
        // Confirming it would take the money for nothing; it stays open in the store.
        logger.Error("Purchase " + purchase.eventArgs.transactionId + " names no product of the shop; it stays open");
        return;
    }
    for (const platform::StorePurchaseEntry& entry : purchase.receipts) {
        logger.Info("Apply Transaction for Purchase: " + entry.transactionId + " " + entry.storeProductId);
    }
    TransactionDBManager& db = Manager();
    if (!db.ApplyTransaction(*record)) {
        logger.Error("Purchase " + purchase.eventArgs.transactionId + " was not recorded; it stays open for the next start");
        return;
    }
    // Read straight after the apply, the latest live id is that of the record just written.
    // Anything applied in between would make the purchase wait for the wrong id.
    waitingList.push_back({db.LatestLiveTransaction(), purchase, std::move(grantedIds)});
}

void PurchaseFallbackContext::completeAcknowledged() {
    TransactionDBManager& db = Manager();
    if (waitingList.empty() || !db.IsReady()) return;
    const std::uint64_t ack = db.LatestAckTransaction();
    std::vector<PremiumShopContext::PremiumShopPurchaseData> grantAgain;
    // From the last to the first, so that of several acknowledged at once the later is confirmed first.
    for (std::size_t i = waitingList.size(); i-- > 0;) {
        // With ack 12 and waiting ids 10, 12 and 15, the walk leaves 15, then takes 12 and then
        // 10.
        if (waitingList[i].transactionId > ack) continue;
        WaitingPurchase waiting = std::move(waitingList[i]);
        // Erasing while walking backwards shifts only entries already visited. The entry is moved
        // out first, as the steps below still need its data.
        waitingList.erase(waitingList.begin() + static_cast<std::ptrdiff_t>(i));
        // A high enough number alone proves nothing, so the acknowledged copy is searched for the
        // granted store ids before the store is told.
        if (!PremiumShopContext::BackendHoldsPurchase(db, waiting.transactionId, waiting.grantedIds)) {
            // The acknowledgement reached the number through other records (a restore gave the
            // server's numbering): the backend never got this grant, so it is granted again.
            logger.Warn("Purchase " + waiting.purchase.eventArgs.transactionId + " is not in the acknowledged copy; granting it again");
            grantAgain.push_back(std::move(waiting.purchase));
            continue;
        }
        logger.Info("Completing purchase after sync: " + waiting.purchase.eventArgs.transactionId + " " +
                    waiting.purchase.eventArgs.productId);
        if (PremiumShopContext* shop = PremiumShopContext::Instance()) shop->CompletePurchase(waiting.purchase.eventArgs);
    }
    // grant appends to waitingList, so it runs only after the walk has ended. The new record has a
    // new id and waits for its own acknowledgement.
    for (const PremiumShopContext::PremiumShopPurchaseData& purchase : grantAgain) grant(purchase);
}
