#pragma once
// The player's achievements: unlocked, and submitted to the platform's achievement service.

#include <string>
#include <type_traits>
#include <vector>

#include "foundation/data_stream.h"
#include "statedb/partitions/insertion_ordered_map.h"

class JsonFieldWriter;

class StatisticsAchievementEntry {
public:
    StatisticsAchievementEntry() = default;
    explicit StatisticsAchievementEntry(std::string id) : id(std::move(id)) {}

    const NullableString& Id() const { return id; }
    bool Unlocked() const { return unlocked; }
    bool Submitted() const { return submitted; }
    void SetUnlocked() { unlocked = true; }
    void SetSubmitted() { submitted = true; }

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("id", id);
        fields("unlocked", unlocked);
        fields("submitted", submitted);
    }

private:
    NullableString id;
    bool unlocked = false;
    bool submitted = false;
};

class StatisticsAchievements {
public:
    bool IsAchievementUnlocked(const std::string& id) const;
    // Creates the entry when missing, then marks it unlocked.
    void MarkAchievementUnlocked(const std::string& id);
    bool IsAchievementSubmitted(const std::string& id) const;
    // Creates the entry when missing, then marks it unlocked and submitted.
    void MarkAchievementSubmitted(const std::string& id);

    // Blob version 1: the entries of the index, in its order.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    // Empty when the JSON form can be used; otherwise what is wrong with it.
    std::string ValidateJson() const;

    template <class Fields>
    void VisitFields(Fields& fields) {
        if constexpr (std::is_same_v<Fields, JsonFieldWriter>) {
            fields("entries", EntriesForJson());
        } else {
            fields("entries", entries);
            lookup.Reset();
        }
    }

private:
    using Index = LazyIndex<std::string, StatisticsAchievementEntry>;
    Index::Map& Lookup() const;
    StatisticsAchievementEntry& GetOrCreate(const std::string& id);
    std::vector<StatisticsAchievementEntry> EntriesForJson() const;

    std::vector<StatisticsAchievementEntry> entries;
    Index lookup;
};
