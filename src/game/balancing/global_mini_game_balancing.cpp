/*
 * Derives the theoretical limits of a round from the loaded settings. The round length and the
 * minimum match time give a match count, and both score limits multiply that count by the
 * configured points. The sums run in 64 bits and are narrowed only at the end, so extreme settings
 * give the int limit instead of overflowing.
 */
#include "game/balancing/global_mini_game_balancing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t GlobalMiniGameBalancing::maxMatchesPerGame() const {
    // Written as a negation so that a NaN is turned away along with zero and negative values.
    if (!(minimumMatchTime > 0)) return 0;
    // Only whole matches count: 10 seconds at 0.75 per match is 13.33, so 13.
    const double matches = std::trunc(symbolMatchDuration.Timespan().TotalSeconds() / minimumMatchTime);
    if (matches <= 0) return 0;
    // Checked before the cast, because converting a double outside the int32 range is undefined
    // behaviour.
    if (matches >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(matches);
}

// Both products stay far inside int64: each factor is an int32.
std::int32_t GlobalMiniGameBalancing::MaxScore() const {
    return Saturated(std::int64_t{maxMatchesPerGame()} * scorePerMatch);
}

std::int32_t GlobalMiniGameBalancing::MaxBonusScore() const {
    // The first match has no predecessor to continue a streak, so 60 matches earn 59 streak
    // bonuses; the time bonus is added once.
    return Saturated(std::int64_t{scoreForTime} + std::int64_t{scoreForStreak} * (std::int64_t{maxMatchesPerGame()} - 1));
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
