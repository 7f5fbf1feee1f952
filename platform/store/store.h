#pragma once
// The device's in-app purchase service, as the game sees it: the store's products with their
// prices, purchases started by the game, purchases the store delivers later on its own (after a
// restart, or once a delayed payment clears), and the confirmation that ends each purchase. A
// charged purchase stays open, and is delivered again at every start, until it is finished.
// Main thread only; every answer comes from Update or from the call that caused it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class StoreProductKind : std::int32_t { NonConsumable = 0, Consumable = 1, Subscription = 2 };

struct StoreProduct {
    std::string storeProductId;
    StoreProductKind kind = StoreProductKind::Consumable;
    std::string title;
    std::string localizedPrice;  // "0.99"
    std::string isoCurrencyCode;  // "EUR"
};

// One store transaction of a purchase. Subscriptions carry their period, seconds since the epoch.
struct StorePurchaseEntry {
    std::string transactionId;
    std::string storeProductId;
    bool hasPeriod = false;
    std::int64_t start = 0;
    std::int64_t expiry = 0;
    bool autoRenew = false;
};

struct StorePurchase {
    std::string storeProductId;  // the product the purchase was made for
    std::string transactionId;   // the purchase's own store transaction, the one Finish confirms
    std::vector<StorePurchaseEntry> entries;
};

class IStore {
public:
    // A charged purchase. `answersRequest` is true when it answers the game's Purchase call and
    // false when the store delivers it on its own.
    using PurchaseHandler = std::function<void(const StorePurchase& purchase, bool answersRequest)>;
    // The game's Purchase call ended without a purchase; `reason` is the store's word for why.
    using FailureHandler = std::function<void(std::string_view storeProductId, std::string_view reason)>;

    virtual ~IStore() = default;

    // Connects to the store. False with `error` when the store cannot be used; nothing else works then.
    virtual bool Initialize(std::string& error) = 0;
    virtual bool Initialized() const = 0;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    // The store's number of the store this is (2 for the Google store).
    virtual std::int32_t StoreId() const = 0;

    // Where answers go; purchases the store delivers before handlers exist wait for them.
    virtual void SetHandlers(PurchaseHandler onPurchase, FailureHandler onFailure) = 0;
    // Asks the store to sell the product; the answer comes through one of the handlers. The
    // developer payload travels with the purchase unread.
    virtual void Purchase(std::string_view storeProductId, std::string_view developerPayload) = 0;
    // Confirms that exactly that store transaction was granted; it is not delivered again. False
    // when no open transaction has that id or the store could not record it (it stays open then).
    virtual bool Finish(std::string_view transactionId) = 0;
    // Delivers what has become due (delayed payments, purchases waiting for handlers).
    virtual void Update(std::int64_t nowSeconds) = 0;
};

}  // namespace platform
