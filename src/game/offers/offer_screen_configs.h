#pragma once
// The configs of the offer screens the bonus ads and the flying chest push. The screens belong to
// the tower view, built on the game core; each takes its config type from here.

#include <cstdint>

#include "transactions/stored_enums.h"
#include "ui/framework/screen_config.h"

// A timed boost for a rewarded video. Answers None (closed), VideoAd (watched) or NoAds (an owner
// of the no-ads boost took it without a video).
class WatchBonusAdScreenConfig : public TypedScreenConfig<VideoResult> {
public:
    std::int32_t minutes = 0;  // the length of the boost offered
};

// A flying chest's reward, offered for a rewarded video or, to a VIP member or a no-ads owner,
// for a tap. Answers None (closed), VideoAd (watched), NoAds or Vip (taken without a video).
class FlyingChestOpenScreenConfig : public TypedScreenConfig<VideoResult> {
public:
    double amount = 0;  // credits, or SpaceCash for a cash chest
};

// A flying chest's reward handed out; closing it takes the reward.
class FlyingChestWatchedScreenConfig : public ScreenConfig {
public:
    double amount = 0;
};
