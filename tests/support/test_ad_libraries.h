#pragma once
// Ad libraries for tests, registered with RewardedAdsManager in place of a real ad network.

#include <functional>
#include <string>
#include <utility>

#include "game/platform_services.h"

// Ends every video at once, watched or not as the test sets.
class ScriptedAdLibrary final : public IZorvekAdLibrary {
public:
    bool RewardedAdAvailable() override { return ready; }
    void ShowRewardedAd(std::function<void(bool)> rewardCallback) override {
        ++shows;
        rewardCallback(watched);
    }
    void SetUserId(const std::string&) override {}
    int GetPriority() override { return 0; }

    bool ready = true;
    bool watched = true;
    int shows = 0;
};

// Holds the video running until the test finishes it, so a test can act while it plays.
class HeldAdLibrary final : public IZorvekAdLibrary {
public:
    bool RewardedAdAvailable() override { return ready; }
    void ShowRewardedAd(std::function<void(bool)> rewardCallback) override {
        ++shows;
        running = std::move(rewardCallback);
    }
    void SetUserId(const std::string&) override {}
    int GetPriority() override { return 0; }

    void Finish(bool watched) { std::exchange(running, nullptr)(watched); }

    bool ready = true;
    int shows = 0;
    std::function<void(bool)> running;
};
