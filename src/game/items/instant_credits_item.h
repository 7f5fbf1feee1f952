#pragma once
// An instant-credits item pays at once what all towers earn in its duration, at the game-wide
// income per second the tower hub reports (every bought ship, the VIP ship and the timed credits
// boost included).

#include "engine/system/date_time.h"
#include "statedb/partitions/item_types.h"

class InstantCreditsItem {
public:
    // Income per second × the item's duration in seconds; 0 for an item that pays no credits.
    static double Value(ItemTypes item, double globalIncomePerSecond);
    // Records the use of one item with the in-memory balance plus its value, then adds the value
    // to the in-memory balance. False, with nothing changed, for an item that pays no credits or
    // when the record is refused; the caller makes sure the player owns the item.
    static bool Use(ItemTypes item, double globalIncomePerSecond, engine::DateTime now);
};
