#pragma once
// The game's ad library over the device's ad network (platform/ads/ad_sdk.h): starts the network
// with the consent switches and player id the rewarded-ads facade holds, and serves rewarded
// videos through it. Where the platform has no ad network it reports itself started and never
// has a video. Its initializer runs under the tag "Ads". Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "foundation/callback_list.h"
#include "game/ads/i_zorvek_ad_library.h"
#include "services/ads/max_applovin_config.h"
#include "services/ads/max_app_lovin_rewarded_ad_manager.h"

class MaxAppLovinManager final : public IZorvekAdLibrary {
public:
    enum class State { None = 0, Initializing = 1, Initialized = 2 };

    static std::shared_ptr<MaxAppLovinManager> Instance();
    // A fresh library over the current ad network, for tests.
    static void ResetInstance();

    // The library initializer: registers the library with the facade, then starts it; `callback`
    // comes once the network reports that it is started.
    static void InitAdLib(std::function<void()> callback);

    explicit MaxAppLovinManager(MaxApplovinConfig config);

    // `callback` comes once the network is started: at once when it is, with the other waiting
    // callers when it is starting.
    void Initialize(std::function<void()> callback);
    State CurrentState() const { return state; }

    bool RewardedAdAvailable() override;
    void ShowRewardedAd(std::function<void(bool)> rewardCallback) override;
    void SetUserId(const std::string& userId) override;
    int GetPriority() override { return 10; }

private:
    void OnSDKInitialized();

    MaxApplovinConfig config;
    platform::AdSdk* sdk = nullptr;
    State state = State::None;
    CallbackList initCallbacks;
    MaxAppLovinRewardedAdManager rewardedAds;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
