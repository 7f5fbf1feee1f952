#pragma once
// One floor of a tower: its upgrade and research level, whether it is claimed, the ships bought on
// it and the crew members assigned to the slots of its ships.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/data_stream.h"
#include "statedb/partitions/insertion_ordered_map.h"

class JsonFieldWriter;

struct AssignedCrewMember {
    std::int32_t shipId = 0;
    std::int32_t slot = 0;
    NullableString id;  // the crew member's id

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("shipId", shipId);
        fields("slot", slot);
        fields("id", id);
    }
};

class TowersTowerFloor {
public:
    TowersTowerFloor() = default;
    explicit TowersTowerFloor(std::int32_t floorId) : floorId(floorId) {}

    std::int32_t FloorId() const { return floorId; }
    std::int32_t Level() const { return level; }
    void SetLevel(std::int32_t value) { level = value; }
    bool IsClaimed() const { return isClaimed; }
    // A claimed floor stays claimed.
    void SetClaimed() { isClaimed = true; }
    std::int32_t ResearchLevel() const { return researchLevel; }
    void SetResearchLevel(std::int32_t value) { researchLevel = value; }

    // Appends the ship unless it is already there.
    void MarkShipBought(std::int32_t shipId);
    // False on an unclaimed floor; on a claimed one true for ship 0, which needs no purchase, and
    // otherwise whether the ship was bought.
    bool HasBoughtShip(std::int32_t shipId) const;
    const std::vector<std::int32_t>& BoughtShips() const { return boughtShips; }

    // Puts the member into the ship's slot, replacing whoever was there.
    void AssignCrewMember(std::int32_t shipId, std::int32_t slot, const std::string& crewMemberId);
    // Empties the slot; the ship's (possibly empty) slot map stays.
    void ResignCrewMember(std::int32_t shipId, std::int32_t slot);
    // The member in the slot, or null.
    NullableString GetAssignedCrewMember(std::int32_t shipId, std::int32_t slot) const;
    // The members in the ship's slots, in slot order of assignment.
    std::vector<NullableString> GetAssignedCrewMembers(std::int32_t shipId) const;
    // Calls fn(id) for the same members in the same order without copying them, for readers that
    // walk every ship of a tower.
    template <class Fn>
    void ForEachAssignedCrewMember(std::int32_t shipId, Fn&& fn) const {
        if (const Slots* slots = Lookup().Find(shipId)) slots->ForEach([&](std::int32_t, const NullableString& id) { fn(id); });
    }
    // The members in all slots of all ships of the floor.
    std::vector<NullableString> GetAssignedCrewMembers() const;
    bool HasAssignedCrewMember(std::int32_t shipId) const;

    // Blob version 3: the four scalars, the assignments per ship and slot, the bought ships.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("floorId", floorId);
        fields("level", level);
        fields("isClaimed", isClaimed);
        fields("researchLevel", researchLevel);
        fields("boughtShips", boughtShips);
        if constexpr (std::is_same_v<Fields, JsonFieldWriter>) {
            fields("assignedCrewMembers", AssignmentsForJson());
        } else {
            fields("assignedCrewMembers", assignedCrewMembers);
            assignedCrewLookup.Reset();
        }
    }

private:
    using Slots = InsertionOrderedMap<std::int32_t, NullableString>;
    using Index = LazyIndex<std::int32_t, Slots>;
    Index::Map& Lookup() const;
    std::vector<AssignedCrewMember> AssignmentsForJson() const;

    std::int32_t floorId = 0;
    std::int32_t level = 0;
    bool isClaimed = false;
    std::int32_t researchLevel = 0;
    std::vector<std::int32_t> boughtShips;
    std::vector<AssignedCrewMember> assignedCrewMembers;
    Index assignedCrewLookup;
};
