/*
 * Records store purchases in three lists: non-consumables, consumables and subscriptions. The
 * transaction id identifies a purchase: adding one that any list already holds does nothing, while
 * a subscription with a known id gets new timing. Whether a non-consumable is owned is decided
 * with the shop's configs, because buying one product can also count as owning another. In the
 * blob, the lists follow each other and every entry carries its own version.
 */
#include "statedb/partitions/inventory_premium_purchases.h"

#include <algorithm>
#include <set>

#include "foundation/bus_messages.h"
#include "foundation/global_event_bus.h"
#include "foundation/time_util.h"
#include "statedb/partitions/blob_reading.h"

PremiumPurchaseEntry::PremiumPurchaseEntry(NullableString productId, NullableString transactionId, engine::DateTime time)
    : pid(std::move(productId)), tid(std::move(transactionId)), ts(TimeUtil::ToUnixtime(time)) {}

engine::DateTime PremiumPurchaseEntry::Timestamp() const { return TimeUtil::FromUnixtime(ts); }

void PremiumPurchaseEntry::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(pid);
    stream.Write(tid);
    stream.Write(ts);
}

void PremiumPurchaseEntry::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Inventory/PremiumPurchases/Entry data blob version: ")) return;
    pid = stream.ReadString();
    tid = stream.ReadString();
    ts = stream.ReadInt();
}

engine::DateTime PremiumSubscriptionEntry::Start() const { return TimeUtil::FromUnixtime(start); }
engine::DateTime PremiumSubscriptionEntry::Expires() const { return TimeUtil::FromUnixtime(expires); }
engine::DateTime PremiumSubscriptionEntry::LastCheck() const { return TimeUtil::FromUnixtime(lastCheck); }

void PremiumSubscriptionEntry::UpdateTiming(engine::DateTime start, engine::DateTime expires,
                                            engine::DateTime lastCheck, bool autoRenew) {
    // The parameters have the same names as the members, so this-> is needed to reach the stored
    // values.
    this->start = TimeUtil::ToUnixtime(start);
    this->expires = TimeUtil::ToUnixtime(expires);
    this->lastCheck = TimeUtil::ToUnixtime(lastCheck);
    this->autoRenew = autoRenew;
}

void PremiumSubscriptionEntry::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{2});
    stream.Write(pid);
    stream.Write(tid);
    stream.Write(start);
    stream.Write(expires);
    stream.Write(lastCheck);
    stream.Write(autoRenew);
}

void PremiumSubscriptionEntry::Deserialize(DataStream& stream) {
    const auto version =
        ReadKnownVersion(stream, 1, 2, "Unknown Inventory/PremiumPurchases/Subscriptionentry data blob version: ");
    if (!version) return;
    pid = stream.ReadString();
    tid = stream.ReadString();
    start = stream.ReadInt();
    expires = stream.ReadInt();
    lastCheck = stream.ReadInt();
    // A version 1 entry ends after lastCheck. ReadList fills newly made entries, so autoRenew then
    // keeps its initial value.
    if (*version >= 2) autoRenew = stream.ReadBool();
}

bool InventoryPremiumPurchases::ContainsTransactionId(const NullableString& transactionId) const {
    // The lambda is generic because purchases and subscriptions are different entry types.
    const auto matches = [&](const auto& entry) { return entry.TransactionId() == transactionId; };
    return std::any_of(nonConsumables.begin(), nonConsumables.end(), matches) ||
           std::any_of(consumables.begin(), consumables.end(), matches) ||
           std::any_of(subscriptions.begin(), subscriptions.end(), matches);
}

void InventoryPremiumPurchases::AddNonConsumable(NullableString productId, NullableString transactionId,
                                                 engine::DateTime time) {
    // This check has to run before transactionId is moved into the new entry. A purchase reported
    // again is dropped here and sends no second message.
    if (ContainsTransactionId(transactionId)) return;
    nonConsumables.emplace_back(std::move(productId), std::move(transactionId), time);
    // Sent after the entry is stored, so a listener that asks for the purchases finds the new one.
    // Consumables and subscriptions send no such message.
    GlobalEventBus::Instance().Notify(NonConsumablesUpdatedMessage{});
}

void InventoryPremiumPurchases::AddConsumable(NullableString productId, NullableString transactionId,
                                              engine::DateTime time) {
    if (ContainsTransactionId(transactionId)) return;
    consumables.emplace_back(std::move(productId), std::move(transactionId), time);
}

void InventoryPremiumPurchases::UpdateSubscription(NullableString productId, NullableString transactionId,
                                                   engine::DateTime start, engine::DateTime expires,
                                                   engine::DateTime lastCheck, bool autoRenew) {
    // Only subscriptions are searched, unlike in the two Add methods. For a known transaction the
    // stored product id stays and the one passed in is ignored.
    auto found = std::find_if(subscriptions.begin(), subscriptions.end(),
                              [&](const auto& entry) { return entry.TransactionId() == transactionId; });
    if (found == subscriptions.end()) {
        subscriptions.emplace_back(std::move(productId), std::move(transactionId));
        // Adding an entry can move the list's storage and invalidates the end iterator, so the
        // position is taken anew; the new entry is the last one.
        found = subscriptions.end() - 1;
    }
    found->UpdateTiming(start, expires, lastCheck, autoRenew);
}

