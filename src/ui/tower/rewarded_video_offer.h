#pragma once
// The rewarded video behind an offer screen's watch button. An owner of the no-ads boost is
// answered NoAds at once, without a video; anyone else VideoAd once a video was watched to the
// end. While a video runs the offer counts as watching, so the screen can refuse to close under
// it, and the idle reward waits.
//
//   RewardedVideoOffer video{"bonus"};
//   video.Watch([this](VideoResult result) { Answer(result); });

#include <functional>
#include <memory>

#include "transactions/stored_enums.h"

class RewardedVideoOffer {
public:
    explicit RewardedVideoOffer(const char* placement) : placement(placement) {}
    ~RewardedVideoOffer() { Abandon(); }
    RewardedVideoOffer(const RewardedVideoOffer&) = delete;
    RewardedVideoOffer& operator=(const RewardedVideoOffer&) = delete;

    static bool PlayerOwnsNoAds();

    bool IsWatching() const { return watching; }
    // Whether pressing watch would do anything now.
    bool CanWatch() const;
    // Nothing while a video runs. The answer is not called for a video cut short.
    // started is called as the video begins, so the screen can show that it is watching.
    void Watch(std::function<void(VideoResult)> answer, const std::function<void()>& started);
    // The screen is going: a video still running must not call back into it.
    void Abandon() { *alive = false; }

private:
    const char* placement;
    bool watching = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
