#pragma once
// Real-money store purchases. Every store transaction id is granted at most once, however often
// the store delivers the purchase again and however often the journal is replayed: the ids are
// looked up in the inventory's purchase record before anything is granted. Receipts and purchase
// tokens are stored and sent unchanged and never logged.
//
// Id 25, binary after the header and JSON: int32 storeId "sid", string productId "pid", string
// storeProductId "spid", string transactionId "tid", string receipt "re", date-time timestamp
// "time".
// Ids 26, 39, 53, 78, 90, binary after the header: int32 storeId; string receipt (not id 90);
// date-time timestamp; int32 count and the entries; float trackingPrice; string trackingCurrency;
// string trackingPid (id 90 only). JSON: "sid", "pu", "re" (not id 90), "time", "tc", "tp", "tpid"
// (id 90 only).
// Entries (JSON keys in the order of the fields): ids 26, 39 tid, pid, spid; id 53 adds bool nc
// and int32 sc; ids 78, 90 tid, pid, spid, string ty, int32 st, int32 ex, int32 sc, bool ar, whose
// binary form begins pid, spid, tid.
// Id 79, binary after the header and JSON: string transactionId "tid", string productId "pid",
// string storeProductId "spid", date-time start "st", expires "ex", lastCheck "lc", bool autoRenew
// "ar", string purchaseToken "to".

#include <type_traits>
#include <vector>

#include "transactions/records/catalogue_record.h"
#include "transactions/transaction_registry.h"

class PremiumPurchaseTransaction final : public CatalogueRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 25;
    std::string_view TypeName() const override { return "PremiumPurchaseTransaction"; }

    PremiumPurchaseTransaction() = default;
    PremiumPurchaseTransaction(std::int32_t storeId, NullableString productId, NullableString storeProductId,
                               NullableString transactionId, NullableString receipt, engine::DateTime timestamp)
        : storeId(storeId),
          productId(std::move(productId)),
          storeProductId(std::move(storeProductId)),
          transactionId(std::move(transactionId)),
          receipt(std::move(receipt)),
          timestamp(timestamp) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Records the non-consumable unless its transaction id is recorded; reports nothing.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV1Json {
        std::int32_t sid = 0;
        NullableString pid;
        NullableString spid;
        NullableString tid;
        NullableString re;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV1Json::VisitFields(fields);
            fields("sid", sid);
            fields("pid", pid);
            fields("spid", spid);
            fields("tid", tid);
            fields("re", re);
            fields("time", time);
        }
    };

private:
    std::int32_t storeId = 0;
    NullableString productId;
    NullableString storeProductId;
    NullableString transactionId;
    NullableString receipt;
    engine::DateTime timestamp = NoDateTime;
};

// An entry of ids 26 and 39: every purchase is a non-consumable.
struct NonConsumablePurchaseData {
    static constexpr std::size_t MinBytes = 3;  // three null strings

    NullableString tid;
    NullableString pid;
    NullableString spid;

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("tid", tid);
        fields("pid", pid);
        fields("spid", spid);
    }
};

// An entry of id 53: a non-consumable, or a consumable pack of SpaceCash.
struct FlaggedPurchaseData {
    static constexpr std::size_t MinBytes = 8;

    NullableString tid;
    NullableString pid;
    NullableString spid;
    bool nc = false;         // non-consumable
    std::int32_t sc = 0;     // SpaceCash granted by a consumable

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("tid", tid);
        fields("pid", pid);
        fields("spid", spid);
        fields("nc", nc);
        fields("sc", sc);
    }
};

enum class PurchaseProductType : std::int32_t {
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2,
};

// An entry of ids 78 and 90: its kind is named by `ty`.
struct TypedPurchaseData {
    static constexpr std::size_t MinBytes = 17;

    NullableString tid;
    NullableString pid;
    NullableString spid;
    NullableString ty;       // "Consumable", "NonConsumable" or "Subscription"
    std::int32_t st = 0;     // subscription start, Unix seconds
    std::int32_t ex = 0;     // subscription expiry, Unix seconds
    std::int32_t sc = 0;     // SpaceCash granted by a consumable
    bool ar = false;         // the subscription renews automatically

