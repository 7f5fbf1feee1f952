/*
 * Holds a tower's offline state and moves it between memory, a binary blob and a JSON list. The
 * per-floor records sit in an index that Lookup builds from the `floors` list on first use. From
 * then on reads and changes go to the index and the list goes stale, so both writers ask the index
 * first. Reading JSON refills the list and resets the index, while reading a blob refills the
 * index directly.
 */
#include "statedb/partitions/towers_suspend_state.h"

#include "foundation/time_util.h"
#include "statedb/partitions/blob_reading.h"

void TowersTowerFloorSuspendState::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(floorId);
    stream.Write(static_cast<std::int32_t>(progress.size()));
    for (const float value : progress) stream.Write(value);
}

// An unknown version returns before the first assignment, so the record keeps its earlier content.
void TowersTowerFloorSuspendState::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Towers/Tower/FloorSuspendState data blob version: ")) return;
    floorId = stream.ReadInt();
    progress.clear();
    const auto count = ReadElementCount(stream, sizeof(float));
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) progress.push_back(stream.ReadFloat());
}

TowersTowerSuspendState::Index::Map& TowersTowerSuspendState::Lookup() const {
    return floorLookup.Get([this](Index::Map& map) {
        // An id listed twice keeps its first record, because TryInsert does not replace.
        for (const auto& floor : floors) map.TryInsert(floor.FloorId(), floor);
    });
}

engine::DateTime TowersTowerSuspendState::LeaveTime() const { return TimeUtil::FromUnixtime(leaveTime); }

void TowersTowerSuspendState::SetLeaveTime(engine::DateTime time) {
    const std::int32_t seconds = TimeUtil::ToUnixtime(time);
    // The leave time never moves back here: with 500 stored, a time of 480 changes nothing, while
    // SetLeaveTime_deprectaed would store 480.
    if (seconds > leaveTime) leaveTime = seconds;
}

void TowersTowerSuspendState::SetLeaveTime_deprectaed(engine::DateTime time) { leaveTime = TimeUtil::ToUnixtime(time); }

// Clears the index rather than resetting it: after a reset the next Lookup would bring back the
// records still in `floors`.
void TowersTowerSuspendState::ClearFloors() { Lookup().Clear(); }

TowersTowerFloorSuspendState& TowersTowerSuspendState::GetFloor(std::int32_t floorId) {
    return *Lookup().TryInsert(floorId, TowersTowerFloorSuspendState(floorId)).first;
}

void TowersTowerSuspendState::Serialize(DataStream& stream) const {
    // Going through Lookup also brings in records that were read from JSON and not yet looked up.
    const auto& map = Lookup();
    stream.Write(std::int32_t{1});
    stream.Write(pendingIdleReward);
    stream.Write(leaveTime);
    stream.Write(static_cast<std::int32_t>(map.Size()));
    map.ForEach([&](std::int32_t, const TowersTowerFloorSuspendState& floor) { floor.Serialize(stream); });
}

void TowersTowerSuspendState::Deserialize(DataStream& stream) {
    auto& map = Lookup();
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Towers/Tower/SuspendState data blob version: ")) return;
    map.Clear();
    pendingIdleReward = stream.ReadBool();
    leaveTime = stream.ReadInt();
    const auto count = ReadElementCount(stream, sizeof(std::int32_t));
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
        TowersTowerFloorSuspendState floor;
        floor.Deserialize(stream);
        // The writer writes the index, so a floor named twice means the blob is damaged.
        if (!stream.Failed() && !map.TryInsert(floor.FloorId(), floor).second) stream.MarkFailed();
    }
}

std::vector<TowersTowerFloorSuspendState> TowersTowerSuspendState::FloorsForJson() const {
    const auto* map = floorLookup.IfBuilt();
    // Without an index nothing has changed since the list was filled, so the list itself is
    // current.
    if (!map) return floors;
    std::vector<TowersTowerFloorSuspendState> list;
    map->ForEach([&](std::int32_t, const TowersTowerFloorSuspendState& floor) { list.push_back(floor); });
    return list;
}
