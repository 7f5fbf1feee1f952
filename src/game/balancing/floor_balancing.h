#pragma once
// One floor of a tower: its ship type, when each dock's ship can be bought, the features that
// switch on with its level, and one balancing entry per level.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"
#include "foundation/sanity_check_logger.h"
#include "game/balancing/floor_balancing_entry.h"
#include "game/balancing/floor_unlock_list.h"
#include "game/balancing/ship_config.h"
#include "game/balancing/ship_unlock_entry.h"

struct FloorBalancing {
    static constexpr std::string_view AssetFolder = "balancing/floors";

    engine::AssetRef<::ShipConfig> ship;
    ShipUnlockEntryList shipUnlocks;  // by dock index
    FloorUnlockList unlocks;          // sorted by level
    FloorBalancingEntryList balancing;  // level 1 first

    static constexpr std::int32_t MaxResearchLevel = 10;

    const ::ShipConfig* ShipConfig() const { return ship.Get(); }
    // The flying-ship view template of the floor's ship type; empty without a ship type.
    std::string ShipTemplate() const { return ship ? ship->ship : std::string(); }

    // The entry of a 1-based level; null outside 1 ... LevelCount.
    const FloorBalancingEntry* GetBalancing(std::int32_t level) const;
    std::int32_t LevelCount() const { return static_cast<std::int32_t>(balancing.Count()); }

    // Credits to reach `level`. A level the floor does not have can never be bought: its cost is
    // infinite, so no balance covers it.
    double GetUpgradeCost(std::int32_t level) const;
    // Credits to go through `count` levels from `startLevel` on (startLevel ... startLevel + count - 1).
    double GetUpgradeCost(std::int32_t startLevel, std::int32_t count) const;
    // The price of claiming the floor: the cost of level 1.
    double GetUnlockUpgradeCost() const { return GetUpgradeCost(1); }
    // Docks at the last level; 0 without levels.
    std::int32_t MaxShipCount() const;

    // The dock's ship unlock entry, the index clamped to the list. Without any entry no ship can
    // be bought: the level is out of reach and the price infinite.
    std::int32_t GetUnlockLevelForShip(std::int32_t slotIndex) const;
    double GetPurchaseCostForShip(std::int32_t slotIndex) const;

    FloorUnlockType GetNextUnlock(std::int32_t level, std::int32_t& minLevel, std::int32_t& maxLevel) const {
        return unlocks.GetNextUnlock(level, minLevel, maxLevel);
    }

    void AddShipUnlock(std::int32_t level, double cost) { shipUnlocks.Add({level, cost}); }
    // Editor operations on the level and unlock tables. Those tables come only from the asset, so
    // these leave the floor as it is.
    void ClearBalancing() {}
    void AddBalancing(double /*cost*/, double /*productionRate*/, double /*productionTime*/, std::int32_t /*shipCount*/) {}
    void AddUnlock(std::int32_t /*level*/, FloorUnlockType /*type*/) {}

    // Unlocks sorted and free of None entries; production strictly rising and ship counts never
    // falling from level to level; costs strictly rising from level 2 on (the claim price at
    // level 1 stands apart). Every problem is reported; true when there was none.
    bool DoSanityCheck(ISanityCheckLogger& logger) const;

    void Read(engine::AssetReader& reader);

private:
    const ShipUnlockEntry* ShipUnlockAt(std::int32_t slotIndex) const;
};

class FloorList : public GenericList<engine::AssetRef<FloorBalancing>> {};
