#pragma once
// One tower the player owns: its floors, its offline state, its crew and its own (older) boosts.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/data_stream.h"
#include "statedb/partitions/insertion_ordered_map.h"
#include "statedb/partitions/towers_boosts.h"
#include "statedb/partitions/towers_crew.h"
#include "statedb/partitions/towers_suspend_state.h"
#include "statedb/partitions/towers_tower_floor.h"

class JsonFieldWriter;

class TowersTower {
public:
    // An empty tower, for reading.
    TowersTower() = default;
    explicit TowersTower(std::string towerId) : towerId(std::move(towerId)) {}

    const NullableString& TowerId() const { return towerId; }
    TowersTowerBoosts& Boosts() { return boosts; }
    const TowersTowerBoosts& Boosts() const { return boosts; }
    TowersTowerSuspendState& SuspendState() { return suspendState; }
    const TowersTowerSuspendState& SuspendState() const { return suspendState; }
    TowersTowerCrew& Crew() { return crew; }
    const TowersTowerCrew& Crew() const { return crew; }

    // The floor of the id, created and registered when missing.
    TowersTowerFloor& GetFloor(std::int32_t floorId);
    // Whether any floor is claimed.
    bool IsClaimed() const;
    // The highest floor id whose level is at least 1, claimed or not; 0 when there is none.
    std::int32_t HighestFloor() const;
    // The highest floor id of any floor; 0 when there is none.
    std::int32_t GetHighestFloorId() const;
    // The sum of the levels of the claimed floors.
    std::uint64_t UpgradeCount() const;
    // The crew in GetAllCrewMembers order, without those assigned to any slot on any floor.
    std::vector<TowersTowerCrewMember> GetUnassignedCrewMembers() const;

    // Blob version 3: tower id, offline state, the floors of the index in its order, boosts, crew.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    // Empty when the JSON form can be used; otherwise what is wrong with it.
    std::string ValidateJson() const;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("towerId", towerId);
        fields("boosts", boosts);
        fields("suspendState", suspendState);
        fields("crew", crew);
        if constexpr (std::is_same_v<Fields, JsonFieldWriter>) {
            fields("floors", FloorsForJson());
        } else {
            fields("floors", floors);
            floorLookup.Reset();
        }
    }

private:
    using Index = LazyIndex<std::int32_t, TowersTowerFloor>;
    Index::Map& Lookup() const;
    std::vector<TowersTowerFloor> FloorsForJson() const;

    NullableString towerId;
    TowersTowerBoosts boosts;
    TowersTowerSuspendState suspendState;
    TowersTowerCrew crew;
    std::vector<TowersTowerFloor> floors;
    Index floorLookup;
};
