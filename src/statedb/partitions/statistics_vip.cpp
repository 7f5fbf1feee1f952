/*
 * Keeps the daily-reward checks in a lazily built index that takes over from the JSON list: the
 * first lookup copies dailyRewardChecks into it, and from then on reads, changes and both output
 * forms work from the index. ValidateJson looks at the list itself, so it tells something useful
 * only right after a JSON load.
 */
#include "statedb/partitions/statistics_vip.h"

#include <set>

#include "foundation/time_util.h"
#include "statedb/partitions/blob_reading.h"

StatisticsVip::Index::Map& StatisticsVip::Lookup() const {
    return lookup.Get([this](Index::Map& map) {
        // Entries with a null id are left out, and of two entries with one id the first stays, as
        // TryInsert does not replace.
        for (const auto& check : dailyRewardChecks) {
            if (check.id) map.TryInsert(*check.id, TimeUtil::FromUnixtime(check.lastCheck));
        }
    });
}

engine::DateTime StatisticsVip::GetLastDailyRewardCheck(const std::string& productId) const {
    const auto* check = Lookup().Find(productId);
    return check ? *check : engine::DateTime::Utc(0);
}

void StatisticsVip::SetLastDailyRewardCheck(const std::string& productId, engine::DateTime dateTime) {
    // Only the index changes here and dailyRewardChecks goes stale, so current checks must be read
    // through Lookup or ChecksForJson.
    Lookup().InsertOrReplace(productId, dateTime);
}

engine::DateTime StatisticsVip::LastPopup() const { return TimeUtil::FromUnixtime(lastPopup); }
void StatisticsVip::SetLastPopup(engine::DateTime dateTime) { lastPopup = TimeUtil::ToUnixtime(dateTime); }

void StatisticsVip::Serialize(DataStream& stream) const {
    const auto& map = Lookup();
    stream.Write(std::int32_t{1});
    stream.Write(static_cast<std::int32_t>(map.Size()));
    map.ForEach([&](const std::string& productId, const engine::DateTime& check) {
        stream.Write(std::string_view(productId));
        stream.Write(check);
    });
    stream.Write(lastPopup);
    stream.Write(showCount);
}

void StatisticsVip::Deserialize(DataStream& stream) {
    auto& map = Lookup();
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Statistics/Vip data blob version: ")) return;
    map.Clear();
    // The smallest entry is taken as nine bytes: one for the key and eight for the date-time.
    const auto count = ReadElementCount(stream, 1 + sizeof(std::int64_t));
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
        const auto productId = ReadKey(stream);
        const engine::DateTime check = stream.ReadDateTime();
        // This test must come before productId is dereferenced, as a failed read may have left no
        // key.
        if (stream.Failed()) break;
        if (!map.TryInsert(*productId, check).second) stream.MarkFailed();
    }
    lastPopup = stream.ReadInt();
    showCount = stream.ReadInt();
}

std::vector<DailyRewardCheckEntry> StatisticsVip::ChecksForJson() const {
    const auto* map = lookup.IfBuilt();
    // Without a built index the list is still current and is returned as it stands; asking for
    // JSON does not build one.
    if (!map) return dailyRewardChecks;
    std::vector<DailyRewardCheckEntry> list;
    map->ForEach([&](const std::string& productId, const engine::DateTime& check) {
        list.push_back({productId, TimeUtil::ToUnixtime(check)});
    });
    return list;
}

std::string StatisticsVip::ValidateJson() const {
    std::set<std::string> seen;
    for (const auto& check : dailyRewardChecks) {
        if (!check.id) return "vip.dailyRewardChecks: an entry has a null id";
        if (!seen.insert(*check.id).second) return "vip.dailyRewardChecks: product \"" + *check.id + "\" is named twice";
    }
    return {};
}
