#pragma once
// Unlocking a tower from the map: the claim record first, then the in-memory balance.
//
//   if (TowerUnlock::Unlock(balancing, TimeManager::UtcNow())) showTheEnterButton();
//
// Refused (nothing recorded, nothing charged) when the tower is claimed already, when its price is
// above the balance or no price at all, and when the database refuses the record.

#include "engine/system/date_time.h"

struct TowerBalancing;

class TowerUnlock {
public:
    static bool IsClaimed(const TowerBalancing& tower);
    // Whether Unlock would try now.
    static bool CanUnlock(const TowerBalancing& tower);
    // True only when the claim was recorded and its price taken from the balance.
    static bool Unlock(const TowerBalancing& tower, engine::DateTime now);
};
