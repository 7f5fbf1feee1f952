#pragma once
// The game's one gateway to the device's store. It registers the real-money products of the
// catalogue, answers one purchase request per product at a time, and runs the purchase flow every
// buy button uses: a block screen, the store's purchase, one purchase record holding everything
// the store delivered, a sync screen that keeps the backend sync fast until the backend holds the
// record, and only then the store's confirmation. Purchases the store delivers with no request
// waiting (after a restart, a payment that cleared late) are kept and announced through
// UnhandledPurchase; the purchase fallback grants them.
//
// A store purchase is confirmed only once the acknowledged transaction id has reached the
// purchase's record and the acknowledged copy holds every store transaction id the record
// granted: after a restore from the server the ids are the server's, and an acknowledgement that
// reaches the number through other records must not confirm a purchase the backend never got.
//
// It lives beside the lifecycle for the whole run and installs itself as the premium shop the
// inventory, the premium boosts and VIP read. Main thread only: the store answers from its
// Update, which this component calls each frame.
//
//   PremiumShopContext::Instance()->HandlePurchaseFlow(*controller, EffectivePurchaseConfig(config),
//                                                      [](bool bought) { ... });

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "foundation/logger.h"
#include "platform/store/store.h"
#include "statedb/partitions/premium_purchase_config.h"
#include "transactions/transaction_wait_util.h"

class AbstractScreenController;
class IScreen;
class PremiumPurchaseTransaction_v6;
class TransactionDBManager;

class PremiumShopContext : public engine::Component, public IPremiumShopContext {
public:
    // The store's purchase event: the purchased product as the shop registered it.
    struct PurchaseEventArgs {
        std::string productId;        // the config's productId
        std::string storeProductId;   // the store's own id of the product
        std::string transactionId;    // the purchase's store transaction id
        double localizedPrice = 0;    // the price in the player's currency, as a decimal
        std::string localizedPriceString;
        std::string isoCurrencyCode;
    };

    // What one store purchase delivered: the event and its entries, each granted through its own
    // product config. A subscription entry carries its period when the store reported one.
    struct PremiumShopPurchaseData {
        PurchaseEventArgs eventArgs;
        std::vector<platform::StorePurchaseEntry> receipts;
    };

    // Answers one request: on success the purchase, on failure the store's reason ("UserCancelled",
    // "PaymentDeclined", ...) or "ExistingPurchasePending", and no data.
    using PremiumShopCallback =
        std::function<void(bool success, const std::string& reason, const std::optional<PremiumShopPurchaseData>& data)>;

    // Sent with every purchase request: {"userId":"...","stage":"live"}, no blanks.
    struct DeveloperPayload {
        std::string userId;  // the backend user id, "N/A" for a player without one
        std::string stage = "live";

        std::string ToJson() const;
    };

    // What ProcessPurchase answers the store: the purchase stays open until CompletePurchase.
    enum class ProcessingResult { Complete, Pending };

    static constexpr std::int32_t StoreId = 2;
    static constexpr const char* ExistingPurchasePending = "ExistingPurchasePending";

    // The one instance, or null; a later duplicate destroys its own object.
    static PremiumShopContext* Instance() { return instance; }

    // Set by the first scene's builder, before the component starts.
    std::vector<const PremiumPurchaseConfig*> nonComsumables;
    std::vector<const PremiumPurchaseConfig*> consumables;
    std::vector<const PremiumPurchaseConfig*> subscriptions;
    IScreen* blockScreen = nullptr;
    IScreen* errorScreen = nullptr;
    IScreen* syncScreen = nullptr;
    // The device's store; it outlives this component. Initialised when the component starts.
    platform::IStore* store = nullptr;
    // The database the flow records purchases in; null means TransactionDBManager::Instance().
    TransactionDBManager* manager = nullptr;

    // True once the store has been initialised.
    bool IsInitialized() const { return controller != nullptr; }
    std::vector<const PremiumPurchaseConfig*> Subscriptions() const override { return subscriptions; }
    // The store's product registered under the config's productId (its price text), or null.
    // Requires IsInitialized.
    const platform::StoreProduct* GetProduct(const PremiumPurchaseConfig& config) const;
    // The first config, non-consumables, then consumables, then subscriptions, each in list order,
    // whose productId, androidProductId or iosPproductId equals `id`; null when none does.
    const PremiumPurchaseConfig* GetConfigById(std::string_view id) const override;

    // One purchase request. A product with a request still waiting answers (false,
    // "ExistingPurchasePending") at once and leaves the waiting one untouched.
    void InitiatePurchase(const PremiumPurchaseConfig& config, PremiumShopCallback callback);
    // The whole flow with its screens on `screenController`; `callback` gets true once the
    // purchase is granted, acknowledged and confirmed, false when it ended without that. Call it
    // only while IsInitialized.
    void HandlePurchaseFlow(AbstractScreenController& screenController, const PremiumPurchaseConfig& config,
                            std::function<void(bool)> callback);
    // Confirms the purchase's store transactions with the store, which then stops delivering it.
    void CompletePurchase(const PurchaseEventArgs& purchase);
    // The purchases that arrived with no request waiting; each is handed out once.
    std::vector<PremiumShopPurchaseData> GetPendingPurchases();
    // Answers true at once when a callback is given; asks the store for nothing.
    void RestorePurchases(std::function<void(bool)> callback) override;
    // Raised when a purchase lands in the pending list.
    engine::Event<> UnhandledPurchase;

    // Callbacks run once the backend acknowledged a transaction id; polled each frame.
    TransactionWaitUtil& WaitUtil();

    // True when the acknowledged id has reached `transactionId` and the acknowledged copy holds
    // every store transaction id of `grantedIds`; what a purchase must have before it is confirmed.
    static bool BackendHoldsPurchase(TransactionDBManager& manager, std::uint64_t transactionId,
                                     const std::vector<std::string>& grantedIds);
    // The purchase record of `purchase`: its price and one entry per receipt whose store product
    // id names a config (a subscription entry only with a period). `grantedIds` gets the store
    // transaction ids of the entries written. Null when no entry names a catalogued product.
    std::unique_ptr<PremiumPurchaseTransaction_v6> BuildPurchaseRecord(const PremiumShopPurchaseData& purchase,
                                                                     std::vector<std::string>& grantedIds) const;

    // The store's listener.
    void OnInitializeFailed(std::string_view reason);
    ProcessingResult ProcessPurchase(const PremiumShopPurchaseData& purchase);
    void OnPurchaseFailed(std::string_view productId, std::string_view reason);
    void OnInitialized(platform::IStore& storeController);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    TransactionDBManager& Manager() const;
    PremiumShopPurchaseData PurchaseDataOf(const platform::StorePurchase& purchase) const;
    void onStorePurchase(const platform::StorePurchase& purchase, bool answersRequest);
    void onStoreFailure(std::string_view storeProductId, std::string_view reason);

    static PremiumShopContext* instance;
    static ::Logger logger;

    platform::IStore* controller = nullptr;
    std::map<std::string, PremiumShopCallback, std::less<>> callbacks;
    std::vector<PremiumShopPurchaseData> pendingPurchases;
    std::unique_ptr<TransactionWaitUtil> waitUtil;
};
