#pragma once
// When flying chests come and what they pay.

#include <cstdint>

#include "engine/assets/asset_reader.h"
#include "engine/system/date_time.h"
#include "foundation/zv_time_span.h"
#include "script/condition_list.h"

struct GlobalFlyingChestBalancing {
    mutable ConditionList condition;  // decodes its conditions on first evaluation
    ZVTimeSpan startOffset;           // from the condition first holding to the first chest
    ZVTimeSpan waitTime;              // to the next chest after one was taken or flew away
    ZVTimeSpan dismissedWaitTime;     // to the next chest after the offer was declined
    ZVTimeSpan rewardTime;            // the stretch of income a credits chest pays
    std::int32_t cashRewardAmount = 0;  // SpaceCash of a cash chest
    ZVTimeSpan cashCooldown;
    float cashAppearanceChance = 0;   // 0 ... 1

    bool IsUnlocked() const { return condition.Evaluate(); }
    engine::TimeSpan StartOffset() const { return startOffset.Timespan(); }
    engine::TimeSpan WaitTime() const { return waitTime.Timespan(); }
    engine::TimeSpan DismissedWaitTime() const { return dismissedWaitTime.Timespan(); }
    std::int32_t CashRewardAmount() const { return cashRewardAmount; }
    engine::TimeSpan CashCooldown() const { return cashCooldown.Timespan(); }

    // The credits of a chest: the reward time's worth of the given income.
    double getReward(double incomePerSecond) const;
    // Draws whether a chest offers cash (engine::Random).
    bool rollDiceCashAppearance() const;

    void Read(engine::AssetReader& reader);
};
