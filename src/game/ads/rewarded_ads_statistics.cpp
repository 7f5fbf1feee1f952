/*
 * Turns the facade's counters into the plain types telemetry reads. Every read fetches the current
 * RewardedAdsManager instance instead of keeping a reference, so it still works after
 * ResetInstance. Latencies lose the time they were noted and keep only their seconds, in the order
 * they were recorded.
 */
#include "game/ads/rewarded_ads_statistics.h"

#include "game/ads/rewarded_ads_manager.h"

namespace {

std::vector<float> Durations(const std::vector<RewardedAdsManager::AdLatencyInfo>& latencies) {
    std::vector<float> seconds;
    seconds.reserve(latencies.size());
    for (const auto& latency : latencies) seconds.push_back(latency.Duration());
    return seconds;
}

}  // namespace

std::map<std::string, std::int32_t> RewardedAdsStatistics::GetErrors() { return RewardedAdsManager::Instance().GetErrors(); }

std::vector<float> RewardedAdsStatistics::TakeRewardedLatencies() {
    RewardedAdsManager& ads = RewardedAdsManager::Instance();
    if (!ads.HasRewardedAdsLatency()) return {};
    return Durations(ads.GetRewardedAdsLatency());
}

std::vector<float> RewardedAdsStatistics::TakeInterstitialLatencies() {
    RewardedAdsManager& ads = RewardedAdsManager::Instance();
    if (!ads.HasInterstitialLatency()) return {};
    return Durations(ads.GetInterstitialLatency());
}

IAdStatistics::RequestStates RewardedAdsStatistics::TakeRewardedRequestStates() {
    RewardedAdsManager& ads = RewardedAdsManager::Instance();
    // Copied before the reset below, which zeroes both counters; the initializer order must match
    // RequestStates, succeeded before failed.
    const RequestStates states{ads.RewardedRequestsSucceeded(), ads.RewardedRequestsFaild()};
    ads.ClearRewardedRequestStates();
    return states;
}
