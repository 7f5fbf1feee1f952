/*
 * Decides whether a reward needs a video and passes the outcome to the caller. Owners of the
 * no-ads boost are answered inside Watch itself; others are answered later from the ad's callback,
 * guarded by a shared flag that outlives the offer.
 */
#include "ui/tower/rewarded_video_offer.h"

#include "game/ads/rewarded_ads_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/lifecycle/lifecycle.h"

bool RewardedVideoOffer::PlayerOwnsNoAds() {
    return PremiumBoostManager::Instance().HasBoost(PremiumBoostTypes::NoAds);
}

bool RewardedVideoOffer::CanWatch() const {
    // A no-ads owner takes the reward without a video, so needs none to be ready.
    return (PlayerOwnsNoAds() || RewardedAdsManager::Instance().IsRewardedAdAvailable()) && !watching;
}

void RewardedVideoOffer::Watch(std::function<void(VideoResult)> answer, const std::function<void()>& started) {
    if (watching) return;
    // This path answers before Watch returns and never calls started, so the caller must be ready
    // for the answer at once.
    if (PlayerOwnsNoAds()) {
        answer(VideoResult::NoAds);
        return;
    }
    watching = true;
    started();
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->BlockIdleReward();
    // The callback holds the flag weakly: after the offer's destruction the lock fails, and after
    // Abandon the flag reads false. Either way it returns before touching `this`.
    const std::weak_ptr<bool> living = alive;
    RewardedAdsManager::Instance().ShowRewardedAd(placement, [this, living, answer = std::move(answer)](bool watched) {
        const std::shared_ptr<bool> still = living.lock();
        if (still == nullptr || !*still) return;
        // Cleared before the answer, so a screen that closes in its answer no longer counts as
        // watching. A video cut short clears it too, and the player can try again.
        watching = false;
        if (watched) answer(VideoResult::VideoAd);
    });
}