std::vector<NullableString> InventoryPremiumPurchases::GetNonConsumables() const {
    std::vector<NullableString> ids;
    // One id per purchase in the order of buying, so null ids and repeated products are passed on
    // too.
    for (const auto& entry : nonConsumables) ids.push_back(entry.ProductId());
    return ids;
}

std::optional<ReadOnlyPremiumSubscriptionEntry> InventoryPremiumPurchases::GetSubscriptionByTransactionId(
    const NullableString& transactionId) const {
    for (const auto& entry : subscriptions) {
        if (entry.TransactionId() == transactionId) {
            return ReadOnlyPremiumSubscriptionEntry{entry.ProductId(), entry.TransactionId(), entry.Start(),
                                                    entry.Expires(),   entry.LastCheck(),     entry.AutoRenew()};
        }
    }
    return std::nullopt;
}

// The product id parameter is unused: periods of all subscriptions are returned, whatever their
// product.
std::vector<PremiumSubscriptionPeriode> InventoryPremiumPurchases::GetSubscriptionsAfter(const std::string&,
                                                                                          engine::DateTime time) const {
    std::vector<PremiumSubscriptionPeriode> periods;
    for (const auto& entry : subscriptions) {
        // A subscription that expires exactly at the given time is still included.
        if (entry.Expires() >= time) periods.push_back({entry.Start(), entry.Expires()});
    }
    // Callers get the periods by ascending start, and equal starts keep their list order.
    // Overlapping periods are not merged.
    std::stable_sort(periods.begin(), periods.end(), [](const auto& a, const auto& b) { return a.Start < b.Start; });
    return periods;
}

namespace {

// Answers whether the config's product was bought, or any product that may overwrite it, followed
// through all levels. If A names B as a possible overwrite and B names C, a purchase of C makes A
// count as bought.
bool BoughtAsOrInPlaceOf(const std::vector<PremiumPurchaseEntry>& bought, const IPremiumShopContext& shop,
                         const PremiumPurchaseConfig& config, std::set<const PremiumPurchaseConfig*>& visited) {
    // The overwrite relation is editor-made data; a cycle in it must not hang the client, so every
    // config is looked at once.
    if (!visited.insert(&config).second) return false;
    for (const auto& entry : bought) {
        if (!entry.ProductId()) continue;
        // Purchases are matched through the shop's config, so a product the shop no longer knows
        // cannot count. Product ids are compared instead of config addresses, so two configs of
        // the same product are equal here.
        const PremiumPurchaseConfig* found = shop.GetConfigById(*entry.ProductId());
        if (found && found->productId == config.productId) return true;
    }
    // The set of visited configs is shared by the whole search, not kept per branch. A config
    // reached a second time answers false, which loses nothing because its first visit covers it.
    for (const PremiumPurchaseConfig* overwrite : config.PossibleOverwrites()) {
        if (BoughtAsOrInPlaceOf(bought, shop, *overwrite, visited)) return true;
    }
    return false;
}

}  // namespace

bool InventoryPremiumPurchases::HasPurchasedNonConsumable(const PremiumPurchaseConfig* config) const {
    const IPremiumShopContext* shop = IPremiumShopContext::Instance();
    // Without a shop or a config the answer is that nothing was bought.
    if (!shop || !config) return false;
    // Each question needs a new set, since configs left over from an earlier one would be skipped
    // and answer false.
    std::set<const PremiumPurchaseConfig*> visited;
    return BoughtAsOrInPlaceOf(nonConsumables, *shop, *config, visited);
}

namespace {

// Writes the count and then the entries, each starting with its own version, so an entry's layout
// can change without a new version of the list around it.
template <class Entry>
void WriteList(DataStream& stream, const std::vector<Entry>& list) {
    stream.Write(static_cast<std::int32_t>(list.size()));
    for (const auto& entry : list) entry.Serialize(stream);
}

template <class Entry>
void ReadList(DataStream& stream, std::vector<Entry>& list) {
    list.clear();
    // The size passed is that of the version number, which every entry starts with.
    const auto count = ReadElementCount(stream, sizeof(std::int32_t));
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
        Entry entry;
        entry.Deserialize(stream);
        // An entry whose reading failed is still added, but the stream's failed state ends the
        // loop. Inventory::Deserialize then throws away the copy that holds this list.
        list.push_back(std::move(entry));
    }
}

}  // namespace

void InventoryPremiumPurchases::Serialize(DataStream& stream) const {
    // Later versions added their list at the end, so the order of these writes is part of the
    // format and must match the reads in Deserialize.
    stream.Write(std::int32_t{3});
    WriteList(stream, nonConsumables);
    WriteList(stream, consumables);
    WriteList(stream, subscriptions);
}

void InventoryPremiumPurchases::Deserialize(DataStream& stream) {
    const auto version = ReadKnownVersion(stream, 1, 3, "Unknown Inventory/PremiumPurchases data blob version: ");
    if (!version) return;
    ReadList(stream, nonConsumables);
    // A list that the blob's version does not have is not cleared and keeps its present entries.
    if (*version >= 2) ReadList(stream, consumables);
    if (*version >= 3) ReadList(stream, subscriptions);
}
