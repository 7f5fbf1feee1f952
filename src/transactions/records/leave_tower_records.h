#pragma once
// Leaving a tower: the leave time, per floor how far each ship had got in its cycle, and the
// tower's pending-idle-reward flag raised; and the retired suspend record, which only stored the
// credits balance.
//
// Leave, binary after the header: string towerId, date-time timestamp, int32 number of floors,
// then per floor int32 floor id, int32 number of values and each value as float.
// JSON: "ti", "time", "p" (a list of {"fi": floor id, "p": the values}).
// Suspend, binary and JSON alike: double creditsBalance ("crb"), date-time timestamp ("time").

#include <vector>

#include "statedb/partitions/insertion_ordered_map.h"
#include "transactions/records/catalogue_record.h"
#include "transactions/transaction_registry.h"

// Per floor id, the cycle progress of each of the floor's ships, in dock order.
using ShipProgressByFloor = InsertionOrderedMap<std::int32_t, std::vector<float>>;

// `OnlyLater`: whether the stored leave time moves only to a later second; the first version
// always overwrites it.
template <class Header, bool OnlyLater>
class LeaveTowerRecord : public CatalogueRecord<Header> {
public:
    LeaveTowerRecord() = default;
    LeaveTowerRecord(NullableString towerId, engine::DateTime timestamp, ShipProgressByFloor progress)
        : towerId(std::move(towerId)), timestamp(timestamp), progress(std::move(progress)) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Raises the flag and replaces all per-floor progress of the tower with the record's.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct jsonEntry {
        std::int32_t fi = 0;
        std::vector<float> p;

        template <class Fields>
        void VisitFields(Fields& fields) {
            fields("fi", fi);
            fields("p", p);
        }
    };

    struct json : JsonHeaderOf<Header>::type {
        NullableString ti;
        std::int32_t time = 0;
        std::vector<jsonEntry> p;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("ti", ti);
            fields("time", time);
            fields("p", p);
        }
    };

private:
    NullableString towerId;
    engine::DateTime timestamp = NoDateTime;
    ShipProgressByFloor progress;
};

class LeaveTowerTransaction final : public LeaveTowerRecord<TransactionV1, false> {
public:
    static constexpr std::int32_t CommandId = 7;
    using LeaveTowerRecord::LeaveTowerRecord;
    std::string_view TypeName() const override { return "LeaveTowerTransaction"; }
};

class LeaveTowerTransaction_v2 final : public LeaveTowerRecord<TransactionV1, true> {
public:
    static constexpr std::int32_t CommandId = 19;
    using LeaveTowerRecord::LeaveTowerRecord;
    std::string_view TypeName() const override { return "LeaveTowerTransaction_v2"; }
};

class LeaveTowerTransaction_v3 final : public LeaveTowerRecord<TransactionV2, true> {
public:
    static constexpr std::int32_t CommandId = 38;
    using LeaveTowerRecord::LeaveTowerRecord;
    std::string_view TypeName() const override { return "LeaveTowerTransaction_v3"; }
};

class SuspendTransaction final : public CatalogueRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 4;
    std::string_view TypeName() const override { return "SuspendTransaction"; }

    SuspendTransaction() = default;
    SuspendTransaction(double creditsBalance, engine::DateTime timestamp)
        : creditsBalance(creditsBalance), timestamp(timestamp) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV1Json {
        double crb = 0;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV1Json::VisitFields(fields);
            fields("crb", crb);
            fields("time", time);
        }
    };

private:
    double creditsBalance = 0;
    engine::DateTime timestamp = NoDateTime;
};

void RegisterLeaveTowerRecords(TransactionRegistry::ClassList& classes);
