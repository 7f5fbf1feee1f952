#pragma once
// One round of the symbol-match mini-game and the extra microchips for a video after it.
//
// Round, binary after the header and JSON alike: int32 microChips ("mc"), float energyValue
// ("en"), date-time timestamp ("time").
// Video bonus: int32 microChips ("mc").

#include "transactions/records/catalogue_record.h"
#include "transactions/transaction_registry.h"

class PlayMiniGameTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 63;
    std::string_view TypeName() const override { return "PlayMiniGameTransaction"; }

    PlayMiniGameTransaction() = default;
    // `energyValue` is the energy after paying for the round, at `timestamp`, the round's start.
    PlayMiniGameTransaction(float energyValue, engine::DateTime timestamp)
        : energyValue(energyValue), timestamp(timestamp) {}

    void SetMicroChips(std::int32_t amount) { microChips = amount; }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // The energy changes only when `timestamp` is later, in whole seconds, than the stored energy
    // time; the microchips are added in any case.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        std::int32_t mc = 0;
        float en = 0;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("mc", mc);
            fields("en", en);
            fields("time", time);
        }
    };

private:
    std::int32_t microChips = 0;
    float energyValue = 0;
    engine::DateTime timestamp = NoDateTime;
};

class WatchVideoMiniGameTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 64;
    std::string_view TypeName() const override { return "WatchVideoMiniGameTransaction"; }

    WatchVideoMiniGameTransaction() = default;
    explicit WatchVideoMiniGameTransaction(std::int32_t microChips) : microChips(microChips) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        std::int32_t mc = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("mc", mc);
        }
    };

private:
    std::int32_t microChips = 0;
};

void RegisterMiniGameRecords(TransactionRegistry::ClassList& classes);
