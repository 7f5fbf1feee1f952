#pragma once
// A set of ids the player has been through: completed tutorials, server messages already shown,
// surveys already seen. One shape, three records that differ only in their error line.

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "foundation/data_stream.h"
#include "statedb/partitions/insertion_ordered_map.h"

class JsonFieldWriter;

class StatisticsIdSet {
public:
    // Adds the id; a repeat changes nothing.
    void SetId(const std::string& id);
    bool ContainsId(const std::string& id) const;

    // Blob version 1: the ids of the set, in its order.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        if constexpr (std::is_same_v<Fields, JsonFieldWriter>) {
            fields("entries", EntriesForJson());
        } else {
            fields("entries", entries);
            set.Reset();
        }
    }

protected:
    explicit StatisticsIdSet(const char* unknownVersionMessage) : unknownVersionMessage(unknownVersionMessage) {}

private:
    using Index = LazyIndex<std::string, std::monostate>;
    Index::Map& Set() const;
    std::vector<std::string> EntriesForJson() const;

    const char* unknownVersionMessage;
    std::vector<std::string> entries;
    Index set;
};

class StatisticsTutorialIds : public StatisticsIdSet {
public:
    StatisticsTutorialIds() : StatisticsIdSet("Unknown Statistics/TutorialIds data blob version: ") {}
};

class StatisticsMessageIds : public StatisticsIdSet {
public:
    StatisticsMessageIds() : StatisticsIdSet("Unknown Statistics/MessageIds data blob version: ") {}
};

class StatisticsSurveyIds : public StatisticsIdSet {
public:
    StatisticsSurveyIds() : StatisticsIdSet("Unknown Statistics/SurveyIds data blob version: ") {}
};
