/*
 * Combines a tower's floors, offline state, boosts and crew, and answers tower-wide questions by
 * walking one floor index. The queries are const but go through Lookup, so even a read may build
 * the index from the `floors` list. Blobs and the JSON form take the floors from that index once
 * it exists, and each nested part writes and reads itself in a fixed order.
 */
#include "statedb/partitions/towers_tower.h"

#include <algorithm>
#include <set>

#include "statedb/partitions/blob_reading.h"

TowersTower::Index::Map& TowersTower::Lookup() const {
    return floorLookup.Get([this](Index::Map& map) {
        for (const auto& floor : floors) map.TryInsert(floor.FloorId(), floor);
    });
}

TowersTowerFloor& TowersTower::GetFloor(std::int32_t floorId) {
    return *Lookup().TryInsert(floorId, TowersTowerFloor(floorId)).first;
}

bool TowersTower::IsClaimed() const {
    bool claimed = false;
    Lookup().ForEach([&](std::int32_t, const TowersTowerFloor& floor) { claimed = claimed || floor.IsClaimed(); });
    return claimed;
}

std::int32_t TowersTower::HighestFloor() const {
    std::int32_t highest = 0;
    // The level test leaves out floors that GetFloor merely created, since those start at level 0.
    // With floor 1 at level 2, floor 2 at level 1 and floor 5 at level 0 the result is 2, while
    // GetHighestFloorId gives 5.
    Lookup().ForEach([&](std::int32_t floorId, const TowersTowerFloor& floor) {
        if (floor.Level() >= 1) highest = std::max(highest, floorId);
    });
    return highest;
}

std::int32_t TowersTower::GetHighestFloorId() const {
    std::int32_t highest = 0;
    Lookup().ForEach([&](std::int32_t floorId, const TowersTowerFloor&) { highest = std::max(highest, floorId); });
    return highest;
}

std::uint64_t TowersTower::UpgradeCount() const {
    std::uint64_t count = 0;
    Lookup().ForEach([&](std::int32_t, const TowersTowerFloor& floor) {
        // Claimed floors at levels 3 and 4 and an unclaimed one at level 2 give 7. The cast
        // through int64 keeps the sign, so a negative level lowers the sum by unsigned
        // wrap-around: 5 and -1 add up to 4.
        if (floor.IsClaimed()) count += static_cast<std::uint64_t>(static_cast<std::int64_t>(floor.Level()));
    });
    return count;
}

std::vector<TowersTowerCrewMember> TowersTower::GetUnassignedCrewMembers() const {
    std::set<std::string> assigned;
    Lookup().ForEach([&](std::int32_t, const TowersTowerFloor& floor) {
        for (const auto& id : floor.GetAssignedCrewMembers()) {
            if (id) assigned.insert(*id);
        }
    });
    std::vector<TowersTowerCrewMember> unassigned;
    for (auto& member : crew.GetAllCrewMembers()) {
        // A member without an id cannot match an assignment and so counts as unassigned. The move
        // takes from the list GetAllCrewMembers returned by value, not from the crew itself.
        if (!member.Id() || !assigned.contains(*member.Id())) unassigned.push_back(std::move(member));
    }
    return unassigned;
}

void TowersTower::Serialize(DataStream& stream) const {
    const auto& map = Lookup();
    // Boosts and crew come last because versions 1 and 2 end before them; Deserialize has to read
    // in exactly this order.
    stream.Write(std::int32_t{3});
    stream.Write(towerId);
    suspendState.Serialize(stream);
    stream.Write(static_cast<std::int32_t>(map.Size()));
    map.ForEach([&](std::int32_t, const TowersTowerFloor& floor) { floor.Serialize(stream); });
    boosts.Serialize(stream);
    crew.Serialize(stream);
}

// There is no rollback here: a stream that fails half-way leaves the tower partly replaced, so the
// caller has to read into a copy if it needs the old content.
void TowersTower::Deserialize(DataStream& stream) {
    auto& map = Lookup();
    const auto version = ReadKnownVersion(stream, 1, 3, "Unknown Towers/Tower data blob version: ");
    if (!version) return;
    towerId = stream.ReadString();
    suspendState.Deserialize(stream);
    const auto count = ReadElementCount(stream, sizeof(std::int32_t));
    map.Clear();
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
        TowersTowerFloor floor;
        floor.Deserialize(stream);
        // The writer writes the index, so a floor named twice means the blob is damaged.
        if (!stream.Failed() && !map.TryInsert(floor.FloorId(), floor).second) stream.MarkFailed();
    }
    // A version 1 blob leaves boosts and crew as they are, and version 2 leaves the crew; neither
    // is cleared.
    if (*version >= 2) boosts.Deserialize(stream);
    if (*version >= 3) crew.Deserialize(stream);
}

std::vector<TowersTowerFloor> TowersTower::FloorsForJson() const {
    const auto* map = floorLookup.IfBuilt();
    if (!map) return floors;
    std::vector<TowersTowerFloor> list;
    map->ForEach([&](std::int32_t, const TowersTowerFloor& floor) { list.push_back(floor); });
    return list;
}

// Only the crew can refuse the JSON form. A floor id listed twice is not reported, and Lookup then
// keeps the first.
std::string TowersTower::ValidateJson() const { return crew.ValidateJson(); }
