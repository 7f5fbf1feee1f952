/*
 * Stores per-floor numbers in two lists and reads and writes them, with the tower id, as a
 * versioned blob. The lists may differ in length, since SetLevel grows only the levels; At makes
 * up for that by giving 0 past either end.
 */
#include "statedb/partitions/tower_data_entry.h"

#include "statedb/partitions/blob_reading.h"

namespace {

std::int32_t At(const std::vector<std::int32_t>& list, std::int32_t floor) {
    // Floor 0 has to be caught by the first test: it would pass the size test and then wrap to a
    // huge index. With three entries, floor 3 reads list[2] and floor 4 gives 0.
    if (floor < 1 || static_cast<std::size_t>(floor) > list.size()) return 0;
    return list[static_cast<std::size_t>(floor) - 1];
}

void WriteList(DataStream& stream, const std::vector<std::int32_t>& list) {
    stream.Write(static_cast<std::int32_t>(list.size()));
    for (const std::int32_t value : list) stream.Write(value);
}

void ReadList(DataStream& stream, std::vector<std::int32_t>& list) {
    list.clear();
    const auto count = ReadElementCount(stream, sizeof(std::int32_t));
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) list.push_back(stream.ReadInt());
}

}  // namespace

void TowerDataEntry::SetLevel(std::int32_t floor, std::int32_t level) {
    if (floor < 1) return;
    // The list grows but does not shrink: from {2}, SetLevel(4, 7) makes {2, 0, 0, 7}, and
    // SetLevel(2, 5) then keeps the length of four.
    if (levels.size() < static_cast<std::size_t>(floor)) levels.resize(static_cast<std::size_t>(floor), 0);
    levels[static_cast<std::size_t>(floor) - 1] = level;
}

std::int32_t TowerDataEntry::GetLevel(std::int32_t floor) const { return At(levels, floor); }

std::int32_t TowerDataEntry::GetUnlockUpgradeCount(std::int32_t floor) const { return At(unlockUpgradeCounts, floor); }

void TowerDataEntry::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{2});
    stream.Write(towerId);
    WriteList(stream, levels);
    WriteList(stream, unlockUpgradeCounts);
}

void TowerDataEntry::Deserialize(DataStream& stream) {
    const auto version = ReadKnownVersion(stream, 1, 2, "Unknown data blob version: ");
    if (!version) return;
    towerId = stream.ReadString();
    ReadList(stream, levels);
    // A version 1 blob leaves unlockUpgradeCounts as it was.
    if (*version >= 2) ReadList(stream, unlockUpgradeCounts);
}
