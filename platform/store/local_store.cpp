/*
 * Runs purchases against a ledger held in memory and on disk. Initialize must succeed first: it
 * loads the catalogue and the ledger, charges what was left pending and notes what is still open.
 * Purchase takes a scripted outcome or opens the dialog; the script and the dialog's buy both end
 * in Answer, which adds a ledger entry, reports a failure, or does both. Entries go from pending
 * to open to finished, and each such change passes through Save before a handler hears of it.
 * Update brings the clock and delivers what no request is waiting for.
 */
#include "platform/store/local_store.h"

#include <utility>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"

namespace platform {

// Initialize depends on the two kinds of nullopt: a ledger that does not exist means a first start
// with no purchases, while one that exists but does not open must stop the start.
std::optional<std::string> StoreLedgerFiles::Read(const std::filesystem::path& file, bool& unreadable) {
    unreadable = false;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        unreadable = true;
        return std::nullopt;
    }
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool StoreLedgerFiles::Replace(const std::filesystem::path& file, const std::string& text) {
    return ReplaceFileAtomically(file, text, 0600, 0700);
}

// The match is exact and case-sensitive, so "Success" gives nullopt.
std::optional<StoreOutcome> ParseStoreOutcome(std::string_view name) {
    static constexpr std::pair<std::string_view, StoreOutcome> names[] = {
        {"success", StoreOutcome::Success},   {"cancel", StoreOutcome::Cancel},
        {"failure", StoreOutcome::Failure},   {"pending", StoreOutcome::Pending},
        {"deferred", StoreOutcome::Deferred}, {"owned", StoreOutcome::Owned},
        {"offline", StoreOutcome::Offline},   {"offline-after-charge", StoreOutcome::OfflineAfterCharge},
        {"unavailable", StoreOutcome::Unavailable},
    };
    for (const auto& [text, outcome] : names) {
        if (text == name) return outcome;
    }
    return std::nullopt;
}

LocalStore::LocalStore(std::filesystem::path catalogueFile, std::filesystem::path folder, StoreLedgerFiles& files)
    : catalogueFile(std::move(catalogueFile)), folder(std::move(folder)), files(files) {}

void LocalStore::QueueOutcomes(std::vector<StoreOutcome> next) { outcomes.insert(outcomes.end(), next.begin(), next.end()); }

bool LocalStore::Initialize(std::string& error) {
    // The scripted outcome is used up by this failure, so a second Initialize can get past it. Any
    // other outcome at the front is left for the first purchase.
    if (!outcomes.empty() && outcomes.front() == StoreOutcome::Unavailable) {
        outcomes.pop_front();
        error = "the store is unavailable";
        return false;
    }
    bool unreadable = false;
    const auto catalogue = files.Read(catalogueFile, unreadable);
    // Parsing without exceptions turns bad JSON into a discarded value, which is not an object; a
    // missing catalogue and a malformed one therefore end in the same error.
    const nlohmann::json root = catalogue ? nlohmann::json::parse(*catalogue, nullptr, false) : nlohmann::json();
    if (!root.is_object() || !root.contains("products") || !root["products"].is_array()) {
        error = catalogueFile.string() + ": no product list";
        return false;
    }
    // Products and entries are collected in locals and taken over only after both files have
    // passed their checks, so a bad file leaves the members as they were.
    std::vector<StoreProduct> read;
    for (const nlohmann::json& item : root["products"]) {
        if (!item.is_object() || !item.value("storeProductId", nlohmann::json()).is_string()) {
            error = catalogueFile.string() + ": a product without a storeProductId";
            return false;
        }
        read.push_back({item["storeProductId"].get<std::string>(),
                        static_cast<StoreProductKind>(item.value("kind", 1)), item.value("title", ""),
                        item.value("localizedPrice", ""), item.value("isoCurrencyCode", "")});
    }

    // A damaged ledger is never replaced by an empty one: the purchases in it would be lost.
    const auto text = files.Read(folder / "ledger.json", unreadable);
    std::vector<LedgerEntry> entries;
    if (unreadable) {
        error = (folder / "ledger.json").string() + ": cannot be read";
        return false;
    }
    if (text) {
        const nlohmann::json ledgerJson = nlohmann::json::parse(*text, nullptr, false);
        if (!ledgerJson.is_object() || !ledgerJson.contains("transactions") || !ledgerJson["transactions"].is_array()) {
            error = (folder / "ledger.json").string() + ": damaged";
            return false;
        }
        for (const nlohmann::json& item : ledgerJson["transactions"]) {
            if (!item.is_object() || !item.value("tid", nlohmann::json()).is_string() ||
                !item.value("storeProductId", nlohmann::json()).is_string() ||
                !item.value("state", nlohmann::json()).is_string()) {
                error = (folder / "ledger.json").string() + ": damaged";
                return false;
            }
            // The entry's due time stays 0 because the file does not hold one. A deferred payment
            // cut short by a restart is thus charged at this start, like any other pending one.
            entries.push_back({item["tid"], item["storeProductId"], item["state"]});
        }
    }
    products = std::move(read);
    ledger = std::move(entries);

    // Payments left pending are charged now; every charged, unfinished purchase is delivered again.
    std::vector<LedgerEntry> charged = ledger;
    for (LedgerEntry& entry : charged) {
        if (entry.state == "pending") entry.state = "open";
    }
    // The copy differs from the ledger only if a pending entry was turned to open, so a start with
    // nothing to charge writes no file.
    if (charged.size() != ledger.size() || !std::equal(charged.begin(), charged.end(), ledger.begin(),
                                                        [](const auto& a, const auto& b) { return a.state == b.state; })) {
        if (!Save(charged)) {
            error = (folder / "ledger.json").string() + ": cannot be written";
            return false;
        }
    }
    // Delivered from the first Update, which brings the clock a subscription's period starts from.
    for (std::size_t i = 0; i < ledger.size(); ++i) {
        // Positions are kept rather than copies. Later purchases append and state changes happen
        // in place, so the positions still fit at the first Update.
        if (ledger[i].state == "open") openAtStart.push_back(i);
    }
    initialized = true;
    return true;
}

void LocalStore::SetHandlers(PurchaseHandler purchaseHandler, FailureHandler failureHandler) {
    onPurchase = std::move(purchaseHandler);
    onFailure = std::move(failureHandler);
}

const StoreProduct* LocalStore::FindProduct(std::string_view storeProductId) const {
    for (const StoreProduct& product : products) {
        if (product.storeProductId == storeProductId) return &product;
    }
    return nullptr;
}

// Any entry, even a finished or pending one, makes a non-consumable owned for good. The other
// kinds, subscriptions included, are blocked only while an entry is pending or open.
bool LocalStore::Owned(const StoreProduct& product) const {
    return std::any_of(ledger.begin(), ledger.end(), [&](const LedgerEntry& entry) {
        if (entry.storeProductId != product.storeProductId) return false;
        if (product.kind == StoreProductKind::NonConsumable) return true;
        return entry.state != "finished";  // a consumable is sold again once the last one is finished
    });
}

// Memory follows the disk: the ledger is replaced only after the file was, so callers build a
// changed copy and can drop it on false. Due times survive in memory but are not written.
bool LocalStore::Save(const std::vector<LedgerEntry>& next) {
    nlohmann::json list = nlohmann::json::array();
    for (const LedgerEntry& entry : next) {
        list.push_back({{"tid", entry.tid}, {"storeProductId", entry.storeProductId}, {"state", entry.state}});
    }
    if (!files.Replace(folder / "ledger.json", nlohmann::json{{"transactions", list}}.dump(2) + "\n")) return false;
    ledger = next;
    return true;
}

bool LocalStore::Record(const StoreProduct& product, const std::string& state, std::int64_t due) {
    std::vector<LedgerEntry> next = ledger;
    // Finished entries stay in the ledger, so its size gives the next free number: with two
    // entries the new one is "GPA.local-3".
    next.push_back({"GPA.local-" + std::to_string(ledger.size() + 1), product.storeProductId, state, due});
    return Save(next);
}

// A subscription's period is made up at each delivery, from the clock of the last Update, and not
// kept in the ledger. With now at 1000000 it expires 2592000 seconds (30 days) later, at 3592000.
// A product no longer in the catalogue gets no period.
StorePurchase LocalStore::PurchaseOf(const LedgerEntry& entry) const {
    StorePurchaseEntry purchaseEntry{entry.tid, entry.storeProductId};
    const StoreProduct* product = FindProduct(entry.storeProductId);
    if (product && product->kind == StoreProductKind::Subscription) {
        purchaseEntry.hasPeriod = true;
        purchaseEntry.start = now;
        purchaseEntry.expiry = now + 30LL * 24 * 3600;
        purchaseEntry.autoRenew = true;
    }
    return {entry.storeProductId, entry.tid, {purchaseEntry}};
}

void LocalStore::Fail(std::string_view storeProductId, std::string_view reason) {
    if (onFailure) onFailure(storeProductId, reason);
}

void LocalStore::Purchase(std::string_view storeProductId, std::string_view developerPayload) {
    lastDeveloperPayload = std::string(developerPayload);
    const StoreProduct* product = FindProduct(storeProductId);
    // These refusals come before the script is touched, so a refused purchase uses up no outcome.
    // An open dialog or an awaited pending payment blocks every product, not just its own.
    if (!initialized || !product) return Fail(storeProductId, "ProductUnavailable");
    if (dialogProduct || pendingRequest) return Fail(storeProductId, "ExistingPurchasePending");
    if (Owned(*product)) return Fail(storeProductId, "ItemAlreadyOwned");
    if (outcomes.empty()) {
        dialogProduct = product->storeProductId;
        return;
    }
    const StoreOutcome outcome = outcomes.front();
    outcomes.pop_front();
    Answer(*product, outcome);
}

void LocalStore::Answer(const StoreProduct& product, StoreOutcome outcome) {
    switch (outcome) {
    case StoreOutcome::Success:
        if (!Record(product, "open")) return Fail(product.storeProductId, "StoreUnavailable");
        // The purchase is built as a separate value before the handler runs, so the handler may
        // call Finish, which replaces the ledger. True marks it as the answer to a request.
        if (onPurchase) onPurchase(PurchaseOf(ledger.back()), true);
        return;
    case StoreOutcome::Cancel: return Fail(product.storeProductId, "UserCancelled");
    case StoreOutcome::Failure: return Fail(product.storeProductId, "PaymentDeclined");
    case StoreOutcome::Owned: return Fail(product.storeProductId, "ItemAlreadyOwned");
    case StoreOutcome::Offline:
    case StoreOutcome::Unavailable: return Fail(product.storeProductId, "NetworkUnavailable");
    case StoreOutcome::Pending:
        if (!Record(product, "pending")) return Fail(product.storeProductId, "StoreUnavailable");
        // No handler is called yet: the request stays open, and further purchases are refused,
        // until ReleasePending delivers it. With due left at 0, Update passes the entry over.
        pendingRequest = product.storeProductId;
        return;
    case StoreOutcome::Deferred:
        // The request fails now and the payment clears later: asked for at 100, it is due at 105
        // and delivered by the first Update at or after that, as a purchase without a request.
        if (!Record(product, "pending", now + DeferredDelaySeconds)) return Fail(product.storeProductId, "StoreUnavailable");
        return Fail(product.storeProductId, "PaymentDeferred");
    case StoreOutcome::OfflineAfterCharge:
        // Charged, but the answer is lost on the way; the next start delivers it.
        if (!Record(product, "open")) return Fail(product.storeProductId, "StoreUnavailable");
        return Fail(product.storeProductId, "NetworkUnavailable");
    }
}

const StoreProduct* LocalStore::DialogProduct() const { return dialogProduct ? FindProduct(*dialogProduct) : nullptr; }

void LocalStore::DialogBuy() {
    const StoreProduct* product = DialogProduct();
    // Cleared before the answer, so that a handler may start another purchase at once. The product
    // pointer stays good because it points into the catalogue list.
    dialogProduct.reset();
    if (product) Answer(*product, StoreOutcome::Success);
}

void LocalStore::DialogCancel() {
    const StoreProduct* product = DialogProduct();
    dialogProduct.reset();
    if (product) Fail(product->storeProductId, "UserCancelled");
}

void LocalStore::ReleasePending() {
    std::vector<LedgerEntry> next = ledger;
    std::vector<std::size_t> released;
    for (std::size_t i = 0; i < next.size(); ++i) {
        // A due time other than 0 marks a deferred payment, which is left for Update to clear.
        if (next[i].state == "pending" && next[i].due == 0) {
            next[i].state = "open";
            released.push_back(i);
        }
    }
    // One write covers all the released entries. If it fails, nothing is delivered and they stay
    // pending for another try.
    if (released.empty() || !Save(next)) return;
    for (std::size_t i : released) {
        const bool answersRequest = pendingRequest && *pendingRequest == ledger[i].storeProductId;
        // Reset before the handler runs, so that it can purchase again and no later entry is taken
        // for the answer to this request.
        if (answersRequest) pendingRequest.reset();
        if (onPurchase) onPurchase(PurchaseOf(ledger[i]), answersRequest);
    }
}

// Only an open entry can be finished, so a second call for the same id gives false. After a failed
// write the entry stays open and is delivered again at the next start.
bool LocalStore::Finish(std::string_view transactionId) {
    std::vector<LedgerEntry> next = ledger;
    const auto found = std::find_if(next.begin(), next.end(),
                                    [&](const LedgerEntry& entry) { return entry.tid == transactionId && entry.state == "open"; });
    if (found == next.end()) return false;
    found->state = "finished";
    return Save(next);
}

void LocalStore::Update(std::int64_t nowSeconds) {
    // Set first, since the due check and the subscription periods below both use it.
    now = nowSeconds;
    std::vector<LedgerEntry> next = ledger;
    std::vector<std::size_t> cleared;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (next[i].state == "pending" && next[i].due != 0 && next[i].due <= now) {
            next[i].state = "open";
            next[i].due = 0;
            cleared.push_back(i);
        }
    }
    // When the write fails, the ledger keeps these entries pending with their due times, and the
    // next Update tries again.
    if (!cleared.empty() && Save(next)) {
        for (std::size_t i : cleared) deliveries.push_back(PurchaseOf(ledger[i]));
    }
    // The exchange empties the list, so purchases open at the start are queued only once.
    for (std::size_t i : std::exchange(openAtStart, {})) deliveries.push_back(PurchaseOf(ledger[i]));
    // Without a handler the deliveries wait in the queue for a later Update.
    if (!onPurchase) return;
    while (!deliveries.empty()) {
        const StorePurchase purchase = std::move(deliveries.front());
        // Taken off the queue before the call, so a handler that calls Update does not get the
        // same delivery twice.
        deliveries.pop_front();
        onPurchase(purchase, false);
    }
}

}  // namespace platform
