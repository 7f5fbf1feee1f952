/*
 * Converts the first start between date-time and stored seconds, and writes and reads the player's
 * install and identity data as a versioned blob. Both directions must keep the same field order,
 * because the blob carries no field names.
 */
#include "statedb/partitions/statistics_meta.h"

#include "foundation/time_util.h"
#include "statedb/partitions/blob_reading.h"

engine::DateTime StatisticsMeta::FirstStart() const { return TimeUtil::FromUnixtime(firstStart); }

void StatisticsMeta::SetFirstStart(engine::DateTime dateTime) { firstStart = TimeUtil::ToUnixtime(dateTime); }

void StatisticsMeta::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{5});
    stream.Write(installVersion);
    stream.Write(abGroup);
    stream.Write(platform);
    stream.Write(appsFlyerId);
    stream.Write(idfa);
    stream.Write(zvid);
    stream.Write(isPreviewUser);
    stream.Write(firstStart);
}

void StatisticsMeta::Deserialize(DataStream& stream) {
    const auto version = ReadKnownVersion(stream, 1, 5, "Unknown Statistics/Meta data blob version: ");
    if (!version) return;
    installVersion = stream.ReadString();
    abGroup = stream.ReadString();
    platform = stream.ReadString();
    // Fields that a blob's version lacks keep the value they had: a version 3 blob brings zvid but
    // leaves isPreviewUser and firstStart untouched.
    if (*version >= 2) {
        appsFlyerId = stream.ReadString();
        idfa = stream.ReadString();
    }
    if (*version >= 3) zvid = stream.ReadString();
    if (*version >= 4) isPreviewUser = stream.ReadBool();
    if (*version >= 5) firstStart = stream.ReadInt();
}
