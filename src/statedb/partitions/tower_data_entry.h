#pragma once
// An older per-tower record that no partition stores any more: a tower id with its floor levels
// and unlock-upgrade counts, both indexed by floor - 1.

#include <cstdint>
#include <vector>

#include "foundation/data_stream.h"

class TowerDataEntry {
public:
    const NullableString& TowerId() const { return towerId; }
    void SetTowerId(NullableString id) { towerId = std::move(id); }

    // Pads the level list with zeros up to the floor. Floors start at 1; others are ignored.
    void SetLevel(std::int32_t floor, std::int32_t level);
    // 0 outside the lists.
    std::int32_t GetLevel(std::int32_t floor) const;
    std::int32_t GetUnlockUpgradeCount(std::int32_t floor) const;

    // Blob version 2: tower id, the levels, the unlock-upgrade counts; version 1 lacks the counts.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

private:
    NullableString towerId;
    std::vector<std::int32_t> levels;
    std::vector<std::int32_t> unlockUpgradeCounts;
};
