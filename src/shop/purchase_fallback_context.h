#pragma once
// Grants the store purchases that arrive with no request waiting: a purchase whose flow the app's
// end cut short comes back at the next start, and a payment that cleared late arrives on its own.
// Each gets one purchase record, like the flow writes, and is confirmed with the store only once
// the backend holds that record (the acknowledged id has reached it and the acknowledged copy holds
// its store transaction ids). It starts in the first frame in which the store is initialised and
// the database is Ready with a game in it; purchases wait in the shop until then. The list of
// granted purchases lives in memory only: after a restart the store delivers them again, and the
// inventory grants no store transaction id twice. No screens. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "foundation/logger.h"
#include "shop/premium_shop_context.h"

class TransactionDBManager;

class PurchaseFallbackContext : public engine::Component {
public:
    // The one instance, or null; a later duplicate destroys its own object.
    static PurchaseFallbackContext* Instance() { return instance; }

    // The database the purchases are recorded in; null means TransactionDBManager::Instance().
    TransactionDBManager* manager = nullptr;

    struct WaitingPurchase {
        std::uint64_t transactionId = 0;  // the purchase record's id
        PremiumShopContext::PremiumShopPurchaseData purchase;
        std::vector<std::string> grantedIds;  // the store transaction ids the record grants
    };

    bool Initialized() const { return initialized; }
    const std::vector<WaitingPurchase>& WaitingList() const { return waitingList; }

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    TransactionDBManager& Manager() const;
    void initialize();
    void onUnhandledPurchase();
    void grant(const PremiumShopContext::PremiumShopPurchaseData& purchase);
    void completeAcknowledged();

    static PurchaseFallbackContext* instance;
    static ::Logger logger;

    bool initialized = false;
    std::vector<WaitingPurchase> waitingList;
};
