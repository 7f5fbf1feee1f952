#include "statedb/partitions/statistics_counters.h"

#include "foundation/bus_messages.h"
#include "foundation/event_bus.h"
#include "foundation/time_util.h"
#include "statedb/partitions/blob_reading.h"

engine::DateTime StatisticsSessions::SessionStart() const { return TimeUtil::FromUnixtime(sessionStart); }
void StatisticsSessions::SetSessionStart(engine::DateTime dateTime) { sessionStart = TimeUtil::ToUnixtime(dateTime); }

void StatisticsSessions::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(count);
    stream.Write(sessionStart);
    stream.Write(playTime);
}

void StatisticsSessions::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Statistics/Sessions data blob version: ")) return;
    count = stream.ReadInt();
    sessionStart = stream.ReadInt();
    playTime = stream.ReadInt();
}

void StatisticsAds::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(rewardedAds);
}

void StatisticsAds::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Statistics/Ads data blob version: ")) return;
    rewardedAds = stream.ReadInt();
}

engine::DateTime StatisticsRating::LastPopup() const { return TimeUtil::FromUnixtime(lastPopup); }
void StatisticsRating::SetLastPopup(engine::DateTime dateTime) { lastPopup = TimeUtil::ToUnixtime(dateTime); }

void StatisticsRating::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(lastPopup);
    stream.Write(showCount);
    stream.Write(hasRated);
}

void StatisticsRating::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Statistics/Rating data blob version: ")) return;
    lastPopup = stream.ReadInt();
    showCount = stream.ReadInt();
    hasRated = stream.ReadBool();
}

namespace {
StatisticsPlayer::TowerBusLookup towerBusLookup = nullptr;
}

void StatisticsPlayer::SetTowerBusLookup(TowerBusLookup lookup) { towerBusLookup = lookup; }

void StatisticsPlayer::SetAcknowledgedLevel(std::int32_t level) {
    if (ackLevel >= level) return;
    ackLevel = level;
    // Only the tower scene's own bus hears of it; without a tower scene listeners read the level
    // when they next need it.
    if (EventBus* bus = towerBusLookup ? towerBusLookup() : nullptr) bus->Notify(PlayerLevelChangedMessage{});
}

void StatisticsPlayer::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(ackLevel);
}

void StatisticsPlayer::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Statistics/Player data blob version: ")) return;
    ackLevel = stream.ReadInt();
}

engine::DateTime StatisticsFlyingChest::LastCashReward() const { return TimeUtil::FromUnixtime(lastCashReward); }
void StatisticsFlyingChest::SetLastCashReward(engine::DateTime dateTime) {
    lastCashReward = TimeUtil::ToUnixtime(dateTime);
}

void StatisticsFlyingChest::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(lastCashReward);
}

void StatisticsFlyingChest::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Statistics/FlyingChest data blob version: ")) return;
    lastCashReward = stream.ReadInt();
}
