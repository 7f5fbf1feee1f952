// Rewarded videos from the ad library over the ad network's stand-in: what each scripted outcome
// pays, the player's close button, failures that must answer their caller at once, the retry of
// failed loads and the consent switches the network hears.

#include "services/ads/max_app_lovin_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "ads_fixture.h"

namespace {

using platform::AdOutcome;

// What a game component lives through while an ad is up: the pauses it hears, in order with the
// caller's answer, and the scaled time of the frames that began with the app paused (the frame
// the ad comes up in has begun before, and runs out as the last one before the pause).
class PauseWitness final : public engine::Component {
public:
    // The close button test also writes "answered" in here, so one list shows how pauses and the
    // answer follow each other.
    std::vector<std::string> heard;
    double scaledWhilePaused = 0;

protected:
    void OnAppPause(bool paused) override { heard.push_back(paused ? "paused" : "resumed"); }
    void OnUpdate(double deltaSeconds) override {
        // The flag is read before it is refreshed: the first update that sees the pause adds
        // nothing, and only the frames after it count.
        if (pausedAtLastFrame) scaledWhilePaused += deltaSeconds;
        pausedAtLastFrame = GetEngine().IsAppPaused();
    }

private:
    bool pausedAtLastFrame = false;
};

TEST(RewardedVideos, EachScriptedOutcomePaysWhatItSays) {
    struct Case {
        AdOutcome outcome;
        bool readyAfterFill;
        std::vector<bool> answers;  // after a show was asked for and everything settled
        std::map<std::string, int> errors;
    };
    const Case cases[] = {
        {AdOutcome::Shown, true, {true}, {}},
        {AdOutcome::Skipped, true, {false}, {}},
        {AdOutcome::LoadFailed, false, {false}, {{"Rewarded_Ad_Load_Failed", 1}}},
        {AdOutcome::NoFill, false, {false}, {{"Rewarded_Ad_Load_Failed", 1}}},
        {AdOutcome::ShowFailed, true, {false}, {{"Rewarded_Ad_Display_Failed", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // Scripts the outcome of one video only.
        AdsOnDevice ads(QuickAds({c.outcome}));
        ASSERT_TRUE(ads.Start());
        EXPECT_FALSE(ads.Ready()) << "nothing fills before the delay";
        ads.Seconds(0.6);
        EXPECT_EQ(ads.Ready(), c.readyAfterFill);

        Answers answers;
        RewardedAdsManager::Instance().ShowRewardedAd("bonus", answers.Callback());
        // Long enough for the one-second countdown, and short enough that no retry falls inside
        // it: a load that fails at 0.5 s is retried at about 2.5 s, while the check comes at 2.1
        // s. The error counts therefore stay at 1.
        ads.Seconds(1.5);
        EXPECT_EQ(answers.got, c.answers);
        // Whatever the outcome, the app must be running again at normal speed, also when no ad
        // ever came up.
        EXPECT_FALSE(ads.engine.IsAppPaused());
        EXPECT_EQ(ads.engine.Time().timeScale, 1);
        EXPECT_EQ(RewardedAdsManager::Instance().GetErrors(), c.errors);
    }
}

TEST(RewardedVideos, ThePlayersCloseButtonPaysOnlyOnceTheCountdownHasRunOut) {
    struct Case {
        double watchedSeconds;
        bool rewarded;
    };
    // The countdown takes 1 s, so 0.4 s (24 frames) ends before it and 1.2 s (72 frames) after it.
    for (const Case c : {Case{0.4, false}, Case{1.2, true}}) {
        SCOPED_TRACE(c.watchedSeconds);
        AdsOnDevice ads;
        PauseWitness* game = ads.engine.GetWorld().CreateObject("Game")->AddComponent<PauseWitness>();
        ASSERT_TRUE(ads.Start());
        ads.Seconds(0.6);
        ASSERT_TRUE(ads.Ready());

        Answers answers;
        RewardedAdsManager::Instance().ShowRewardedAd("offline_reward", [&](bool rewarded) {
            game->heard.push_back("answered");
            answers.got.push_back(rewarded);
        });
        EXPECT_FALSE(ads.engine.IsAppPaused()) << "not from inside the caller's show";
        // The pause comes with the next frame, not within the call that asked for the show.
        ads.stepper.Step();
        EXPECT_TRUE(ads.engine.IsAppPaused()) << "the ad covers the app";
        EXPECT_EQ(ads.engine.Time().timeScale, 0) << "the game's time stands still behind it";
        ads.Seconds(c.watchedSeconds);
        // Even after 1.2 s, with the reward earned, the caller hears nothing until the ad is
        // closed.
        EXPECT_TRUE(answers.got.empty());
        ASSERT_TRUE(ads.TapClose());
        EXPECT_FALSE(ads.engine.IsAppPaused());
        EXPECT_EQ(ads.engine.Time().timeScale, 1);
        ads.Seconds(0.1);
        EXPECT_EQ(answers.got, std::vector<bool>{c.rewarded});
        EXPECT_EQ(game->heard, (std::vector<std::string>{"paused", "resumed", "answered"}))
            << "the game is back before it hears the answer";
        // Can be compared exactly: at a time scale of 0 each paused frame adds nothing.
        EXPECT_EQ(game->scaledWhilePaused, 0);
        EXPECT_FALSE(ads.TapClose()) << "the ad is gone";
        ads.Seconds(0.6);
        EXPECT_TRUE(ads.Ready()) << "the next video was loaded when this one closed";
    }
}

TEST(RewardedVideos, ADisplayFailureAnswersAtOnceAndTheNextVideoPaysOnlyItsOwnCaller) {
    AdsOnDevice ads(QuickAds({AdOutcome::ShowFailed}));
    ASSERT_TRUE(ads.Start());
    ads.Seconds(0.6);
    ASSERT_TRUE(ads.Ready());

    Answers first;
    RewardedAdsManager::Instance().ShowRewardedAd("bonus", first.Callback());
    // Three frames, far short of the 2 s retry, so the answer cannot have come from a later video.
    ads.Seconds(0.05);
    EXPECT_EQ(first.got, std::vector<bool>{false}) << "the failed show answers its caller without waiting for a later video";

    ads.Seconds(2.0 + 0.6);  // the retry after 2 s, and its fill
    ASSERT_TRUE(ads.Ready());
    Answers second;
    RewardedAdsManager::Instance().ShowRewardedAd("bonus", second.Callback());
    ads.Seconds(1.2);
    ASSERT_TRUE(ads.TapClose());
    ads.Seconds(0.1);
    EXPECT_EQ(second.got, std::vector<bool>{true});
    // A callback kept after its answer would have added a second entry here when the next video
    // paid.
    EXPECT_EQ(first.got, std::vector<bool>{false}) << "the first caller is not paid for the second video";
}

TEST(RewardedVideos, AShowWhileAVideoIsUpIsAnsweredFalseAtOnce) {
    AdsOnDevice ads;
    ASSERT_TRUE(ads.Start());
    ads.Seconds(0.6);
    Answers watching;
    Answers meanwhile;
    std::shared_ptr<MaxAppLovinManager> library = MaxAppLovinManager::Instance();
    // Goes to the library directly, so that the refusal of the second show is its own and not the
    // facade's.
    library->ShowRewardedAd(watching.Callback());
    EXPECT_FALSE(RewardedAdsManager::Instance().IsRewardedAdAvailable());
    library->ShowRewardedAd(meanwhile.Callback());
    // No frame is stepped in between: the refusal has to come before the call returns.
    EXPECT_EQ(meanwhile.got, std::vector<bool>{false});

    ads.Seconds(1.2);
    ASSERT_TRUE(ads.TapClose());
    ads.Seconds(0.1);
    EXPECT_EQ(watching.got, std::vector<bool>{true});
    EXPECT_EQ(meanwhile.got, std::vector<bool>{false}) << "one video, one reward";
}

TEST(RewardedVideos, AFailedLoadIsRetriedTwoSecondsLaterAndCounted) {
    AdsOnDevice ads(QuickAds({AdOutcome::LoadFailed}));
    ASSERT_TRUE(ads.Start());
    EXPECT_EQ(ads.Calls("LoadRewardedAd").size(), 1u);
    ads.Seconds(0.55);  // the failure is reported
    // The first load fails about 0.5 s in, which puts the retry near 2.5 s. The clock now stands
    // at 2.45 s, and the next 0.2 s take it past that point.
    ads.Seconds(1.9);
    EXPECT_EQ(ads.Calls("LoadRewardedAd").size(), 1u) << "not before 2 s";
    ads.Seconds(0.2);
    EXPECT_EQ(ads.Calls("LoadRewardedAd").size(), 2u);
    EXPECT_EQ(RewardedAdsManager::Instance().RewardedRequestsFaild(), 1);
    // The script held a single failure, so the second load fills after its usual 0.5 s.
    ads.Seconds(0.6);
    EXPECT_TRUE(ads.Ready());
    EXPECT_EQ(RewardedAdsManager::Instance().RewardedRequestsSucceeded(), 1);
    EXPECT_TRUE(RewardedAdsManager::Instance().HasRewardedAdsLatency());
}

TEST(RewardedVideos, OnlyTheSwitchesThatWereSetReachTheNetworkWithTheCachedPlayerId) {
    AdsOnDevice ads;
    RewardedAdsManager& facade = RewardedAdsManager::Instance();
    facade.SetUserConsent(false);
    facade.SetUserId("ZV_player");
    ASSERT_TRUE(ads.Start());
    // A switch set to false is still a switch that was set, and must be told apart from one nobody
    // touched.
    EXPECT_EQ(ads.Calls("SetHasUserConsent"), (std::vector<nlohmann::json>{{{"value", false}}}));
    EXPECT_TRUE(ads.Calls("SetIsAgeRestrictedUser").empty());
    EXPECT_TRUE(ads.Calls("SetDoNotSell").empty());
    // Has to stop the test when the list is empty, since back() needs an element.
    ASSERT_FALSE(ads.Calls("SetUserId").empty());
    EXPECT_EQ(ads.Calls("SetUserId").back(), (nlohmann::json{{"userId", "ZV_player"}}));

    // A restore that changes the player reaches the library although it has no video loaded.
    EXPECT_FALSE(facade.IsRewardedAdAvailable());
    facade.SetUserId("ZV_restored");
    // Checked without stepping a frame, so the new id has to be passed on within the call.
    EXPECT_EQ(ads.Calls("SetUserId").back(), (nlohmann::json{{"userId", "ZV_restored"}}));
}

TEST(RewardedVideos, WithoutAnAdNetworkTheLibraryStartsAndNeverHasAVideo) {
    AdsOnDevice ads;
    platform::SetAds(nullptr);
    // Comes after the network is taken away, so that the next instance starts without one.
    MaxAppLovinManager::ResetInstance();
    bool started = false;
    MaxAppLovinManager::InitAdLib([&started] { started = true; });
    EXPECT_TRUE(started);
    // Twice the usual fill delay, so a video would have been ready by now if one had been loaded.
    ads.Seconds(1);
    Answers answers;
    RewardedAdsManager::Instance().ShowRewardedAd("bonus", answers.Callback());
    EXPECT_EQ(answers.got, std::vector<bool>{false});
    EXPECT_TRUE(ads.Calls("Initialize").empty());
}

}  // namespace
