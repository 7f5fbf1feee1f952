// The ad network's stand-in on its own: how device.json sets it up, and that nothing it reports
// comes from inside the call that caused it.

#include "platform/ads/local_ad_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::AdOutcome;
using platform::LocalAdSetup;

TEST(LocalAdSetup, DeviceJsonSetsTheDelaysAndOutcomesAndBadValuesKeepTheDefaults) {
    struct Case {
        const char* json;
        double fill;
        double countdown;
        std::deque<AdOutcome> outcomes;
    };
    const LocalAdSetup defaults;
    const Case cases[] = {
        {R"({})", defaults.fillDelaySeconds, defaults.countdownSeconds, {}},
        {R"({"ads": {"fillDelaySeconds": 0.25, "countdownSeconds": 3, "outcomes": ["no_fill", "shown"]}})", 0.25, 3,
         {AdOutcome::NoFill, AdOutcome::Shown}},
        {R"({"ads": {"fillDelaySeconds": -1, "countdownSeconds": "long", "outcomes": ["show_failed", "boom", 7, "skipped"]}})",
         defaults.fillDelaySeconds, defaults.countdownSeconds, {AdOutcome::ShowFailed, AdOutcome::Skipped}},
        {R"({"ads": {"outcomes": "shown"}})", defaults.fillDelaySeconds, defaults.countdownSeconds, {}},
        {R"({"ads": []})", defaults.fillDelaySeconds, defaults.countdownSeconds, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const LocalAdSetup setup = LocalAdSetup::FromDeviceSetup(nlohmann::json::parse(c.json));
        EXPECT_EQ(setup.fillDelaySeconds, c.fill);
        EXPECT_EQ(setup.countdownSeconds, c.countdown);
        EXPECT_EQ(setup.outcomes, c.outcomes);
    }
}

TEST(LocalAdSdk, EveryEventComesInALaterFrameThanItsCall) {
    LocalAdSetup setup;
    setup.fillDelaySeconds = 0;
    setup.countdownSeconds = 0;
    platform::LocalAdSdk sdk(nullptr, setup);
    std::vector<std::string> heard;
    platform::RewardedAdEvents events;
    events.loaded = [&] { heard.push_back("loaded"); };
    events.displayed = [&] { heard.push_back("displayed"); };
    events.rewardReceived = [&] { heard.push_back("reward"); };
    events.hidden = [&] { heard.push_back("hidden"); };
    sdk.SetRewardedAdEvents(events);

    bool initialized = false;
    sdk.Initialize("key", [&] { initialized = true; });
    EXPECT_FALSE(initialized);
    sdk.Tick(0.016);
    EXPECT_TRUE(initialized);

    sdk.LoadRewardedAd("unit");
    EXPECT_TRUE(heard.empty());
    sdk.Tick(0.016);  // the fill is due
    sdk.Tick(0.016);  // and reported
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(sdk.IsRewardedAdReady("unit"));
    EXPECT_FALSE(sdk.IsRewardedAdReady("other unit"));

    sdk.ShowRewardedAd("unit");
    EXPECT_EQ(heard.size(), 1u);
    sdk.Tick(0.016);
    sdk.Close();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "displayed"}));
    sdk.Tick(0.016);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "displayed", "reward", "hidden"}));
}

}  // namespace
