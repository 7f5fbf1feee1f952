#pragma once
// Timed boosts: one entry per boost type, an interval during which an effect of the economy is
// raised. `TowersBoosts` is the game's global set, `TowersTowerBoosts` a tower's own (older data);
// the two have one shape and differ only in their error line.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/system/date_time.h"
#include "foundation/data_stream.h"
#include "statedb/partitions/global_boost_types.h"
#include "statedb/partitions/insertion_ordered_map.h"

class JsonFieldWriter;

class TowersBoostsEntry {
public:
    TowersBoostsEntry() = default;
    TowersBoostsEntry(GlobalBoostTypes type, engine::DateTime start, engine::DateTime end);

    GlobalBoostTypes Type() const { return type; }
    engine::DateTime StartTime() const;
    engine::DateTime EndTime() const;
    // StartTime <= now <= EndTime, both ends inclusive, at full precision.
    bool IsActive(engine::DateTime now) const;
    // Moves the end back by the span's whole seconds (rounded down).
    void Extend(engine::TimeSpan span);
    // Moves the start up by the span's whole seconds, never past the end.
    void Reduce(engine::TimeSpan span);

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("type", type);
        fields("start", start);
        fields("end", end);
    }

private:
    GlobalBoostTypes type = GlobalBoostTypes::Unknown;
    std::int32_t start = 0;
    std::int32_t end = 0;
};

class BoostSet {
public:
    // The entry of the type, or null.
    TowersBoostsEntry* GetBoost(GlobalBoostTypes type);
    const TowersBoostsEntry* GetBoost(GlobalBoostTypes type) const;
    // Registers a boost from `start` for `span` unless one of the type exists: a present boost,
    // even an ended one, is neither extended nor restarted.
    void AddBoost(GlobalBoostTypes type, engine::DateTime start, engine::TimeSpan span);
    void RemoveBoost(GlobalBoostTypes type);
    // The entries in the index's order.
    std::vector<TowersBoostsEntry> Entries() const;

    // Blob version 1: the entries of the index, in its order.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        if constexpr (std::is_same_v<Fields, JsonFieldWriter>) {
            fields("boostData", Entries());
        } else {
            fields("boostData", boostData);
            lookup.Reset();
        }
    }

protected:
    explicit BoostSet(const char* unknownVersionMessage) : unknownVersionMessage(unknownVersionMessage) {}

private:
    using Index = LazyIndex<GlobalBoostTypes, TowersBoostsEntry>;
    Index::Map& Lookup() const;

    const char* unknownVersionMessage;
    std::vector<TowersBoostsEntry> boostData;
    Index lookup;
};

class TowersBoosts : public BoostSet {
public:
    TowersBoosts() : BoostSet("Unknown Tower/Boosts data blob version: ") {}
};

class TowersTowerBoosts : public BoostSet {
public:
    TowersTowerBoosts() : BoostSet("Unknown Towers/Tower/Boosts data blob version: ") {}
};
