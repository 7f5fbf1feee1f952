// The rewarded-ads facade over ad libraries that answer as told: which library shows a video,
// what a caller hears when none can, where the player id goes, and the counters the telemetry
// collects.

#include "game/ads/rewarded_ads_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for an ad library. Readiness and priority are fixed by the constructor, and the reward
// callback is kept instead of called, so a test decides when the video ends and with which answer.
class ScriptedLibrary final : public IZorvekAdLibrary {
public:
    ScriptedLibrary(int priority, bool ready) : priority(priority), ready(ready) {}

    bool RewardedAdAvailable() override { return ready; }
    void ShowRewardedAd(std::function<void(bool)> rewardCallback) override {
        ++shows;
        // Only the latest callback is kept: a second show before the answer would replace the
        // first one.
        pending = std::move(rewardCallback);
    }
    void SetUserId(const std::string& id) override { userIds.push_back(id); }
    int GetPriority() override { return priority; }

    int priority;
    bool ready;
    int shows = 0;
    std::function<void(bool)> pending;
    std::vector<std::string> userIds;
};

class RewardedAdsManagerTest : public ::testing::Test {
protected:
    // The facade is one shared instance, so it is reset before and after each test; otherwise the
    // libraries, counters and player id of one test would carry over into the next.
    RewardedAdsManagerTest() { RewardedAdsManager::ResetInstance(); }
    ~RewardedAdsManagerTest() override { RewardedAdsManager::ResetInstance(); }
    RewardedAdsManager& Ads() { return RewardedAdsManager::Instance(); }
};

TEST_F(RewardedAdsManagerTest, TheReadyLibraryOfLowestPriorityShowsAndItsAnswerReachesTheCaller) {
    struct Case {
        bool fiveReady;
        bool tenReady;
        int expectedShower;  // 0: none
    };
    const Case cases[] = {{true, true, 5}, {false, true, 10}, {true, false, 5}, {false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fiveReady) + std::to_string(c.tenReady));
        // Each case needs a facade without libraries: a ready one left from the case before could
        // show the video in place of this case's two.
        RewardedAdsManager::ResetInstance();
        // Registered in the wrong order on purpose: the facade sorts.
        auto ten = std::make_shared<ScriptedLibrary>(10, c.tenReady);
        auto five = std::make_shared<ScriptedLibrary>(5, c.fiveReady);
        Ads().RegisterAdLibrary(ten);
        // A null library registered between the two must disturb neither the choice nor the calls
        // below.
        Ads().RegisterAdLibrary(nullptr);
        Ads().RegisterAdLibrary(five);
        EXPECT_EQ(Ads().IsRewardedAdAvailable(), c.expectedShower != 0);

        // A list checks the number of answers as well as their value: a caller answered twice
        // would hold {true, true} and fail.
        std::vector<bool> answers;
        Ads().ShowRewardedAd("bonus", [&answers](bool rewarded) { answers.push_back(rewarded); });
        EXPECT_EQ(five->shows, c.expectedShower == 5 ? 1 : 0);
        EXPECT_EQ(ten->shows, c.expectedShower == 10 ? 1 : 0);
        if (c.expectedShower == 0) {
            EXPECT_EQ(answers, std::vector<bool>{false}) << "answered before ShowRewardedAd returned";
            continue;
        }
        // The library holds the callback but has not called it, so an answer at this point would
        // have come before the video ended.
        EXPECT_TRUE(answers.empty());
        ScriptedLibrary& shower = c.expectedShower == 5 ? *five : *ten;
        shower.pending(true);
        EXPECT_EQ(answers, std::vector<bool>{true});
    }
}

TEST_F(RewardedAdsManagerTest, WithNoLibraryTheCallerHearsFalseBeforeShowReturns) {
    bool answered = false;
    // Starts as true, so the false expected below can only come from the callback.
    bool rewarded = true;
    Ads().ShowRewardedAd("crew", [&](bool value) {
        answered = true;
        rewarded = value;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(Ads().IsRewardedAdAvailable());
}

TEST_F(RewardedAdsManagerTest, ThePlayerIdReachesEveryLibraryWhetherItHasAVideoOrNot) {
    auto ready = std::make_shared<ScriptedLibrary>(1, true);
    auto empty = std::make_shared<ScriptedLibrary>(2, false);
    Ads().RegisterAdLibrary(ready);
    Ads().RegisterAdLibrary(empty);
    EXPECT_FALSE(Ads().HasCachedUserId());
    Ads().SetUserId("ZV_new");
    EXPECT_EQ(Ads().CachedUserId(), "ZV_new");
    EXPECT_EQ(ready->userIds, std::vector<std::string>{"ZV_new"});
    EXPECT_EQ(empty->userIds, std::vector<std::string>{"ZV_new"});
}

TEST_F(RewardedAdsManagerTest, CountersAreHandedOverOnceAndLatenciesStopAtTen) {
    Ads().TrackAdError("Rewarded_Ad_Load_Failed");
    Ads().TrackAdError("Rewarded_Ad_Load_Failed");
    Ads().TrackAdError("Rewarded_Ad_Display_Failed");
    EXPECT_EQ(Ads().GetErrors(), (std::map<std::string, int>{{"Rewarded_Ad_Display_Failed", 1}, {"Rewarded_Ad_Load_Failed", 2}}));
    // Reading the errors also clears them, unlike the request counters below, which can be read
    // one by one and stay until ClearRewardedRequestStates.
    EXPECT_TRUE(Ads().GetErrors().empty());

    Ads().MarkRewardedRequestStatus(true);
    Ads().MarkRewardedRequestStatus(false);
    Ads().MarkRewardedRequestStatus(false);
    EXPECT_EQ(Ads().RewardedRequestsSucceeded(), 1);
    EXPECT_EQ(Ads().RewardedRequestsFaild(), 2);
    Ads().ClearRewardedRequestStates();
    EXPECT_EQ(Ads().RewardedRequestsSucceeded() + Ads().RewardedRequestsFaild(), 0);

    // Eleven values go in, 1 to 11, and ten come out with 10 as the last. A full list thus refuses
    // the newcomer; pushing out the oldest entry would leave 11 at the end.
    for (int i = 1; i <= 11; ++i) Ads().NotifyRewardedLatency(static_cast<float>(i));
    EXPECT_FALSE(Ads().HasInterstitialLatency());
    const std::vector<RewardedAdsManager::AdLatencyInfo> latencies = Ads().GetRewardedAdsLatency();
    ASSERT_EQ(latencies.size(), 10u);
    EXPECT_EQ(latencies.back().Duration(), 10.0f) << "the eleventh is dropped";
    EXPECT_FALSE(Ads().HasRewardedAdsLatency());
}

}  // namespace
