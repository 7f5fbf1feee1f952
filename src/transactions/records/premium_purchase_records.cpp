/*
 * Writes store purchases to binary and JSON, reads them back and turns them into inventory
 * changes. A record is filled by its constructor and setters, by Deserialize or by fromJson; Apply
 * then passes its products to the inventory, for the list records through the Grant overload that
 * fits the entry type. The transaction ids held by the inventory are the state the records share:
 * they are consulted before SpaceCash is credited and before a price is reported. Each Serialize
 * and its Deserialize must handle the fields in the same order, since the calls pass values
 * without names.
 */
#include "transactions/records/premium_purchase_records.h"

#include <algorithm>

#include "transactions/game_hooks.h"

namespace {

// Every version reports the same product id; the product bought travels only in the record.
constexpr const char* TrackedProductId = "unknown_pid";

// The overloads share one parameter list so that StorePurchaseRecord::Apply can make the same call
// whatever its entry type; this type has no SpaceCash, so the currencies stay unnamed. Keep the
// overloads above that template: names in an unnamed namespace are not found through the argument
// types when it is instantiated.
void Grant(InventoryPremiumPurchases& purchases, InventoryCurrencies&, const NonConsumablePurchaseData& entry,
           engine::DateTime timestamp) {
    purchases.AddNonConsumable(entry.pid, entry.tid, timestamp);
}

void Grant(InventoryPremiumPurchases& purchases, InventoryCurrencies& currencies, const FlaggedPurchaseData& entry,
           engine::DateTime timestamp) {
    if (entry.nc) {
        purchases.AddNonConsumable(entry.pid, entry.tid, timestamp);
    } else if (!purchases.ContainsTransactionId(entry.tid)) {
        // Recording the id before the next entry is looked at also covers repeats inside one
        // record: two entries with id A and sc 500 credit 500, not 1000, because the second finds
        // A already recorded.
        purchases.AddConsumable(entry.pid, entry.tid, timestamp);
        currencies.AddSpaceCash(entry.sc);
    }
}

void Grant(InventoryPremiumPurchases& purchases, InventoryCurrencies& currencies, const TypedPurchaseData& entry,
           engine::DateTime timestamp) {
    switch (entry.ProductType()) {
        case PurchaseProductType::NonConsumable:
            purchases.AddNonConsumable(entry.pid, entry.tid, timestamp);
            break;
        case PurchaseProductType::Subscription:
            // There is no id lookup here, since it would drop a changed expiry or renewal flag
            // that arrives under a known id. The record's timestamp fills the argument for which
            // UpdateGoogleSubscriptionTransaction passes lastCheck.
            purchases.UpdateSubscription(entry.pid, entry.tid, entry.Start(), entry.Expires(), timestamp, entry.ar);
            break;
        case PurchaseProductType::Consumable:
            if (!purchases.ContainsTransactionId(entry.tid)) {
                purchases.AddConsumable(entry.pid, entry.tid, timestamp);
                currencies.AddSpaceCash(entry.sc);
            }
            break;
    }
}

}  // namespace

void PremiumPurchaseTransaction::Serialize(DataStream& stream) const {
    TransactionV1::Serialize(stream);
    stream.Write(storeId);
    stream.Write(productId);
    stream.Write(storeProductId);
    stream.Write(transactionId);
    stream.Write(receipt);
    stream.Write(timestamp);
}

void PremiumPurchaseTransaction::Deserialize(DataStream& stream) {
    TransactionV1::Deserialize(stream);
    storeId = stream.ReadInt();
    productId = stream.ReadString();
    storeProductId = stream.ReadString();
    transactionId = stream.ReadString();
    receipt = stream.ReadString();
    timestamp = stream.ReadDateTime();
}

std::string PremiumPurchaseTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.sid = storeId;
    out.pid = productId;
    out.spid = storeProductId;
    out.tid = transactionId;
    out.re = receipt;
    // JSON carries the time as int32 seconds, so any finer part of the timestamp does not survive
    // a trip through it.
    out.time = JsonSeconds(timestamp);
    return ToJsonText(out);
}

bool PremiumPurchaseTransaction::fromJson(std::string_view text) {
    json parsed;
    // Parsing goes into a local, so on failure the fields assigned below keep their former values.
    if (!ParseJson(text, parsed)) return false;
    storeId = parsed.sid;
    productId = parsed.pid;
    storeProductId = parsed.spid;
    transactionId = parsed.tid;
    receipt = parsed.re;
    timestamp = FromJsonSeconds(parsed.time);
    return true;
}

// The replay flag is ignored because there is no report to hold back. The store id, store product
// id and receipt stay in the record and do not reach the inventory.
void PremiumPurchaseTransaction::Apply(TransactionDBBase& db, bool) {
    GameDB(db).Inventory().premiumPurchases.AddNonConsumable(productId, transactionId, timestamp);
}

