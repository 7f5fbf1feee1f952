#include "minigame/symbol_match_rewards.h"

#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();

// A rounded-up float as a non-negative int: 0 below 1 or when not a number, the limit above it.
std::int32_t CeilingAsCount(float value) {
    if (!(value > 0)) return 0;
    const float up = std::ceil(value);
    // 2^31 is the first float at or above the limit; every float below it converts exactly.
    if (up >= 2147483648.0f) return IntMax;
    return static_cast<std::int32_t>(up);
}

}  // namespace

std::int32_t MicrochipReward(std::int32_t score, std::int32_t bonusScore, std::int32_t scoreForMicrochip) {
    if (scoreForMicrochip <= 0) return 0;
    const std::int64_t points = std::int64_t{score} + bonusScore;
    if (points <= 0) return 0;
    return CeilingAsCount(static_cast<float>(points) / static_cast<float>(scoreForMicrochip));
}

std::int32_t VideoExtraReward(std::int32_t totalMicrochips, float microchipVideoRewardFactor) {
    if (totalMicrochips < 1 || !std::isfinite(microchipVideoRewardFactor) || microchipVideoRewardFactor < 0) return 0;
    return CeilingAsCount(microchipVideoRewardFactor * static_cast<float>(totalMicrochips));
}