    // Exactly "NonConsumable" or "Subscription"; any other text, or none, is a consumable.
    PurchaseProductType ProductType() const;
    engine::DateTime Start() const { return FromJsonSeconds(st); }
    engine::DateTime Expires() const { return FromJsonSeconds(ex); }

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("tid", tid);
        fields("pid", pid);
        fields("spid", spid);
        fields("ty", ty);
        fields("st", st);
        fields("ex", ex);
        fields("sc", sc);
        fields("ar", ar);
    }
};

// Ids 26 to 78 carry the store's receipt; id 90 drops it and names the product bought instead.
enum class StorePurchaseForm { WithReceipt, WithTrackingPid };

template <class Header, class Entry, StorePurchaseForm Form>
class StorePurchaseRecord : public CatalogueRecord<Header> {
public:
    using PurchaseData = Entry;
    static constexpr bool HasReceipt = Form == StorePurchaseForm::WithReceipt;

    StorePurchaseRecord() = default;
    StorePurchaseRecord(std::int32_t storeId, NullableString receipt, engine::DateTime timestamp)
        requires HasReceipt
        : storeId(storeId), receipt(std::move(receipt)), timestamp(timestamp) {}
    StorePurchaseRecord(std::int32_t storeId, engine::DateTime timestamp)
        requires(!HasReceipt)
        : storeId(storeId), timestamp(timestamp) {}

    // Member templates, so that an explicit instantiation of the record leaves out the overloads
    // its entry type does not take.
    template <class E = Entry>
        requires std::is_same_v<E, NonConsumablePurchaseData>
    void AddPurchase(NullableString transactionId, NullableString productId, NullableString storeProductId) {
        purchases.push_back({std::move(transactionId), std::move(productId), std::move(storeProductId)});
    }
    template <class E = Entry>
        requires(!std::is_same_v<E, NonConsumablePurchaseData>)
    void AddPurchase(NullableString transactionId, NullableString productId, NullableString storeProductId,
                     bool nonConsumable, std::int32_t spaceCash) {
        E entry;
        entry.tid = std::move(transactionId);
        entry.pid = std::move(productId);
        entry.spid = std::move(storeProductId);
        entry.sc = spaceCash;
        if constexpr (std::is_same_v<E, FlaggedPurchaseData>) {
            entry.nc = nonConsumable;
        } else {
            entry.ty = nonConsumable ? "NonConsumable" : "Consumable";
        }
        purchases.push_back(std::move(entry));
    }
    template <class E = Entry>
        requires std::is_same_v<E, TypedPurchaseData>
    void AddSubscription(NullableString transactionId, NullableString productId, NullableString storeProductId,
                         engine::DateTime start, engine::DateTime end, bool autoRenew) {
        TypedPurchaseData entry;
        entry.tid = std::move(transactionId);
        entry.pid = std::move(productId);
        entry.spid = std::move(storeProductId);
        entry.ty = "Subscription";
        entry.st = JsonSeconds(start);
        entry.ex = JsonSeconds(end);
        entry.ar = autoRenew;
        purchases.push_back(std::move(entry));
    }

    // The price the player paid, for the tracking report.
    void SetPrice(float price, NullableString currency)
        requires HasReceipt
    {
        trackingPrice = price;
        trackingCurrency = std::move(currency);
    }
    void SetPrice(NullableString pid, float price, NullableString currency)
        requires(!HasReceipt)
    {
        trackingPid = std::move(pid);
        trackingPrice = price;
        trackingCurrency = std::move(currency);
    }

    const std::vector<Entry>& Purchases() const { return purchases; }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Grants each entry whose transaction id is new, in list order; a subscription's period is
    // updated even when its id is known. When any entry was new and this is not a replay, the
    // purchase goes to the tracking report.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        std::int32_t sid = 0;
        std::vector<Entry> pu;
        NullableString re;
        std::int32_t time = 0;
        NullableString tc;
        float tp = 0;
        NullableString tpid;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("sid", sid);
            fields("pu", pu);
            if constexpr (HasReceipt) fields("re", re);
            fields("time", time);
            fields("tc", tc);
            fields("tp", tp);
            if constexpr (!HasReceipt) fields("tpid", tpid);
        }
    };

