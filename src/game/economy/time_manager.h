#pragma once
// The clock of the game logic. UtcNow is the one source of "now" for boosts, offline time, VIP
// periods and every record's time stamp; it reads the engine's clock, which tests replace.

#include "engine/system/date_time.h"

class TimeManager {
public:
    // The current UTC time, with no offset.
    static engine::DateTime UtcNow();
    // The current local time of the device; the game logic does not use it.
    static engine::DateTime Now();
};
