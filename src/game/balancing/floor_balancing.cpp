/*
 * Answers cost, dock and unlock questions from the floor's tables and checks those tables for
 * consistency. Levels are 1-based while the tables are 0-based, and GetBalancing does that
 * conversion for the cost lookups. Missing data comes back as an infinite price or an unreachable
 * level, so callers can compare without a separate error path.
 */
#include "game/balancing/floor_balancing.h"

#include <algorithm>
#include <limits>

namespace {
constexpr double kUnreachableCost = std::numeric_limits<double>::infinity();
}

const FloorBalancingEntry* FloorBalancing::GetBalancing(std::int32_t level) const {
    if (level < 1 || level > LevelCount()) return nullptr;
    // Level 1 sits at index 0; the range check above keeps the subtraction from going below zero.
    return balancing.Item(static_cast<std::size_t>(level - 1));
}

double FloorBalancing::GetUpgradeCost(std::int32_t level) const {
    const FloorBalancingEntry* entry = GetBalancing(level);
    return entry ? entry->cost : kUnreachableCost;
}

double FloorBalancing::GetUpgradeCost(std::int32_t startLevel, std::int32_t count) const {
    double sum = 0;
    // The 64-bit counter keeps startLevel + count from overflowing. A count of zero or less skips
    // the loop and costs 0.
    for (std::int64_t level = startLevel; level < static_cast<std::int64_t>(startLevel) + count; ++level) {
        // With 10 levels, start 9 and count 3, levels 9 and 10 are added and level 11 makes the
        // whole purchase unreachable. This exit also keeps a huge count from looping on.
        if (level > LevelCount()) return kUnreachableCost;
        sum += GetUpgradeCost(static_cast<std::int32_t>(level));
    }
    return sum;
}

// The last entry is also the largest count only while ship counts never fall, which DoSanityCheck
// verifies.
std::int32_t FloorBalancing::MaxShipCount() const { return balancing.Count() == 0 ? 0 : balancing.data.back().shipCount; }

const ShipUnlockEntry* FloorBalancing::ShipUnlockAt(std::int32_t slotIndex) const {
    if (shipUnlocks.Count() == 0) return nullptr;
    const std::int64_t last = static_cast<std::int64_t>(shipUnlocks.Count()) - 1;
    // With 3 entries, slot 7 uses index 2 and slot -1 uses index 0. The empty list has to return
    // earlier, as clamp needs an upper bound not below 0.
    return shipUnlocks.Item(static_cast<std::size_t>(std::clamp<std::int64_t>(slotIndex, 0, last)));
}

std::int32_t FloorBalancing::GetUnlockLevelForShip(std::int32_t slotIndex) const {
    const ShipUnlockEntry* entry = ShipUnlockAt(slotIndex);
    return entry ? entry->level : std::numeric_limits<std::int32_t>::max();
}

double FloorBalancing::GetPurchaseCostForShip(std::int32_t slotIndex) const {
    const ShipUnlockEntry* entry = ShipUnlockAt(slotIndex);
    return entry ? entry->cost : kUnreachableCost;
}

bool FloorBalancing::DoSanityCheck(ISanityCheckLogger& logger) const {
    bool passed = true;
    auto report = [&](const std::string& message) {
        logger.Log(message, this);
        passed = false;
    };

    for (std::size_t i = 0; i < unlocks.Count(); ++i) {
        // Equal levels are reported as well, so each unlock needs a level of its own.
        if (i > 0 && unlocks.data[i].level <= unlocks.data[i - 1].level) report("Floor unlocks are not sorted correctly!");
        if (unlocks.data[i].type == FloorUnlockType::None) report("Floor unlocks contains a None-Entry.");
    }

    for (std::size_t i = 1; i < balancing.Count(); ++i) {
        const FloorBalancingEntry& previous = balancing.data[i - 1];
        const FloorBalancingEntry& entry = balancing.data[i];
        const std::string index = std::to_string(i);
        // Written as a negated "greater than" so that a NaN rate is reported too.
        if (!(entry.productionRate > previous.productionRate)) {
            report("Floor Balancing Production is not strictly monotonic increasing. idx: " + index);
        }
        if (entry.shipCount < previous.shipCount) {
            report("Floor Balancing Ship Count is not monotonic increasing. idx: " + index);
        }
        // Index 1 would compare level 2 with the claim price, so cost checks begin at index 2,
        // level 3 against level 2. The reported idx is 0-based as well.
        if (i >= 2 && !(entry.cost > previous.cost)) {
            report("Floor Balancing Cost is not strictly monotonic increasing. idx: " + index);
        }
    }
    return passed;
}

void FloorBalancing::Read(engine::AssetReader& reader) {
    reader.Field("ship", ship);
    reader.Field("shipUnlocks", shipUnlocks.data);
    reader.Field("unlocks", unlocks.data);
    reader.Field("balancing", balancing.data);
}
