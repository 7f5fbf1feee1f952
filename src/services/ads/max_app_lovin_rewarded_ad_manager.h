#pragma once
// The rewarded videos of one ad unit: keeps a video loading or loaded, shows it and answers the
// caller that asked for it. One video is up at a time; a show meanwhile is answered false at once,
// so each video pays at most its own caller. A failed load or show is counted with the
// rewarded-ads facade and retried after 2 seconds. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/date_time.h"
#include "platform/ads/ad_sdk.h"

class Logger;

class MaxAppLovinRewardedAdManager {
public:
    static constexpr double RetrySeconds = 2;

    MaxAppLovinRewardedAdManager();
    MaxAppLovinRewardedAdManager(const MaxAppLovinRewardedAdManager&) = delete;
    MaxAppLovinRewardedAdManager& operator=(const MaxAppLovinRewardedAdManager&) = delete;

    // Hears the network's rewarded events and loads the first video.
    void Initialize(platform::AdSdk& sdk, std::string adUnitId);
    bool IsInitialized() const { return initialized; }
    // A video is loaded and none is up.
    bool IsReady() const;
    // `callback` gets true once the shown video closed with the reward earned, false when it
    // closed without, could not be shown, or when this manager is not initialised or a video is
    // already up (those two at once).
    void Show(std::function<void(bool)> callback);

private:
    void Load();
    void LoadLater();
    void OnLoaded();
    void OnLoadFailed(int errorCode);
    void OnDisplayFailed(int errorCode);
    void OnHidden();
    void AnswerAll(bool rewarded);

    platform::AdSdk* sdk = nullptr;
    std::string adUnitId;
    bool initialized = false;
    engine::DateTime loadStartTimestamp;
    bool loadInProgress = false;
    std::vector<std::function<void(bool)>> rewardCallbacks;
    bool rewardReceived = false;
    // Ends with the manager, so a retry still scheduled then does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
