#pragma once
// In-game purchases paid with SpaceCash or microchips: items, instant credits and energy, and
// using up an instant-credits item. Credits and energy are set to the balance the record carries;
// SpaceCash, microchips and items change by deltas, taken without a floor at 0.
//
// Binary after the header, in this order, and JSON keys:
//   PurchaseItemTransaction:           int32 itemType "it", int32 itemAmount "ia", int32 cost "co"
//   PurchaseItemTransaction_v2:        int32 itemType "it", int32 itemAmount "ia",
//                                      int32 currencyType "ct", int32 cost "co"
//   PurchaseInstantCreditsTransaction: double credits "cr", double creditsBalance "crb",
//                                      int32 cost "co", date-time time "time"
//   UseInstantCreditsTransaction:      double credits "cr", double creditsBalance "crb",
//                                      int32 item "it", date-time time "time"
//   PurchaseEnergyTransaction:         string productId "pid", int32 energy "en",
//                                      float energyBalance "eb", int32 cost "co",
//                                      date-time timestamp "time"

#include "statedb/partitions/item_types.h"
#include "transactions/records/catalogue_record.h"
#include "transactions/stored_enums.h"
#include "transactions/transaction_registry.h"

class PurchaseItemTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 54;
    std::string_view TypeName() const override { return "PurchaseItemTransaction"; }

    PurchaseItemTransaction() = default;
    PurchaseItemTransaction(ItemTypes itemType, std::int32_t itemAmount, std::int32_t cost)
        : itemType(itemType), itemAmount(itemAmount), cost(cost) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Holds when the database holds at least `cost` SpaceCash.
    bool CheckPreConditions(TransactionDBBase& db) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        ItemTypes it = ItemTypes::Unknown;
        std::int32_t ia = 0;
        std::int32_t co = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("it", it);
            fields("ia", ia);
            fields("co", co);
        }
    };

private:
    ItemTypes itemType = ItemTypes::Unknown;
    std::int32_t itemAmount = 0;
    std::int32_t cost = 0;
};

class PurchaseItemTransaction_v2 final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 67;
    std::string_view TypeName() const override { return "PurchaseItemTransaction_v2"; }

    PurchaseItemTransaction_v2() = default;
    PurchaseItemTransaction_v2(ItemTypes itemType, std::int32_t itemAmount, CurrencyTypes currencyType,
                               std::int32_t cost)
        : itemType(itemType), itemAmount(itemAmount), currencyType(currencyType), cost(cost) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Takes the cost in microchips or SpaceCash (any other currency takes nothing), then adds the
    // items.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        ItemTypes it = ItemTypes::Unknown;
        std::int32_t ia = 0;
        CurrencyTypes ct = CurrencyTypes::Credits;
        std::int32_t co = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("it", it);
            fields("ia", ia);
            fields("ct", ct);
            fields("co", co);
        }
    };

private:
    ItemTypes itemType = ItemTypes::Unknown;
    std::int32_t itemAmount = 0;
    CurrencyTypes currencyType = CurrencyTypes::Credits;
    std::int32_t cost = 0;
};

class PurchaseInstantCreditsTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 55;
    std::string_view TypeName() const override { return "PurchaseInstantCreditsTransaction"; }

    PurchaseInstantCreditsTransaction() = default;
    PurchaseInstantCreditsTransaction(double credits, double creditsBalance, std::int32_t cost,
                                      engine::DateTime timestamp)
        : credits(credits), creditsBalance(creditsBalance), cost(cost), time(timestamp) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Sets the credits balance (the bought amount itself is only reported) and takes the cost.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        double cr = 0;
        double crb = 0;
        std::int32_t co = 0;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("cr", cr);
            fields("crb", crb);
            fields("co", co);
            fields("time", time);
        }
    };

private:
    double credits = 0;
    double creditsBalance = 0;
    std::int32_t cost = 0;
    engine::DateTime time = NoDateTime;
};

class UseInstantCreditsTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 62;
    std::string_view TypeName() const override { return "UseInstantCreditsTransaction"; }

    UseInstantCreditsTransaction() = default;
    UseInstantCreditsTransaction(double credits, double creditsBalance, ItemTypes item, engine::DateTime timestamp)
        : credits(credits), creditsBalance(creditsBalance), item(item), time(timestamp) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Sets the credits balance and uses one item (its count stays at 0 or above).
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        double cr = 0;
        double crb = 0;
        ItemTypes it = ItemTypes::Unknown;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("cr", cr);
            fields("crb", crb);
            fields("it", it);
            fields("time", time);
        }
    };

private:
    double credits = 0;
    double creditsBalance = 0;
    ItemTypes item = ItemTypes::Unknown;
    engine::DateTime time = NoDateTime;
};

class PurchaseEnergyTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 65;
    std::string_view TypeName() const override { return "PurchaseEnergyTransaction"; }

    PurchaseEnergyTransaction() = default;
    PurchaseEnergyTransaction(NullableString productId, std::int32_t energy, float energyBalance, std::int32_t cost,
                              engine::DateTime timestamp)
        : productId(std::move(productId)),
          energy(energy),
          energyBalance(energyBalance),
          cost(cost),
          timestamp(timestamp) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Sets the energy balance when the record's whole second is later than the stored energy
    // time (the backend replays the same rule), then takes the cost in any case.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        NullableString pid;
        std::int32_t en = 0;
        float eb = 0;
        std::int32_t co = 0;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("pid", pid);
            fields("en", en);
            fields("eb", eb);
            fields("co", co);
            fields("time", time);
        }
    };

private:
    NullableString productId;
    std::int32_t energy = 0;
    float energyBalance = 0;
    std::int32_t cost = 0;
    engine::DateTime timestamp = NoDateTime;
};

void RegisterShopPurchaseRecords(TransactionRegistry::ClassList& classes);
