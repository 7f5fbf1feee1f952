#pragma once
// The partition of the player's bookkeeping outside the economy (backend id "statistics").
//
// Blob version 12: int32 12, string sequenceToken, then meta, sessions, ads, achievements, rating,
// player, tutorialIds, messageIds, surveyIds, vip, flyingChest. Older versions hold a prefix of
// these parts (the token only from version 4 on); the parts a version lacks keep their values.

#include <optional>
#include <string>
#include <string_view>

#include "statedb/abstract_db_partition.h"
#include "statedb/partitions/statistics_achievements.h"
#include "statedb/partitions/statistics_counters.h"
#include "statedb/partitions/statistics_id_set.h"
#include "statedb/partitions/statistics_meta.h"
#include "statedb/partitions/statistics_vip.h"

class Statistics : public AbstractDBPartition {
public:
    std::optional<std::string> PartitionId() const override { return "statistics"; }

    // Writes the newest blob. Deserialize reads every known version; when the stream fails on the
    // way the partition keeps what it had and the stream stays failed.
    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;

    // The partition's JSON form, as the backend sends it and support staff read it.
    std::string ToJson() const;
    // Parses the JSON form into a new partition; nullopt, with `error` saying why, when the text is
    // not JSON, a value has the wrong type or an id is unusable. Missing keys keep their defaults.
    static std::optional<Statistics> FromJson(std::string_view text, std::string& error);

    template <class Fields>
    void VisitFields(Fields& fields) {
        AbstractDBPartition::VisitFields(fields);
        fields("meta", meta);
        fields("sessions", sessions);
        fields("ads", ads);
        fields("achievements", achievements);
        fields("rating", rating);
        fields("player", player);
        fields("tutorialIds", tutorialIds);
        fields("messageIds", messageIds);
        fields("surveyIds", surveyIds);
        fields("vip", vip);
        fields("flyingChest", flyingChest);
    }

    StatisticsMeta meta;
    StatisticsSessions sessions;
    StatisticsAds ads;
    StatisticsAchievements achievements;
    StatisticsRating rating;
    StatisticsPlayer player;
    StatisticsTutorialIds tutorialIds;
    StatisticsMessageIds messageIds;
    StatisticsSurveyIds surveyIds;
    StatisticsVip vip;
    StatisticsFlyingChest flyingChest;

private:
    void ReadBlob(DataStream& stream);
    std::string ValidateJson() const;
};
