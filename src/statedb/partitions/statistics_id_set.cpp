#include "statedb/partitions/statistics_id_set.h"

#include "statedb/partitions/blob_reading.h"

StatisticsIdSet::Index::Map& StatisticsIdSet::Set() const {
    return set.Get([this](Index::Map& map) {
        for (const auto& id : entries) map.TryInsert(id, {});
    });
}

void StatisticsIdSet::SetId(const std::string& id) { Set().TryInsert(id, {}); }

bool StatisticsIdSet::ContainsId(const std::string& id) const { return Set().Contains(id); }

void StatisticsIdSet::Serialize(DataStream& stream) const {
    const auto& map = Set();
    stream.Write(std::int32_t{1});
    stream.Write(static_cast<std::int32_t>(map.Size()));
    for (const auto& id : map.Keys()) stream.Write(std::string_view(id));
}

void StatisticsIdSet::Deserialize(DataStream& stream) {
    auto& map = Set();
    if (!ReadKnownVersion(stream, 1, 1, unknownVersionMessage)) return;
    map.Clear();
    const auto count = ReadElementCount(stream, 1);
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
        if (const auto id = ReadKey(stream)) map.TryInsert(*id, {});
    }
}

std::vector<std::string> StatisticsIdSet::EntriesForJson() const {
    const auto* map = set.IfBuilt();
    return map ? map->Keys() : entries;
}
