#pragma once
// The rewarded-video network on this machine: a local stand-in, set up in the device folder's
// "device.json" under "rewardedAds":
//
//   {"rewardedAds": {"ready": true, "outcome": "watched"}}      // or "skipped"
//
// While "ready" is true a video is always loaded; showing one answers at once, watched (the
// player earned the reward) or skipped, and logs {"sdk":"ads","call":"ShowRewardedAd"} in the
// call log. Without that entry, or without a device folder, no library is registered and no
// video is ever ready.

// Registers the stand-in's initializer under "Ads", so the start-up's ad initialisation registers
// it with RewardedAdsManager. Call once, after the device folder is set.
void InstallLocalRewardedAds();
