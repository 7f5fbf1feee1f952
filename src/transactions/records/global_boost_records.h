#pragma once
// The game-wide timed boosts: start one, lengthen it, use up part of it, remove it. A boost item
// spent on the activation travels with the record and is taken from the inventory.
//
// Binary after the header, in this order, and JSON keys:
//   Add:    int32 type "ty", date-time startTime "st", time span duration "du", bool withAd "ad",
//           int32 itemType "it", int32 itemCount "ic"
//   Extend: int32 type "ty", time span duration "du", bool withAd "ad", int32 itemType "it",
//           int32 itemCount "ic"
//   Reduce: int32 type "ty", time span duration "du"
//   Remove: int32 type "ty"
// In JSON a time span is its whole seconds rounded down, so -2.5 s is -3.

#include <limits>

#include "statedb/partitions/global_boost_types.h"
#include "statedb/partitions/item_types.h"
#include "transactions/records/catalogue_record.h"
#include "transactions/transaction_registry.h"

// A boost duration as JSON carries it: whole seconds rounded down, saturated at the int32 limits.
inline std::int32_t FlooredSeconds(engine::TimeSpan span) {
    std::int64_t seconds = span.ticks / engine::TicksPerSecond;
    if (span.ticks % engine::TicksPerSecond < 0) --seconds;
    if (seconds > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (seconds < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}

class AddGlobalBoostTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 57;
    std::string_view TypeName() const override { return "AddGlobalBoostTransaction"; }

    AddGlobalBoostTransaction() = default;
    AddGlobalBoostTransaction(GlobalBoostTypes type, engine::DateTime startTime, engine::TimeSpan duration, bool withAd)
        : type(type), startTime(startTime), duration(duration), withAd(withAd) {}
    // The boost item the activation uses up and how many of it.
    void SetCost(ItemTypes item, std::int32_t count) {
        itemType = item;
        itemCount = count;
    }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Registers the boost unless one of the type is stored (that one is left as it is); counts
    // the ad and uses the items either way.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        GlobalBoostTypes ty = GlobalBoostTypes::Unknown;
        std::int32_t st = 0;
        std::int32_t du = 0;
        bool ad = false;
        ItemTypes it = ItemTypes::Unknown;
        std::int32_t ic = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("ty", ty);
            fields("st", st);
            fields("du", du);
            fields("ad", ad);
            fields("it", it);
            fields("ic", ic);
        }
    };

private:
    GlobalBoostTypes type = GlobalBoostTypes::Unknown;
    engine::DateTime startTime = NoDateTime;
    engine::TimeSpan duration;
    bool withAd = false;
    ItemTypes itemType = ItemTypes::Unknown;
    std::int32_t itemCount = 0;
};

class ExtendGlobalBoostTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 58;
    std::string_view TypeName() const override { return "ExtendGlobalBoostTransaction"; }

    ExtendGlobalBoostTransaction() = default;
    ExtendGlobalBoostTransaction(GlobalBoostTypes type, engine::TimeSpan duration, bool withAd)
        : type(type), duration(duration), withAd(withAd) {}
    void SetCost(ItemTypes item, std::int32_t count) {
        itemType = item;
        itemCount = count;
    }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Moves the stored boost's end later by the whole seconds of the duration (nothing when none
    // is stored); counts the ad and uses the items either way.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        GlobalBoostTypes ty = GlobalBoostTypes::Unknown;
        std::int32_t du = 0;
        bool ad = false;
        ItemTypes it = ItemTypes::Unknown;
        std::int32_t ic = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("ty", ty);
            fields("du", du);
            fields("ad", ad);
            fields("it", it);
            fields("ic", ic);
        }
    };

private:
    GlobalBoostTypes type = GlobalBoostTypes::Unknown;
    engine::TimeSpan duration;
    bool withAd = false;
    ItemTypes itemType = ItemTypes::Unknown;
    std::int32_t itemCount = 0;
};

class ReduceGlobalBoostTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 60;
    std::string_view TypeName() const override { return "ReduceGlobalBoostTransaction"; }

    ReduceGlobalBoostTransaction() = default;
    ReduceGlobalBoostTransaction(GlobalBoostTypes type, engine::TimeSpan duration) : type(type), duration(duration) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Moves the stored boost's start later by the whole seconds used up, never past its end.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        GlobalBoostTypes ty = GlobalBoostTypes::Unknown;
        std::int32_t du = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("ty", ty);
            fields("du", du);
        }
    };

private:
    GlobalBoostTypes type = GlobalBoostTypes::Unknown;
    engine::TimeSpan duration;
};

class RemoveGlobalBoostTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 59;
    std::string_view TypeName() const override { return "RemoveGlobalBoostTransaction"; }

    RemoveGlobalBoostTransaction() = default;
    explicit RemoveGlobalBoostTransaction(GlobalBoostTypes type) : type(type) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        GlobalBoostTypes ty = GlobalBoostTypes::Unknown;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("ty", ty);
        }
    };

private:
    GlobalBoostTypes type = GlobalBoostTypes::Unknown;
};

void RegisterGlobalBoostRecords(TransactionRegistry::ClassList& classes);
