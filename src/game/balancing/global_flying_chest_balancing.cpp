/*
 * Works out what a chest pays from the player's current income, draws whether it offers cash, and
 * loads the settings both rely on.
 */
#include "game/balancing/global_flying_chest_balancing.h"

#include "engine/system/random.h"

double GlobalFlyingChestBalancing::getReward(double incomePerSecond) const {
    // Scales with the caller's income: a reward time of 10 minutes at 50 credits per second pays
    // 600 * 50 = 30000.
    return rewardTime.Timespan().TotalSeconds() * incomePerSecond;
}

bool GlobalFlyingChestBalancing::rollDiceCashAppearance() const {
    return engine::Random().NextFloat() <= cashAppearanceChance;
}

void GlobalFlyingChestBalancing::Read(engine::AssetReader& reader) {
    reader.Field("condition", condition);
    reader.Field("startOffset", startOffset);
    reader.Field("waitTime", waitTime);
    reader.Field("dismissedWaitTime", dismissedWaitTime);
    reader.Field("rewardTime", rewardTime);
    reader.Field("cashRewardAmount", cashRewardAmount);
    reader.Field("cashCooldown", cashCooldown);
    reader.Field("cashAppearanceChance", cashAppearanceChance);
}
