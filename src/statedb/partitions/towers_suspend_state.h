#pragma once
// A tower's offline state: whether an idle reward waits to be paid, when the tower was last left,
// and per floor where each dock's ship stood in its flight cycle at that moment.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/system/date_time.h"
#include "foundation/data_stream.h"
#include "statedb/partitions/insertion_ordered_map.h"

class JsonFieldWriter;

class TowersTowerFloorSuspendState {
public:
    TowersTowerFloorSuspendState() = default;
    explicit TowersTowerFloorSuspendState(std::int32_t floorId) : floorId(floorId) {}

    std::int32_t FloorId() const { return floorId; }
    // One value per dock, in dock order.
    std::vector<float> GetProgress() const { return progress; }
    void SetProgress(const std::vector<float>& values) { progress = values; }

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("floorId", floorId);
        fields("progress", progress);
    }

private:
    std::int32_t floorId = 0;
    std::vector<float> progress;
};

class TowersTowerSuspendState {
public:
    bool PendingIdleReward() const { return pendingIdleReward; }
    void SetPendingIdleReward() { pendingIdleReward = true; }
    void ClearPendingIdleReward() { pendingIdleReward = false; }

    engine::DateTime LeaveTime() const;
    // Stores the time only when, in whole seconds, it is later than the stored one.
    void SetLeaveTime(engine::DateTime time);
    // Stores the time whatever it is (the first leave-tower record relies on this).
    void SetLeaveTime_deprectaed(engine::DateTime time);

    // Removes every per-floor record.
    void ClearFloors();
    // The floor's record, created and registered when missing.
    TowersTowerFloorSuspendState& GetFloor(std::int32_t floorId);

    // Blob version 1: the flag, the leave time, the per-floor records of the index in its order.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("pendingIdleReward", pendingIdleReward);
        fields("leaveTime", leaveTime);
        if constexpr (std::is_same_v<Fields, JsonFieldWriter>) {
            fields("floors", FloorsForJson());
        } else {
            fields("floors", floors);
            floorLookup.Reset();
        }
    }

private:
    using Index = LazyIndex<std::int32_t, TowersTowerFloorSuspendState>;
    Index::Map& Lookup() const;
    std::vector<TowersTowerFloorSuspendState> FloorsForJson() const;

    bool pendingIdleReward = false;
    std::int32_t leaveTime = 0;
    std::vector<TowersTowerFloorSuspendState> floors;
    Index floorLookup;
};
