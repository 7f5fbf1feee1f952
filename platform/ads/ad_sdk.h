#pragma once
// The rewarded-video ad network as the game's ad adapter sees it: start it, hand it the player's
// consent switches and id, load a rewarded video for an ad unit, ask whether one is ready and show
// it. Everything the network reports comes as an event on the main thread, always in a later
// frame than the call that caused it, never from inside that call.
//
//   platform::AdSdk* sdk = platform::Ads();     // null: no ad network on this platform
//   sdk->SetRewardedAdEvents({.loaded = ..., .hidden = ...});
//   sdk->Initialize(key, [] { ... });           // then LoadRewardedAd(unit), ShowRewardedAd(unit)

#include <functional>
#include <memory>
#include <string>

namespace platform {

// What the network reports about rewarded videos. Any member may be empty.
struct RewardedAdEvents {
    std::function<void()> loaded;
    std::function<void(int errorCode)> loadFailed;
    std::function<void()> displayed;
    std::function<void(int errorCode)> displayFailed;
    std::function<void()> clicked;
    // The video closed; it comes after `rewardReceived` when the player earned the reward.
    std::function<void()> hidden;
    std::function<void()> rewardReceived;
};

// Error codes of the two failure events.
inline constexpr int AdErrorNoFill = 204;
inline constexpr int AdErrorNetwork = -1009;
inline constexpr int AdErrorDisplay = -23;

class AdSdk {
public:
    virtual ~AdSdk() = default;

    // Starts the network with the app's key; `initialized` comes once when it is ready.
    virtual void Initialize(const std::string& sdkKey, std::function<void()> initialized) = 0;
    // The consent switches; one never called stays at the network's default (non-personalised
    // ads, no age restriction).
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    virtual void SetRewardedAdEvents(RewardedAdEvents events) = 0;
    // Asks for a video for the unit; `loaded` or `loadFailed` follows.
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // Shows the loaded video over the whole app: `displayed` and later `hidden` follow, or
    // `displayFailed` when it cannot be shown.
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
};

// The ad network of this run, or null where the platform has none. The app sets it at start;
// tests set their own around a case.
AdSdk* Ads();
void SetAds(std::shared_ptr<AdSdk> sdk);

}  // namespace platform
