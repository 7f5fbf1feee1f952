#pragma once
// The small scalar records of the Statistics partition: play sessions, rewarded ads, the rating
// prompt, the acknowledged player level and the flying chest's last premium-currency reward.

#include <cstdint>

#include "engine/system/date_time.h"
#include "foundation/data_stream.h"
#include "statedb/partitions/wrapping_math.h"

class EventBus;

class StatisticsSessions {
public:
    std::int32_t Count() const { return count; }
    void IncCount() { count = WrappingAdd(count, 1); }
    engine::DateTime SessionStart() const;
    void SetSessionStart(engine::DateTime dateTime);
    engine::TimeSpan PlayTime() const { return {std::int64_t{playTime} * engine::TicksPerSecond}; }
    void AddPlayTime(std::int32_t seconds) { playTime = WrappingAdd(playTime, seconds); }

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("count", count);
        fields("sessionStart", sessionStart);
        fields("playTime", playTime);
    }

private:
    std::int32_t count = 0;
    std::int32_t sessionStart = 0;
    std::int32_t playTime = 0;
};

class StatisticsAds {
public:
    std::int32_t RewardedAds() const { return rewardedAds; }
    void IncRewardedAds() { rewardedAds = WrappingAdd(rewardedAds, 1); }

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("rewardedAds", rewardedAds);
    }

private:
    std::int32_t rewardedAds = 0;
};

class StatisticsRating {
public:
    engine::DateTime LastPopup() const;
    void SetLastPopup(engine::DateTime dateTime);
    std::int32_t ShowCount() const { return showCount; }
    void IncShowCount() { showCount = WrappingAdd(showCount, 1); }
    bool HasRated() const { return hasRated; }
    void SetRated() { hasRated = true; }

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("lastPopup", lastPopup);
        fields("showCount", showCount);
        fields("hasRated", hasRated);
    }

private:
    std::int32_t lastPopup = 0;
    std::int32_t showCount = 0;
    bool hasRated = false;
};

class StatisticsPlayer {
public:
    // The highest level the player has taken the reward for; a stored value below 2 reads as 1.
    std::int32_t AcknowledgedLevel() const { return ackLevel < 2 ? 1 : ackLevel; }
    // Raises the stored level (a lower or equal level changes nothing) and, while a tower scene
    // exists, posts a PlayerLevelChangedMessage on that scene's own bus.
    void SetAcknowledgedLevel(std::int32_t level);

    // The event bus of the tower scene while one exists, null otherwise. The tower hub installs
    // the lookup; the database cannot know the scene itself.
    using TowerBusLookup = EventBus* (*)();
    static void SetTowerBusLookup(TowerBusLookup lookup);

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("ackLevel", ackLevel);
    }

private:
    std::int32_t ackLevel = 0;
};

class StatisticsFlyingChest {
public:
    engine::DateTime LastCashReward() const;
    void SetLastCashReward(engine::DateTime dateTime);

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("lastCashReward", lastCashReward);
    }

private:
    std::int32_t lastCashReward = 0;
};
