/*
 * Runs a cycle of load, show and reload for one ad unit, driven by the SDK's events. A show parks
 * its callback in rewardCallbacks, and a non-empty list is what marks a video as up. The reward
 * event only sets a flag; the caller is answered when the video is hidden or fails to display.
 * Hiding requests the next video at once, while failures go through a timer.
 */
#include "services/ads/max_app_lovin_rewarded_ad_manager.h"

#include "foundation/logger.h"
#include "foundation/timer.h"
#include "game/ads/rewarded_ads_manager.h"
#include "game/economy/time_manager.h"

namespace {

Logger& Log() {
    static Logger log("MaxAppLovinRewardedAdManager");
    return log;
}

}  // namespace

MaxAppLovinRewardedAdManager::MaxAppLovinRewardedAdManager() = default;

void MaxAppLovinRewardedAdManager::Initialize(platform::AdSdk& network, std::string unitId) {
    sdk = &network;
    adUnitId = std::move(unitId);
    std::weak_ptr<bool> life = alive;
    // Wraps a member handler so that it runs only while `alive` exists; the SDK may keep these
    // events longer than this object lives.
    auto guarded = [this, life](auto handler) {
        return [this, life, handler](auto... args) {
            if (life.lock()) (this->*handler)(args...);
        };
    };
    platform::RewardedAdEvents events;
    events.loaded = guarded(&MaxAppLovinRewardedAdManager::OnLoaded);
    events.loadFailed = guarded(&MaxAppLovinRewardedAdManager::OnLoadFailed);
    events.displayed = [] { Log().Info("Rewarded ad displayed"); };
    events.displayFailed = guarded(&MaxAppLovinRewardedAdManager::OnDisplayFailed);
    events.clicked = [] { Log().Info("Rewarded ad clicked"); };
    events.hidden = guarded(&MaxAppLovinRewardedAdManager::OnHidden);
    events.rewardReceived = [this, life] {
        if (life.lock()) rewardReceived = true;
    };
    // The events are set before the first Load, so its outcome cannot be missed.
    sdk->SetRewardedAdEvents(std::move(events));
    initialized = true;
    Load();
}

bool MaxAppLovinRewardedAdManager::IsReady() const {
    return initialized && rewardCallbacks.empty() && sdk->IsRewardedAdReady(adUnitId);
}

void MaxAppLovinRewardedAdManager::Load() {
    Log().Info("loadAd()");
    // Flag and timestamp are set before the SDK call, since OnLoaded ignores an event that finds
    // no load in progress.
    loadInProgress = true;
    loadStartTimestamp = TimeManager::UtcNow();
    sdk->LoadRewardedAd(adUnitId);
}

void MaxAppLovinRewardedAdManager::LoadLater() {
    Timer* timer = Timer::Instance();
    // Without a timer no retry is scheduled.
    if (timer == nullptr) return;
    std::weak_ptr<bool> life = alive;
    timer->ScheduleCallback(engine::TimeSpan::FromSeconds(RetrySeconds), engine::Action::Lambda([this, life] {
                                if (life.lock()) Load();
                            }));
}

void MaxAppLovinRewardedAdManager::OnLoaded() {
    // Reports each requested load once; a further loaded event would otherwise count as another
    // success with a wrong latency.
    if (!loadInProgress) return;
    loadInProgress = false;
    RewardedAdsManager& ads = RewardedAdsManager::Instance();
    ads.MarkRewardedRequestStatus(true);
    ads.NotifyRewardedLatency(static_cast<float>((TimeManager::UtcNow() - loadStartTimestamp).TotalSeconds()));
}

void MaxAppLovinRewardedAdManager::OnLoadFailed(int errorCode) {
    RewardedAdsManager& ads = RewardedAdsManager::Instance();
    // Only a failure of a requested load counts as a failed request; the error and the retry below
    // happen either way.
    if (loadInProgress) {
        loadInProgress = false;
        ads.MarkRewardedRequestStatus(false);
    }
    ads.TrackAdError("Rewarded_Ad_Load_Failed");
    Log().Warn("Rewarded ad failed to load (error " + std::to_string(errorCode) + "); retrying in 2 s");
    LoadLater();
}

void MaxAppLovinRewardedAdManager::Show(std::function<void(bool)> callback) {
    Log().Info("ShowReardedAd()");
    if (!initialized || !rewardCallbacks.empty()) {
        if (initialized) Log().Warn("A rewarded ad is already up; this show is answered without a reward");
        if (callback) callback(false);
        return;
    }
    // Cleared for each show, so a reward earned in an earlier video cannot pay this one.
    rewardReceived = false;
    // An empty callback is stored too, because the entry itself is what blocks a second show.
    rewardCallbacks.push_back(std::move(callback));
    sdk->ShowRewardedAd(adUnitId);
}

void MaxAppLovinRewardedAdManager::OnDisplayFailed(int errorCode) {
    RewardedAdsManager::Instance().TrackAdError("Rewarded_Ad_Display_Failed");
    Log().Warn("Rewarded ad failed to display (error " + std::to_string(errorCode) + "); loading again in 2 s");
    LoadLater();
    // The caller's video never came: it hears so now rather than from some later video.
    AnswerAll(false);
}

void MaxAppLovinRewardedAdManager::OnHidden() {
    Load();
    // The flag is passed by value, so a callback that starts a new show and clears it does not
    // change this answer.
    AnswerAll(rewardReceived);
}

void MaxAppLovinRewardedAdManager::AnswerAll(bool rewarded) {
    std::vector<std::function<void(bool)>> waiting;
    // The list is emptied before the calls, so a callback may call Show again: it finds no video
    // up, and its new entry waits for its own video.
    waiting.swap(rewardCallbacks);
    for (auto& callback : waiting) {
        if (callback) callback(rewarded);
    }
}
