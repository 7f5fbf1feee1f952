#pragma once
// The telemetry's ad counters, read from the rewarded-ads facade. Each read hands over what the
// facade counted and starts it again, so nothing is reported twice. Main thread only.

#include "game/ad_statistics.h"

class RewardedAdsStatistics final : public IAdStatistics {
public:
    std::map<std::string, std::int32_t> GetErrors() override;
    std::vector<float> TakeRewardedLatencies() override;
    std::vector<float> TakeInterstitialLatencies() override;
    RequestStates TakeRewardedRequestStates() override;
};
