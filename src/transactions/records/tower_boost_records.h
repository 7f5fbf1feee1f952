#pragma once
// Boosts kept per tower by earlier versions of the game, and the one-time move of the first
// tower's double-income boost to the game-wide boosts. No current code makes these records; they
// stay so that stored journals replay as written.
//
// Binary after the header, in this order, and JSON keys:
//   Add:            string towerId "ti", int32 type "type", date-time startTime "st", time span
//                   duration "du"
//   Extend, Reduce: string towerId "ti", int32 type "type", time span duration "du"
//   Remove:         string towerId "ti", int32 type "type"
//   Migrate:        date-time time "time", time span duration "du"
// In JSON a duration is its whole seconds rounded down, except in the migration record, which
// truncates toward zero (-2.5 s is -2 there, -3 in the others).

#include "statedb/partitions/global_boost_types.h"
#include "transactions/records/catalogue_record.h"
#include "transactions/records/global_boost_records.h"
#include "transactions/transaction_registry.h"

template <class Header>
class TowerBoostAddRecord : public CatalogueRecord<Header> {
public:
    TowerBoostAddRecord() = default;
    TowerBoostAddRecord(NullableString towerId, GlobalBoostTypes type, engine::DateTime startTime,
                        engine::TimeSpan duration)
        : towerId(std::move(towerId)), type(type), startTime(startTime), duration(duration) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Registers the boost on the tower (created when missing) unless one of the type is stored;
    // a rewarded ad is counted in every case.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        NullableString ti;
        GlobalBoostTypes type = GlobalBoostTypes::Unknown;
        std::int32_t st = 0;
        std::int32_t du = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("ti", ti);
            fields("type", type);
            fields("st", st);
            fields("du", du);
        }
    };

private:
    NullableString towerId;
    GlobalBoostTypes type = GlobalBoostTypes::Unknown;
    engine::DateTime startTime = NoDateTime;
    engine::TimeSpan duration;
};

class AddTowerBoostTransaction final : public TowerBoostAddRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 11;
    using TowerBoostAddRecord::TowerBoostAddRecord;
    std::string_view TypeName() const override { return "AddTowerBoostTransaction"; }
};

class AddTowerBoostTransaction_v2 final : public TowerBoostAddRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 29;
    using TowerBoostAddRecord::TowerBoostAddRecord;
    std::string_view TypeName() const override { return "AddTowerBoostTransaction_v2"; }
};

// Extend lengthens a stored boost and counts a rewarded ad in every case; Reduce uses up part of
// it and counts nothing. Both carry the same fields.
enum class TowerBoostSpanChange { Extend, Reduce };

template <class Header, TowerBoostSpanChange Change>
class TowerBoostSpanRecord : public CatalogueRecord<Header> {
public:
    TowerBoostSpanRecord() = default;
    TowerBoostSpanRecord(NullableString towerId, GlobalBoostTypes type, engine::TimeSpan duration)
        : towerId(std::move(towerId)), type(type), duration(duration) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        NullableString ti;
        GlobalBoostTypes type = GlobalBoostTypes::Unknown;
        std::int32_t du = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("ti", ti);
            fields("type", type);
            fields("du", du);
        }
    };

private:
    NullableString towerId;
    GlobalBoostTypes type = GlobalBoostTypes::Unknown;
    engine::TimeSpan duration;
};

class ExtendTowerBoostTransaction final : public TowerBoostSpanRecord<TransactionV1, TowerBoostSpanChange::Extend> {
public:
    static constexpr std::int32_t CommandId = 13;
    using TowerBoostSpanRecord::TowerBoostSpanRecord;
    std::string_view TypeName() const override { return "ExtendTowerBoostTransaction"; }
};

class ExtendTowerBoostTransaction_v2 final : public TowerBoostSpanRecord<TransactionV2, TowerBoostSpanChange::Extend> {
public:
    static constexpr std::int32_t CommandId = 35;
    using TowerBoostSpanRecord::TowerBoostSpanRecord;
    std::string_view TypeName() const override { return "ExtendTowerBoostTransaction_v2"; }
};

class ReduceTowerBoostTransaction final : public TowerBoostSpanRecord<TransactionV1, TowerBoostSpanChange::Reduce> {
public:
    static constexpr std::int32_t CommandId = 14;
    using TowerBoostSpanRecord::TowerBoostSpanRecord;
    std::string_view TypeName() const override { return "ReduceTowerBoostTransaction"; }
};

class ReduceTowerBoostTransaction_v2 final : public TowerBoostSpanRecord<TransactionV2, TowerBoostSpanChange::Reduce> {
public:
    static constexpr std::int32_t CommandId = 40;
    using TowerBoostSpanRecord::TowerBoostSpanRecord;
    std::string_view TypeName() const override { return "ReduceTowerBoostTransaction_v2"; }
};

template <class Header>
class TowerBoostRemoveRecord : public CatalogueRecord<Header> {
public:
    TowerBoostRemoveRecord() = default;
    TowerBoostRemoveRecord(NullableString towerId, GlobalBoostTypes type) : towerId(std::move(towerId)), type(type) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        NullableString ti;
        GlobalBoostTypes type = GlobalBoostTypes::Unknown;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("ti", ti);
            fields("type", type);
        }
    };

private:
    NullableString towerId;
    GlobalBoostTypes type = GlobalBoostTypes::Unknown;
};

class RemoveTowerBoostTransaction final : public TowerBoostRemoveRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 12;
    using TowerBoostRemoveRecord::TowerBoostRemoveRecord;
    std::string_view TypeName() const override { return "RemoveTowerBoostTransaction"; }
};

class RemoveTowerBoostTransaction_v2 final : public TowerBoostRemoveRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 41;
    using TowerBoostRemoveRecord::TowerBoostRemoveRecord;
    std::string_view TypeName() const override { return "RemoveTowerBoostTransaction_v2"; }
};

class MigrateTowerBoostTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 56;
    std::string_view TypeName() const override { return "MigrateTowerBoostTransaction"; }

    MigrateTowerBoostTransaction() = default;
    MigrateTowerBoostTransaction(engine::DateTime time, engine::TimeSpan duration) : duration(duration), time(time) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Drops "Tower_01"'s own double-income boost (the tower is created when missing) and starts
    // the game-wide one from `time` for `duration`, unless one is stored already.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        std::int32_t time = 0;
        std::int32_t du = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("time", time);
            fields("du", du);
        }
    };

private:
    engine::TimeSpan duration;
    engine::DateTime time = NoDateTime;
};

void RegisterTowerBoostRecords(TransactionRegistry::ClassList& classes);
