#pragma once
// Enums that records store as int32 in their binary and JSON forms. The values are part of both
// forms and never change; a value a record does not know has no effect where it switches on it.

#include <cstdint>

// How a reward, a doubling or a hire was settled.
enum class VideoResult : std::int32_t {
    None = 0,
    VideoAd = 1,  // a rewarded video was watched: one more rewarded ad in the statistics
    Premium = 2,  // paid with SpaceCash: the record's cost is taken
    Vip = 3,      // granted without an ad to a VIP member
    NoAds = 4,    // granted without an ad to an owner of the no-ads offer
};

// What a flying chest paid out; None until a reward is set.
enum class FlyingChestRewardType : std::int32_t {
    None = 0,
    SpaceCash = 1,
    Credits = 2,
};

enum class CurrencyTypes : std::int32_t {
    Credits = 0,
    SpaceCash = 1,
    Microchips = 2,
    Energy = 3,
};
