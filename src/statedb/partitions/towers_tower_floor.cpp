/*
 * Keeps a floor's progress, its bought ships and its crew assignments. The assignments live in a
 * nested index, ship id to slot to crew member id, which is built on first use from the flat list
 * that JSON holds. Changes go to the index only, and AssignmentsForJson flattens it again for
 * writing, while the blob stores the nested form. The crew ids are plain references that are not
 * checked against the tower's crew here.
 */
#include "statedb/partitions/towers_tower_floor.h"

#include <algorithm>

#include "statedb/partitions/blob_reading.h"

TowersTowerFloor::Index::Map& TowersTowerFloor::Lookup() const {
    // Unlike the other indexes, a later assignment of the same ship and slot replaces the earlier.
    return assignedCrewLookup.Get([this](Index::Map& map) {
        // The rows (7, 0, "a"), (7, 1, "b") and (7, 0, "c") give ship 7 the slots 0 with "c" and 1
        // with "b". TryInsert returns the existing slot map when the ship is already known.
        for (const auto& assignment : assignedCrewMembers) {
            map.TryInsert(assignment.shipId, {}).first->InsertOrReplace(assignment.slot, assignment.id);
        }
    });
}

// Does not look at the claim: a ship marked on an unclaimed floor is remembered, but HasBoughtShip
// reports it only once the floor is claimed.
void TowersTowerFloor::MarkShipBought(std::int32_t shipId) {
    if (std::find(boughtShips.begin(), boughtShips.end(), shipId) == boughtShips.end()) boughtShips.push_back(shipId);
}

bool TowersTowerFloor::HasBoughtShip(std::int32_t shipId) const {
    // With ship 2 bought, an unclaimed floor answers false for ships 0 and 2; once claimed it
    // answers true for both and still false for ship 1.
    if (!isClaimed) return false;
    if (shipId == 0) return true;
    return std::find(boughtShips.begin(), boughtShips.end(), shipId) != boughtShips.end();
}

// Other slots holding the same member stay untouched, so a caller that moves a member has to
// resign the old slot itself.
void TowersTowerFloor::AssignCrewMember(std::int32_t shipId, std::int32_t slot, const std::string& crewMemberId) {
    Lookup().TryInsert(shipId, {}).first->InsertOrReplace(slot, crewMemberId);
}

void TowersTowerFloor::ResignCrewMember(std::int32_t shipId, std::int32_t slot) {
    // Find instead of TryInsert keeps a resignation on an unknown ship from creating a slot map
    // for it.
    if (auto* slots = Lookup().Find(shipId)) slots->Erase(slot);
}

NullableString TowersTowerFloor::GetAssignedCrewMember(std::int32_t shipId, std::int32_t slot) const {
    const auto* slots = Lookup().Find(shipId);
    if (!slots) return std::nullopt;
    const auto* id = slots->Find(slot);
    // Null stands for an unknown ship, an empty slot and a slot that holds a null id alike.
    return id ? *id : std::nullopt;
}

// The slot numbers are lost: with slots 0 and 2 filled the list has two entries, and index 1 is
// slot 2. Null ids are included.
std::vector<NullableString> TowersTowerFloor::GetAssignedCrewMembers(std::int32_t shipId) const {
    std::vector<NullableString> ids;
    if (const auto* slots = Lookup().Find(shipId)) {
        slots->ForEach([&](std::int32_t, const NullableString& id) { ids.push_back(id); });
    }
    return ids;
}

std::vector<NullableString> TowersTowerFloor::GetAssignedCrewMembers() const {
    std::vector<NullableString> ids;
    Lookup().ForEach([&](std::int32_t, const Slots& slots) {
        slots.ForEach([&](std::int32_t, const NullableString& id) { ids.push_back(id); });
    });
    return ids;
}

bool TowersTowerFloor::HasAssignedCrewMember(std::int32_t shipId) const {
    const auto* slots = Lookup().Find(shipId);
    // The emptiness test is needed because ResignCrewMember leaves a ship's slot map behind when
    // its last slot is emptied.
    return slots && !slots->Empty();
}

void TowersTowerFloor::Serialize(DataStream& stream) const {
    const auto& map = Lookup();
    stream.Write(std::int32_t{3});
    stream.Write(floorId);
    stream.Write(level);
    stream.Write(isClaimed);
    stream.Write(researchLevel);
    stream.Write(static_cast<std::int32_t>(map.Size()));
    // One ship 7 with "a" in slot 0 is written as ship count 1, ship 7, slot count 1, slot 0, "a".
    // A ship with no slots left is still written, with slot count 0.
    map.ForEach([&](std::int32_t shipId, const Slots& slots) {
        stream.Write(shipId);
        stream.Write(static_cast<std::int32_t>(slots.Size()));
        slots.ForEach([&](std::int32_t slot, const NullableString& id) {
            stream.Write(slot);
            stream.Write(id);
        });
    });
    stream.Write(static_cast<std::int32_t>(boughtShips.size()));
    for (const std::int32_t shipId : boughtShips) stream.Write(shipId);
}

void TowersTowerFloor::Deserialize(DataStream& stream) {
    auto& map = Lookup();
    const auto version = ReadKnownVersion(stream, 1, 3, "Unknown Towers/Tower/Floor data blob version: ");
    if (!version) return;
    floorId = stream.ReadInt();
    level = stream.ReadInt();
    isClaimed = stream.ReadBool();
    researchLevel = stream.ReadInt();
    // Older blobs end earlier: version 1 leaves the assignments and bought ships as they were,
    // version 2 only the bought ships.
    if (*version >= 2) {
        map.Clear();
        // The size given is the least a ship takes up: its id and its slot count, with no slots
        // following.
        const auto shipCount = ReadElementCount(stream, 2 * sizeof(std::int32_t));
        for (std::int32_t i = 0; shipCount && i < *shipCount && !stream.Failed(); ++i) {
            const std::int32_t shipId = stream.ReadInt();
            auto [slots, added] = map.TryInsert(shipId, {});
            // The writer writes the index, so a ship or slot named twice means the blob is damaged.
            if (!added) stream.MarkFailed();
            const auto slotCount = ReadElementCount(stream, sizeof(std::int32_t) + 1);
            for (std::int32_t j = 0; slotCount && j < *slotCount && !stream.Failed(); ++j) {
                const std::int32_t slot = stream.ReadInt();
                NullableString id = stream.ReadString();
                // `slots` points into `map`, so nothing may be added to `map` until this ship's
                // slots are read.
                if (!stream.Failed() && !slots->TryInsert(slot, std::move(id)).second) stream.MarkFailed();
            }
        }
    }
    if (*version >= 3) {
        boughtShips.clear();
        const auto count = ReadElementCount(stream, sizeof(std::int32_t));
        for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) boughtShips.push_back(stream.ReadInt());
    }
}

std::vector<AssignedCrewMember> TowersTowerFloor::AssignmentsForJson() const {
    const auto* map = assignedCrewLookup.IfBuilt();
    if (!map) return assignedCrewMembers;
    std::vector<AssignedCrewMember> list;
    map->ForEach([&](std::int32_t shipId, const Slots& slots) {
        // A ship without slots yields no row, so unlike the blob the JSON form does not carry its
        // empty slot map.
        slots.ForEach([&](std::int32_t slot, const NullableString& id) { list.push_back({shipId, slot, id}); });
    });
    return list;
}
