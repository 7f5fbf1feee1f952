#include "statedb/partitions/statistics_achievements.h"

#include "statedb/partitions/blob_reading.h"

void StatisticsAchievementEntry::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(id);
    stream.Write(unlocked);
    stream.Write(submitted);
}

void StatisticsAchievementEntry::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Statistics/AchievementsEntry data blob version: ")) return;
    id = stream.ReadString();
    unlocked = stream.ReadBool();
    submitted = stream.ReadBool();
}

StatisticsAchievements::Index::Map& StatisticsAchievements::Lookup() const {
    return lookup.Get([this](Index::Map& map) {
        for (const auto& entry : entries) {
            if (entry.Id()) map.TryInsert(*entry.Id(), entry);
        }
    });
}

StatisticsAchievementEntry& StatisticsAchievements::GetOrCreate(const std::string& id) {
    return *Lookup().TryInsert(id, StatisticsAchievementEntry(id)).first;
}

bool StatisticsAchievements::IsAchievementUnlocked(const std::string& id) const {
    const auto* entry = Lookup().Find(id);
    return entry && entry->Unlocked();
}

void StatisticsAchievements::MarkAchievementUnlocked(const std::string& id) { GetOrCreate(id).SetUnlocked(); }

bool StatisticsAchievements::IsAchievementSubmitted(const std::string& id) const {
    const auto* entry = Lookup().Find(id);
    return entry && entry->Submitted();
}

void StatisticsAchievements::MarkAchievementSubmitted(const std::string& id) {
    auto& entry = GetOrCreate(id);
    entry.SetUnlocked();
    entry.SetSubmitted();
}

void StatisticsAchievements::Serialize(DataStream& stream) const {
    const auto& map = Lookup();
    stream.Write(std::int32_t{1});
    stream.Write(static_cast<std::int32_t>(map.Size()));
    map.ForEach([&](const std::string&, const StatisticsAchievementEntry& entry) { entry.Serialize(stream); });
}

void StatisticsAchievements::Deserialize(DataStream& stream) {
    auto& map = Lookup();
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Statistics/Achievements data blob version: ")) return;
    map.Clear();
    const auto count = ReadElementCount(stream, sizeof(std::int32_t));
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
        StatisticsAchievementEntry entry;
        entry.Deserialize(stream);
        // The writer writes the index, so a repeated or missing id means the blob is damaged.
        if (stream.Failed() || !entry.Id() || !map.TryInsert(*entry.Id(), entry).second) stream.MarkFailed();
    }
}

std::vector<StatisticsAchievementEntry> StatisticsAchievements::EntriesForJson() const {
    const auto* map = lookup.IfBuilt();
    if (!map) return entries;
    std::vector<StatisticsAchievementEntry> list;
    map->ForEach([&](const std::string&, const StatisticsAchievementEntry& entry) { list.push_back(entry); });
    return list;
}

std::string StatisticsAchievements::ValidateJson() const {
    for (const auto& entry : entries) {
        if (!entry.Id()) return "achievements.entries: an entry has a null id";
    }
    return {};
}
