/*
 * Keeps timed intervals in whole seconds, one per boost type, and finds them through a lazily
 * built index. GetBoost hands out a pointer into that index, so Extend and Reduce on the result
 * change what Serialize and Entries later give out. A JSON load instead fills boostData and resets
 * the index, and the next Lookup copies the list over.
 */
#include "statedb/partitions/towers_boosts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/time_util.h"
#include "statedb/partitions/blob_reading.h"

namespace {

// A stored time moved by a span's whole seconds (rounded down), held to the int32 range.
std::int32_t MovedBy(std::int32_t seconds, engine::TimeSpan span) {
    // The sum is made in double, which holds any int32 exactly, so it cannot overflow before the
    // clamp, and the clamp keeps the cast in range. From 100, a span of 2.7 s gives 102 and one of
    // -2.7 s gives 97, because floor rounds towards minus infinity.
    const double moved = static_cast<double>(seconds) + std::floor(span.TotalSeconds());
    return static_cast<std::int32_t>(std::clamp(moved, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

TowersBoostsEntry::TowersBoostsEntry(GlobalBoostTypes type, engine::DateTime start, engine::DateTime end)
    : type(type), start(TimeUtil::ToUnixtime(start)), end(TimeUtil::ToUnixtime(end)) {}

engine::DateTime TowersBoostsEntry::StartTime() const { return TimeUtil::FromUnixtime(start); }
engine::DateTime TowersBoostsEntry::EndTime() const { return TimeUtil::FromUnixtime(end); }

bool TowersBoostsEntry::IsActive(engine::DateTime now) const {
    // The stored times are compared in UTC, so the argument is converted first. Fractions count:
    // with an end of 200, second 200.0 is still active and 200.5 is not.
    const engine::DateTime utc = now.ToUniversalTime();
    return StartTime() <= utc && utc <= EndTime();
}

void TowersBoostsEntry::Extend(engine::TimeSpan span) { end = MovedBy(end, span); }

// The cap at the end keeps start <= end: with start 100 and end 130, a span of 50 s gives 130 and
// not 150. The boost is then active only at that one instant.
void TowersBoostsEntry::Reduce(engine::TimeSpan span) { start = std::min(MovedBy(start, span), end); }

void TowersBoostsEntry::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(static_cast<std::int32_t>(type));
    stream.Write(start);
    stream.Write(end);
}

void TowersBoostsEntry::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Towers/BoostsEntry data blob version: ")) return;
    type = static_cast<GlobalBoostTypes>(stream.ReadInt());
    start = stream.ReadInt();
    end = stream.ReadInt();
}

BoostSet::Index::Map& BoostSet::Lookup() const {
    return lookup.Get([this](Index::Map& map) {
        // If the list names a type twice, the first entry stays.
        for (const auto& entry : boostData) map.TryInsert(entry.Type(), entry);
    });
}

TowersBoostsEntry* BoostSet::GetBoost(GlobalBoostTypes type) { return Lookup().Find(type); }
const TowersBoostsEntry* BoostSet::GetBoost(GlobalBoostTypes type) const { return Lookup().Find(type); }

void BoostSet::AddBoost(GlobalBoostTypes type, engine::DateTime start, engine::TimeSpan span) {
    auto& map = Lookup();
    // Leaves before an entry is built; to restart a boost, call RemoveBoost first.
    if (map.Contains(type)) return;
    map.TryInsert(type, TowersBoostsEntry(type, start, start + span));
}

void BoostSet::RemoveBoost(GlobalBoostTypes type) { Lookup().Erase(type); }

std::vector<TowersBoostsEntry> BoostSet::Entries() const {
    // Until a lookup has built the index, boostData is still the current state.
    const auto* map = lookup.IfBuilt();
    if (!map) return boostData;
    std::vector<TowersBoostsEntry> list;
    map->ForEach([&](GlobalBoostTypes, const TowersBoostsEntry& entry) { list.push_back(entry); });
    return list;
}

void BoostSet::Serialize(DataStream& stream) const {
    const auto& map = Lookup();
    stream.Write(std::int32_t{1});
    stream.Write(static_cast<std::int32_t>(map.Size()));
    map.ForEach([&](GlobalBoostTypes, const TowersBoostsEntry& entry) { entry.Serialize(stream); });
}

void BoostSet::Deserialize(DataStream& stream) {
    auto& map = Lookup();
    if (!ReadKnownVersion(stream, 1, 1, unknownVersionMessage)) return;
    // Clearing waits for a known version, so a refused blob leaves the present boosts in place.
    map.Clear();
    const auto count = ReadElementCount(stream, sizeof(std::int32_t));
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
        TowersBoostsEntry entry;
        entry.Deserialize(stream);
        // A type that is already registered is skipped.
        if (!stream.Failed()) map.TryInsert(entry.Type(), entry);
    }
}
