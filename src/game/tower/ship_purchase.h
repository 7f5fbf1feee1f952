#pragma once
// Buying a ship for a slot of a floor: the record first, then the in-memory balance.
//
//   if (ShipPurchase::Buy(tower, *floor, floorId, slot, TimeManager::UtcNow())) showTheNewShip();
//
// The purchase is refused (nothing recorded, nothing charged) when the slot's ship is already
// there, when the floor has not reached the slot's unlock level, when the price is above the
// balance, and when the database refuses the record.

#include <cstdint>
#include <string>

#include "engine/system/date_time.h"

struct FloorBalancing;

class ShipPurchase {
public:
    // Whether the slot can be bought now, by the same rules Buy checks first.
    static bool CanBuy(const std::string& towerId, const FloorBalancing& floor, std::int32_t floorId, std::int32_t shipIdx);
    // True only when the record was applied and the price taken from the balance.
    static bool Buy(const std::string& towerId, const FloorBalancing& floor, std::int32_t floorId, std::int32_t shipIdx,
                    engine::DateTime now);
};