void NonConsumablePurchaseData::Serialize(DataStream& stream) const {
    stream.Write(tid);
    stream.Write(pid);
    stream.Write(spid);
}

void NonConsumablePurchaseData::Deserialize(DataStream& stream) {
    tid = stream.ReadString();
    pid = stream.ReadString();
    spid = stream.ReadString();
}

void FlaggedPurchaseData::Serialize(DataStream& stream) const {
    stream.Write(tid);
    stream.Write(pid);
    stream.Write(spid);
    stream.Write(nc);
    stream.Write(sc);
}

void FlaggedPurchaseData::Deserialize(DataStream& stream) {
    tid = stream.ReadString();
    pid = stream.ReadString();
    spid = stream.ReadString();
    nc = stream.ReadBool();
    sc = stream.ReadInt();
}

// The comparison is case-sensitive: "subscription" in lower case falls through to Consumable, and
// Grant then credits sc and ignores st and ex.
PurchaseProductType TypedPurchaseData::ProductType() const {
    if (ty == "NonConsumable") return PurchaseProductType::NonConsumable;
    if (ty == "Subscription") return PurchaseProductType::Subscription;
    return PurchaseProductType::Consumable;
}

void TypedPurchaseData::Serialize(DataStream& stream) const {
    stream.Write(pid);
    stream.Write(spid);
    stream.Write(tid);
    stream.Write(ty);
    stream.Write(st);
    stream.Write(ex);
    stream.Write(sc);
    stream.Write(ar);
}

void TypedPurchaseData::Deserialize(DataStream& stream) {
    // All three ids are strings, so reading them in the tid, pid, spid order of the other entry
    // types would raise no type error and would swap the product and transaction ids.
    pid = stream.ReadString();
    spid = stream.ReadString();
    tid = stream.ReadString();
    ty = stream.ReadString();
    st = stream.ReadInt();
    ex = stream.ReadInt();
    sc = stream.ReadInt();
    ar = stream.ReadBool();
}

template <class Header, class Entry, StorePurchaseForm Form>
void StorePurchaseRecord<Header, Entry, Form>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(storeId);
    if constexpr (HasReceipt) stream.Write(receipt);
    stream.Write(timestamp);
    // The count is written for an empty list too, as 0 with no entries after it, because the
    // reader expects it before the tracking fields.
    stream.Write(static_cast<std::int32_t>(purchases.size()));
    for (const Entry& entry : purchases) entry.Serialize(stream);
    stream.Write(trackingPrice);
    stream.Write(trackingCurrency);
    if constexpr (!HasReceipt) stream.Write(trackingPid);
}

template <class Header, class Entry, StorePurchaseForm Form>
void StorePurchaseRecord<Header, Entry, Form>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    // Emptying the list first means that resize below builds default entries instead of keeping
    // those of an earlier read.
    purchases.clear();
    storeId = stream.ReadInt();
    if constexpr (HasReceipt) receipt = stream.ReadString();
    timestamp = stream.ReadDateTime();
    // MinBytes is the size of the smallest binary entry, with one byte for a null string: 3 + 1 +
    // 4 = 8 for the flagged entry, 4 + 3 * 4 + 1 = 17 for the typed one. Change it together with
    // the entry's Serialize.
    const std::int32_t count = stream.ReadCount(Entry::MinBytes);
    purchases.resize(static_cast<std::size_t>(count));
    for (Entry& entry : purchases) entry.Deserialize(stream);
    trackingPrice = stream.ReadFloat();
    trackingCurrency = stream.ReadString();
    if constexpr (!HasReceipt) trackingPid = stream.ReadString();
}

template <class Header, class Entry, StorePurchaseForm Form>
std::string StorePurchaseRecord<Header, Entry, Form>::ToJson() const {
    // The base class depends on Header, so the call needs "this->" to be looked up there and
    // "template" for the "<" to open an argument list.
    auto out = this->template JsonWithHeader<json>();
    out.sid = storeId;
    out.pu = purchases;
    // The receipt and trackingPid are both copied whatever the form; json::VisitFields names just
    // the one that belongs to it, so the other stays out of the text.
    out.re = receipt;
    out.time = JsonSeconds(timestamp);
    out.tc = trackingCurrency;
    out.tp = trackingPrice;
    out.tpid = trackingPid;
    return ToJsonText(out);
}

template <class Header, class Entry, StorePurchaseForm Form>
bool StorePurchaseRecord<Header, Entry, Form>::fromJson(std::string_view text) {
    json parsed;
    if (!this->ParseJson(text, parsed)) return false;
    storeId = parsed.sid;
    purchases = std::move(parsed.pu);
    if constexpr (HasReceipt) receipt = parsed.re;
    timestamp = FromJsonSeconds(parsed.time);
    trackingCurrency = parsed.tc;
    trackingPrice = parsed.tp;
    if constexpr (!HasReceipt) trackingPid = parsed.tpid;
    return true;
}

