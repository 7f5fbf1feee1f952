#pragma once
// One ad network's adapter as the rewarded-ads facade drives it. Main thread only.

#include <functional>
#include <string>

class IZorvekAdLibrary {
public:
    virtual ~IZorvekAdLibrary() = default;

    // A rewarded video is loaded and can be shown now.
    virtual bool RewardedAdAvailable() = 0;
    // Shows the video; `rewardCallback` comes exactly once, with true when the player earned the
    // reward, in a later frame or (when nothing can be shown) at once.
    virtual void ShowRewardedAd(std::function<void(bool)> rewardCallback) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Lower values are asked first.
    virtual int GetPriority() = 0;
};