private:
    std::int32_t storeId = 0;
    std::vector<Entry> purchases;
    NullableString receipt;
    engine::DateTime timestamp = NoDateTime;
    NullableString trackingCurrency;
    float trackingPrice = 0;
    NullableString trackingPid;
};

class PremiumPurchaseTransaction_v2 final
    : public StorePurchaseRecord<TransactionV1, NonConsumablePurchaseData, StorePurchaseForm::WithReceipt> {
public:
    static constexpr std::int32_t CommandId = 26;
    using StorePurchaseRecord::StorePurchaseRecord;
    std::string_view TypeName() const override { return "PremiumPurchaseTransaction_v2"; }
};

class PremiumPurchaseTransaction_v3 final
    : public StorePurchaseRecord<TransactionV2, NonConsumablePurchaseData, StorePurchaseForm::WithReceipt> {
public:
    static constexpr std::int32_t CommandId = 39;
    using StorePurchaseRecord::StorePurchaseRecord;
    std::string_view TypeName() const override { return "PremiumPurchaseTransaction_v3"; }
};

class PremiumPurchaseTransaction_v4 final
    : public StorePurchaseRecord<TransactionV2, FlaggedPurchaseData, StorePurchaseForm::WithReceipt> {
public:
    static constexpr std::int32_t CommandId = 53;
    using StorePurchaseRecord::StorePurchaseRecord;
    std::string_view TypeName() const override { return "PremiumPurchaseTransaction_v4"; }
};

class PremiumPurchaseTransaction_v5 final
    : public StorePurchaseRecord<TransactionV2, TypedPurchaseData, StorePurchaseForm::WithReceipt> {
public:
    static constexpr std::int32_t CommandId = 78;
    using StorePurchaseRecord::StorePurchaseRecord;
    std::string_view TypeName() const override { return "PremiumPurchaseTransaction_v5"; }
};

class PremiumPurchaseTransaction_v6 final
    : public StorePurchaseRecord<TransactionV2, TypedPurchaseData, StorePurchaseForm::WithTrackingPid> {
public:
    static constexpr std::int32_t CommandId = 90;
    using StorePurchaseRecord::StorePurchaseRecord;
    std::string_view TypeName() const override { return "PremiumPurchaseTransaction_v6"; }
};

class UpdateGoogleSubscriptionTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 79;
    std::string_view TypeName() const override { return "UpdateGoogleSubscriptionTransaction"; }

    UpdateGoogleSubscriptionTransaction() = default;
    UpdateGoogleSubscriptionTransaction(NullableString transactionId, NullableString productId,
                                        NullableString storeProductId, engine::DateTime start, engine::DateTime expires,
                                        engine::DateTime lastCheck, bool autoRenew, NullableString token)
        : transactionId(std::move(transactionId)),
          productId(std::move(productId)),
          storeProductId(std::move(storeProductId)),
          start(start),
          expires(expires),
          lastCheck(lastCheck),
          autoRenew(autoRenew),
          purchaseToken(std::move(token)) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Updates the period of the subscription of the transaction id, or records it.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        NullableString tid;
        NullableString pid;
        NullableString spid;
        std::int32_t st = 0;
        std::int32_t ex = 0;
        std::int32_t lc = 0;
        bool ar = false;
        NullableString to;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("tid", tid);
            fields("pid", pid);
            fields("spid", spid);
            fields("st", st);
            fields("ex", ex);
            fields("lc", lc);
            fields("ar", ar);
            fields("to", to);
        }
    };

private:
    NullableString transactionId;
    NullableString productId;
    NullableString storeProductId;
    engine::DateTime start = NoDateTime;
    engine::DateTime expires = NoDateTime;
    engine::DateTime lastCheck = NoDateTime;
    bool autoRenew = false;
    NullableString purchaseToken;
};

void RegisterPremiumPurchaseRecords(TransactionRegistry::ClassList& classes);
