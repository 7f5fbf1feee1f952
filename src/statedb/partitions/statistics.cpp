#include "statedb/partitions/statistics.h"

#include "statedb/partitions/blob_reading.h"
#include "statedb/partitions/partition_json.h"

void Statistics::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{12});
    stream.Write(sequenceToken);
    meta.Serialize(stream);
    sessions.Serialize(stream);
    ads.Serialize(stream);
    achievements.Serialize(stream);
    rating.Serialize(stream);
    player.Serialize(stream);
    tutorialIds.Serialize(stream);
    messageIds.Serialize(stream);
    surveyIds.Serialize(stream);
    vip.Serialize(stream);
    flyingChest.Serialize(stream);
}

void Statistics::Deserialize(DataStream& stream) {
    Statistics staged(*this);
    staged.ReadBlob(stream);
    if (!stream.Failed()) *this = std::move(staged);
}

void Statistics::ReadBlob(DataStream& stream) {
    const auto version = ReadKnownVersion(stream, 1, 12, "Unknown Statistics data blob version in: ");
    if (!version) return;
    const std::int32_t v = *version;
    if (v >= 4) sequenceToken = stream.ReadString();
    meta.Deserialize(stream);
    if (v >= 2) sessions.Deserialize(stream);
    if (v >= 3) ads.Deserialize(stream);
    if (v >= 5) achievements.Deserialize(stream);
    if (v >= 6) rating.Deserialize(stream);
    if (v >= 7) player.Deserialize(stream);
    if (v >= 8) tutorialIds.Deserialize(stream);
    if (v >= 9) messageIds.Deserialize(stream);
    if (v >= 10) surveyIds.Deserialize(stream);
    if (v >= 11) vip.Deserialize(stream);
    if (v >= 12) flyingChest.Deserialize(stream);
}

std::string Statistics::ToJson() const { return PartitionToJson(*this); }

std::optional<Statistics> Statistics::FromJson(std::string_view text, std::string& error) {
    return PartitionFromJson<Statistics>(text, error, [](const Statistics& s) { return s.ValidateJson(); });
}

std::string Statistics::ValidateJson() const {
    if (auto error = achievements.ValidateJson(); !error.empty()) return error;
    return vip.ValidateJson();
}
