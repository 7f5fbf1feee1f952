#pragma once
// The sections of the offers around ads: SpaceCash prices in place of ads, the VIP offer, the
// no-ads offer and the bonus-ad buttons.

#include <cstdint>

#include "engine/assets/asset_reader.h"
#include "engine/system/date_time.h"
#include "foundation/zv_time_span.h"
#include "script/condition_list.h"

struct GlobalPremiumAdsBalancing {
    std::int32_t doubleIdleRewardCost = 0;  // SpaceCash for doubling the idle reward
    std::int32_t chestRewardCost = 0;       // SpaceCash for a flying-chest reward without an ad

    std::int32_t DoubleIdleRewardCost() const { return doubleIdleRewardCost; }
    std::int32_t ChestRewardCost() const { return chestRewardCost; }

    void Read(engine::AssetReader& reader) {
        reader.Field("doubleIdleRewardCost", doubleIdleRewardCost);
        reader.Field("chestRewardCost", chestRewardCost);
    }
};

struct GlobalVipBalancing {
    ZVTimeSpan pushScreenCooldown;
    ZVTimeSpan pushScreenCooldownLateGame;
    ZVTimeSpan pushScreenCooldownLateGameTrigger;
    mutable ConditionList unlockCondition;  // decodes its conditions on first evaluation

    const ZVTimeSpan& PushScreenCooldown() const { return pushScreenCooldown; }
    const ZVTimeSpan& PushScreenCooldownLateGame() const { return pushScreenCooldownLateGame; }
    const ZVTimeSpan& PushScreenCooldownLateGameTrigger() const { return pushScreenCooldownLateGameTrigger; }
    ConditionList& UnlockCondition() const { return unlockCondition; }

    void Read(engine::AssetReader& reader) {
        reader.Field("pushScreenCooldown", pushScreenCooldown);
        reader.Field("pushScreenCooldownLateGame", pushScreenCooldownLateGame);
        reader.Field("pushScreenCooldownLateGameTrigger", pushScreenCooldownLateGameTrigger);
        reader.Field("unlockCondition", unlockCondition);
    }
};

struct GlobalNoAdsBalancing {
    mutable ConditionList unlockCondition;  // decodes its conditions on first evaluation

    ConditionList& UnlockCondition() const { return unlockCondition; }

    void Read(engine::AssetReader& reader) { reader.Field("unlockCondition", unlockCondition); }
};

struct GlobalBonusAdsBalancing {
    mutable ConditionList condition;  // decodes its conditions on first evaluation
    ZVTimeSpan startOffset;           // from the tower scene's start to the first button
    ZVTimeSpan waitTime;              // between two buttons
    ZVTimeSpan dismissedWaitTime;
    ZVTimeSpan ignoreWaitTime;        // how long a button may stay up untouched

    bool IsUnlocked() const { return condition.Evaluate(); }
    engine::TimeSpan StartOffset() const { return startOffset.Timespan(); }
    engine::TimeSpan WaitTime() const { return waitTime.Timespan(); }
    engine::TimeSpan DismissedWaitTime() const { return dismissedWaitTime.Timespan(); }
    engine::TimeSpan IgnoreWaitTime() const { return ignoreWaitTime.Timespan(); }

    void Read(engine::AssetReader& reader) {
        reader.Field("condition", condition);
        reader.Field("startOffset", startOffset);
        reader.Field("waitTime", waitTime);
        reader.Field("dismissedWaitTime", dismissedWaitTime);
        reader.Field("ignoreWaitTime", ignoreWaitTime);
    }
};