template <class Header, class Entry, StorePurchaseForm Form>
void StorePurchaseRecord<Header, Entry, Form>::Apply(TransactionDBBase& db, bool reapply) {
    Inventory& inventory = this->GameDB(db).Inventory();
    // Decided before any entry is granted, so that the entries of this very record do not count
    // as already known.
    const bool anyNew = std::any_of(purchases.begin(), purchases.end(), [&](const Entry& entry) {
        // An empty list yields false, so a record without entries reports nothing.
        return !inventory.premiumPurchases.ContainsTransactionId(entry.tid);
    });
    // Runs on a replay as well, since a replay has to rebuild the inventory; the flag holds back
    // the report alone.
    for (const Entry& entry : purchases) Grant(inventory.premiumPurchases, inventory.currencies, entry, timestamp);
    // One new id is enough: with A known and B new, a single report goes out with the record's
    // whole trackingPrice, not a share for B.
    if (!anyNew || reapply) return;
    if (IPurchaseTracking* tracking = IPurchaseTracking::Instance()) {
        tracking->TrackIAPPurchase(TrackedProductId, trackingPrice, trackingCurrency);
    }
}

// The member bodies above are visible in this source file alone, so other sources link against
// these instantiations. They match the bases of PremiumPurchaseTransaction_v2 to _v6; a new
// combination of header, entry and form needs its own line here, after the definitions, or it
// fails to link.
template class StorePurchaseRecord<TransactionV1, NonConsumablePurchaseData, StorePurchaseForm::WithReceipt>;
template class StorePurchaseRecord<TransactionV2, NonConsumablePurchaseData, StorePurchaseForm::WithReceipt>;
template class StorePurchaseRecord<TransactionV2, FlaggedPurchaseData, StorePurchaseForm::WithReceipt>;
template class StorePurchaseRecord<TransactionV2, TypedPurchaseData, StorePurchaseForm::WithReceipt>;
template class StorePurchaseRecord<TransactionV2, TypedPurchaseData, StorePurchaseForm::WithTrackingPid>;

void UpdateGoogleSubscriptionTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(transactionId);
    stream.Write(productId);
    stream.Write(storeProductId);
    stream.Write(start);
    stream.Write(expires);
    stream.Write(lastCheck);
    stream.Write(autoRenew);
    stream.Write(purchaseToken);
}

void UpdateGoogleSubscriptionTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    transactionId = stream.ReadString();
    productId = stream.ReadString();
    storeProductId = stream.ReadString();
    start = stream.ReadDateTime();
    expires = stream.ReadDateTime();
    lastCheck = stream.ReadDateTime();
    autoRenew = stream.ReadBool();
    purchaseToken = stream.ReadString();
}

std::string UpdateGoogleSubscriptionTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.tid = transactionId;
    out.pid = productId;
    out.spid = storeProductId;
    out.st = JsonSeconds(start);
    out.ex = JsonSeconds(expires);
    out.lc = JsonSeconds(lastCheck);
    out.ar = autoRenew;
    out.to = purchaseToken;
    return ToJsonText(out);
}

bool UpdateGoogleSubscriptionTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    transactionId = parsed.tid;
    productId = parsed.pid;
    storeProductId = parsed.spid;
    start = FromJsonSeconds(parsed.st);
    expires = FromJsonSeconds(parsed.ex);
    lastCheck = FromJsonSeconds(parsed.lc);
    autoRenew = parsed.ar;
    purchaseToken = parsed.to;
    return true;
}

// Takes the same inventory path as a subscription entry in a purchase record. The arguments are
// absolute dates, not extensions, and the purchase token is not passed on.
void UpdateGoogleSubscriptionTransaction::Apply(TransactionDBBase& db, bool) {
    GameDB(db).Inventory().premiumPurchases.UpdateSubscription(productId, transactionId, start, expires, lastCheck,
                                                               autoRenew);
}

// The list runs in ascending CommandId, which puts id 79 between _v5 (78) and _v6 (90).
void RegisterPremiumPurchaseRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<PremiumPurchaseTransaction>());
    classes.push_back(TransactionClassOf<PremiumPurchaseTransaction_v2>());
    classes.push_back(TransactionClassOf<PremiumPurchaseTransaction_v3>());
    classes.push_back(TransactionClassOf<PremiumPurchaseTransaction_v4>());
    classes.push_back(TransactionClassOf<PremiumPurchaseTransaction_v5>());
    classes.push_back(TransactionClassOf<UpdateGoogleSubscriptionTransaction>());
    classes.push_back(TransactionClassOf<PremiumPurchaseTransaction_v6>());
}
