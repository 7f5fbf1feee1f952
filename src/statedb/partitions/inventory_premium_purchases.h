#pragma once
// The record of every store purchase: non-consumables, consumables and subscriptions, each in
// recording order. A store transaction id is granted at most once.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/date_time.h"
#include "foundation/data_stream.h"
#include "statedb/partitions/premium_purchase_config.h"

class PremiumPurchaseEntry {
public:
    PremiumPurchaseEntry() = default;
    PremiumPurchaseEntry(NullableString productId, NullableString transactionId, engine::DateTime time);

    const NullableString& ProductId() const { return pid; }
    const NullableString& TransactionId() const { return tid; }
    engine::DateTime Timestamp() const;

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("pid", pid);
        fields("tid", tid);
        fields("ts", ts);
    }

private:
    NullableString pid;
    NullableString tid;
    std::int32_t ts = 0;
};

class PremiumSubscriptionEntry {
public:
    PremiumSubscriptionEntry() = default;
    PremiumSubscriptionEntry(NullableString productId, NullableString transactionId)
        : pid(std::move(productId)), tid(std::move(transactionId)) {}

    const NullableString& ProductId() const { return pid; }
    const NullableString& TransactionId() const { return tid; }
    engine::DateTime Start() const;
    engine::DateTime Expires() const;
    engine::DateTime LastCheck() const;
    bool AutoRenew() const { return autoRenew; }
    void UpdateTiming(engine::DateTime start, engine::DateTime expires, engine::DateTime lastCheck, bool autoRenew);

    // Blob version 2; version 1 lacks autoRenew.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("pid", pid);
        fields("tid", tid);
        fields("start", start);
        fields("expires", expires);
        fields("lastCheck", lastCheck);
        fields("autoRenew", autoRenew);
    }

private:
    NullableString pid;
    NullableString tid;
    std::int32_t start = 0;
    std::int32_t expires = 0;
    std::int32_t lastCheck = 0;
    bool autoRenew = false;
};

struct ReadOnlyPremiumSubscriptionEntry {
    NullableString ProductId;
    NullableString TransactionId;
    engine::DateTime Start;
    engine::DateTime Expires;
    engine::DateTime LastCheck;
    bool AutoRenew = false;
};

struct PremiumSubscriptionPeriode {
    engine::DateTime Start;
    engine::DateTime Expires;
};

class InventoryPremiumPurchases {
public:
    // Whether the id is the store transaction id of any recorded purchase or subscription.
    bool ContainsTransactionId(const NullableString& transactionId) const;
    // Records the purchase unless its transaction id is recorded already; posts a
    // NonConsumablesUpdatedMessage on the global bus when it was recorded.
    void AddNonConsumable(NullableString productId, NullableString transactionId, engine::DateTime time);
    // Records the purchase unless its transaction id is recorded already.
    void AddConsumable(NullableString productId, NullableString transactionId, engine::DateTime time);
    // Gives the first subscription of the transaction id the new times (its product id stays), or
    // records a new subscription.
    void UpdateSubscription(NullableString productId, NullableString transactionId, engine::DateTime start,
                            engine::DateTime expires, engine::DateTime lastCheck, bool autoRenew);

    std::vector<NullableString> GetNonConsumables() const;
    std::optional<ReadOnlyPremiumSubscriptionEntry> GetSubscriptionByTransactionId(const NullableString& transactionId) const;
    // The periods of every recorded subscription that expires at or after `time`, by start. The
    // product id does not filter: the VIP logic joins the answers for each of its products.
    std::vector<PremiumSubscriptionPeriode> GetSubscriptionsAfter(const std::string& productId, engine::DateTime time) const;
    // Whether the product, or a product the shop may offer in its place (followed further), was
    // bought. False while there is no shop.
    bool HasPurchasedNonConsumable(const PremiumPurchaseConfig* config) const;

    const std::vector<PremiumPurchaseEntry>& NonConsumables() const { return nonConsumables; }
    const std::vector<PremiumPurchaseEntry>& Consumables() const { return consumables; }
    const std::vector<PremiumSubscriptionEntry>& Subscriptions() const { return subscriptions; }

    // Blob version 3: the non-consumables, the consumables, the subscriptions.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("nonConsumables", nonConsumables);
        fields("consumables", consumables);
        fields("subscriptions", subscriptions);
    }

private:
    std::vector<PremiumPurchaseEntry> nonConsumables;
    std::vector<PremiumPurchaseEntry> consumables;
    std::vector<PremiumSubscriptionEntry> subscriptions;
};
