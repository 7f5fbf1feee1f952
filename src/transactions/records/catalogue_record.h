#pragma once
// What every record of the catalogue shares. Each record states its own binary field order in
// Serialize and Deserialize and its JSON keys in its nested `json` record; the two orders differ
// in several records and both are fixed once released, because stored journals and the backend's
// replay read them as written.
//
//   - the database version moves on by one per record;
//   - no record is ever folded into its neighbour;
//   - a record has no precondition unless it says otherwise;
//   - in JSON a date-time is int32 Unix seconds (fraction dropped) and a time span int32 whole
//     seconds (truncated toward zero), unless a record says otherwise.

#include <cassert>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/system/date_time.h"
#include "foundation/time_util.h"
#include "statedb/transaction_db.h"
#include "transactions/json_fields.h"
#include "transactions/transaction_v2.h"

template <class Header>
struct JsonHeaderOf;
template <>
struct JsonHeaderOf<TransactionV1> {
    using type = TransactionV1Json;
};
template <>
struct JsonHeaderOf<TransactionV2> {
    using type = TransactionV2Json;
};

template <class Header>
class CatalogueRecord : public Header {
public:
    using HeaderJson = typename JsonHeaderOf<Header>::type;

    std::int32_t DBIncrement() const final { return 1; }
    bool CanBeMerged(const ITransaction&) const override { return false; }
    void Merge(const ITransaction&) override {}
    bool CheckPreConditions(TransactionDBBase&) override { return true; }

protected:
    // Records are applied only to the game's database image.
    static TransactionDB& GameDB(TransactionDBBase& db) {
        assert(dynamic_cast<TransactionDB*>(&db) != nullptr);
        return static_cast<TransactionDB&>(db);
    }

    // A fresh JSON record of this record's own `json` type with the header keys filled in.
    template <class Json>
    Json JsonWithHeader() const {
        Json out;
        static_cast<HeaderJson&>(out) = HeaderJson(static_cast<const Header&>(*this));
        return out;
    }

    // Parses `text` into `parsed` and takes the header from it. False, with the record unchanged,
    // when the text does not hold every key with the right type.
    template <class Json>
    bool ParseJson(std::string_view text, Json& parsed) {
        if (!FromJsonText(text, parsed)) return false;
        Header::fromJson(static_cast<const HeaderJson&>(parsed));
        return true;
    }
};

// The tower a record names, created when missing; a null tower id names the tower of the empty id.
inline TowersTower& TowerNamed(TransactionDB& db, const NullableString& towerId) {
    return db.Towers().GetTower(towerId.value_or(std::string()));
}

// A date-time as JSON carries it: whole seconds since 1970-01-01 UTC.
inline std::int32_t JsonSeconds(engine::DateTime time) { return TimeUtil::ToUnixtime(time); }
inline engine::DateTime FromJsonSeconds(std::int32_t seconds) { return TimeUtil::FromUnixtime(seconds); }

// A time span as JSON carries it: its total seconds truncated toward zero, saturated at the int32
// limits.
inline std::int32_t WholeSeconds(engine::TimeSpan span) {
    const std::int64_t seconds = span.ticks / engine::TicksPerSecond;
    if (seconds > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (seconds < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}
inline engine::TimeSpan SpanOfSeconds(std::int32_t seconds) {
    return {static_cast<std::int64_t>(seconds) * engine::TicksPerSecond};
}

// The date-time a record field holds before it is set.
inline constexpr engine::DateTime NoDateTime = engine::DateTime::Utc(0);
