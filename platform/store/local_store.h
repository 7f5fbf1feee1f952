#pragma once
// The store stand-in of this machine: products from a catalogue file, purchases answered by a
// scripted outcome (or by the player's choice in the purchase dialog when none is scripted), and
// every store transaction kept in <folder>/ledger.json:
//   {"transactions": [{"tid": "...", "storeProductId": "...", "state": "open" | "finished" | "pending"}]}
// "pending" is a payment not charged yet; it is charged and delivered at the next start. Each
// change is written whole, atomically, before the store reports it; when the write fails the
// change did not happen.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/store.h"

namespace platform {

// The ledger's file operations, so that tests can fail a write.
class StoreLedgerFiles {
public:
    virtual ~StoreLedgerFiles() = default;
    // The whole file, or nullopt when it does not exist. `unreadable` is set when it exists but
    // cannot be read.
    virtual std::optional<std::string> Read(const std::filesystem::path& file, bool& unreadable);
    // Replaces the file with `text` atomically (temporary file, flush, rename). False when any step
    // failed; the old content is then still there.
    virtual bool Replace(const std::filesystem::path& file, const std::string& text);
};

enum class StoreOutcome { Success, Cancel, Failure, Pending, Deferred, Owned, Offline, OfflineAfterCharge, Unavailable };

// "success", "cancel", "failure", "pending", "deferred", "owned", "offline", "offline-after-charge",
// "unavailable"; nullopt for any other name.
std::optional<StoreOutcome> ParseStoreOutcome(std::string_view name);

class LocalStore final : public IStore {
public:
    static constexpr std::int32_t GooglePlayStoreId = 2;
    static constexpr std::int64_t DeferredDelaySeconds = 5;

    // `catalogueFile` lists the products: {"products": [{"storeProductId", "kind", "title",
    // "localizedPrice", "isoCurrencyCode"}]}. `files` outlives the store.
    LocalStore(std::filesystem::path catalogueFile, std::filesystem::path folder, StoreLedgerFiles& files);

    // Outcomes for the coming purchases, one each, in order.
    void QueueOutcomes(std::vector<StoreOutcome> outcomes);
    // A delivery of the store's own, with whatever entries a test makes up.
    void QueueDelivery(StorePurchase purchase) { deliveries.push_back(std::move(purchase)); }

    bool Initialize(std::string& error) override;
    bool Initialized() const override { return initialized; }
    const std::vector<StoreProduct>& Products() const override { return products; }
    std::int32_t StoreId() const override { return GooglePlayStoreId; }
    void SetHandlers(PurchaseHandler onPurchase, FailureHandler onFailure) override;
    void Purchase(std::string_view storeProductId, std::string_view developerPayload = {}) override;
    // The developer payload of the last purchase asked for.
    const std::string& LastDeveloperPayload() const { return lastDeveloperPayload; }
    bool Finish(std::string_view transactionId) override;
    void Update(std::int64_t nowSeconds) override;

    // The purchase dialog: the product waiting for the player's choice, if any.
    const StoreProduct* DialogProduct() const;
    void DialogBuy();
    void DialogCancel();
    // Charges and delivers the payments left pending, to the request still waiting for one.
    void ReleasePending();

    struct LedgerEntry {
        std::string tid;
        std::string storeProductId;
        std::string state;
        std::int64_t due = 0;  // deferred payments: when they clear; not stored
    };
    const std::vector<LedgerEntry>& Ledger() const { return ledger; }

private:
    const StoreProduct* FindProduct(std::string_view storeProductId) const;
    bool Owned(const StoreProduct& product) const;
    bool Save(const std::vector<LedgerEntry>& next);
    // Adds an entry in `state`; false (nothing kept) when the ledger could not be written.
    bool Record(const StoreProduct& product, const std::string& state, std::int64_t due = 0);
    StorePurchase PurchaseOf(const LedgerEntry& entry) const;
    void Answer(const StoreProduct& product, StoreOutcome outcome);
    void Fail(std::string_view storeProductId, std::string_view reason);

    std::filesystem::path catalogueFile;
    std::filesystem::path folder;
    StoreLedgerFiles& files;
    std::vector<StoreProduct> products;
    std::vector<LedgerEntry> ledger;
    std::deque<StoreOutcome> outcomes;
    std::deque<StorePurchase> deliveries;
    std::vector<std::size_t> openAtStart;  // ledger entries charged before this start
    PurchaseHandler onPurchase;
    FailureHandler onFailure;
    std::optional<std::string> dialogProduct;
    std::optional<std::string> pendingRequest;  // a pending payment's product, still awaited
    std::string lastDeveloperPayload;
    std::int64_t now = 0;
    bool initialized = false;
};

}  // namespace platform
