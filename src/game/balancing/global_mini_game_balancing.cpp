#include "game/balancing/global_mini_game_balancing.h"

#include <cmath>
#include <limits>

std::int32_t GlobalMiniGameBalancing::maxMatchesPerGame() const {
    if (!(minimumMatchTime > 0)) return 0;
    const double matches = std::trunc(symbolMatchDuration.Timespan().TotalSeconds() / minimumMatchTime);
    if (matches <= 0) return 0;
    if (matches >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(matches);
}

void GlobalMiniGameBalancing::Read(engine::AssetReader& reader) {
    reader.Field("unlockCondition", unlockCondition);
    reader.Field("symbolMatchDuration", symbolMatchDuration);
    reader.Field("streakDuration", streakDuration);
    reader.Field("scorePerMatch", scorePerMatch);
    reader.Field("scoreForStreak", scoreForStreak);
    reader.Field("scoreForTime", scoreForTime);
    reader.Field("scoreForMicrochip", scoreForMicrochip);
    reader.Field("microchipVideoRewardFactor", microchipVideoRewardFactor);
    reader.Field("minimumMatchTime", minimumMatchTime);
}
