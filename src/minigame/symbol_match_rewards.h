#pragma once
// What a round and a visit are worth in microchips. Both round up in single precision, as the
// backend counts them, and hold at the int's limit instead of overflowing.

#include <cstdint>

// The ceiling of (score + bonus) / points per microchip. 0 when a microchip costs no points (the
// division would be by zero) or the sum is not above 0.
std::int32_t MicrochipReward(std::int32_t score, std::int32_t bonusScore, std::int32_t scoreForMicrochip);

// The ceiling of factor x the visit's microchips, offered for a rewarded video on leaving. 0 for
// a negative or non-finite factor and for a total below 1.
std::int32_t VideoExtraReward(std::int32_t totalMicrochips, float microchipVideoRewardFactor);

