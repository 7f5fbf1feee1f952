/*
 * Checks what the telemetry sends and when, by driving it with simulated time and reading the
 * requests that reach the in-memory backend. Some calls send a batch at once, while others add to
 * counts that go out when a timer runs out or the app goes to the background. The fixture connects
 * the shared telemetry instance to the service, and Batches turns what was sent back into JSON for
 * comparison. Time moves only when a test steps or advances the clock, so the exact second of a
 * flush can be asserted.
 */
#include "backend/telemetry_context.h"

#include "backend/backend_service_fixture.h"
#include "game/ad_statistics.h"
#include "game/ads/rewarded_ads_manager.h"
#include "game/ads/rewarded_ads_statistics.h"
#include "ui/framework/screen_controller_events.h"

#include <regex>

namespace {

// Counts handed to the telemetry as the ad libraries would.
class FakeAdStatistics final : public IAdStatistics {
public:
    std::map<std::string, std::int32_t> errors;
    std::vector<float> rewardedLatencies;
    RequestStates requests;

    // Reading hands the counts over and leaves the member empty, so a test can tell from errors
    // whether the telemetry has read it. The other counts that can be set here work the same way.
    std::map<std::string, std::int32_t> GetErrors() override { return std::exchange(errors, {}); }
    std::vector<float> TakeRewardedLatencies() override { return std::exchange(rewardedLatencies, {}); }
    std::vector<float> TakeInterstitialLatencies() override { return {}; }
    RequestStates TakeRewardedRequestStates() override { return std::exchange(requests, {}); }
};

class TelemetryTest : public BackendServiceTest {
protected:
    TelemetryTest() {
        // The screen events are shared between tests, so they are dropped here before the
        // telemetry is connected and again in the destructor.
        ScreenControllerEvents::SetInstance(nullptr);
        telemetry = TelemetryContext::Instance();
        telemetry->Connect(*service, [this](const std::map<std::string, std::string>& properties) {
            userProperties.push_back(properties);
        });
        // The id is looked up through the fixture at each call, so a test can take it away or
        // bring it back midway by changing playerId. This lambda and the one above capture the
        // fixture and must not be called once it is gone.
        telemetry->SetTrackingIdGetter([this] { return playerId; });
    }
    ~TelemetryTest() override {
        IAdStatistics::SetInstance(nullptr);
        ScreenControllerEvents::SetInstance(nullptr);
    }

    // Every batch sent so far, with its payload parsed.
    std::vector<OrderedJson> Batches() {
        // Returns everything since the start of the test, not just what is new, so tests compare
        // with an earlier count or look at the last batch. The payload travels as JSON text inside
        // the JSON request and is replaced here by the parsed array.
        std::vector<OrderedJson> batches = SentOf("telemetry", "batch");
        for (OrderedJson& batch : batches) batch["payload"] = OrderedJson::parse(batch["payload"].get<std::string>());
        return batches;
    }
    // The "type" of every message of every batch sent so far.
    std::vector<std::string> MessageTypes() {
        // Flattens the batches in sending order; which message shared a batch with which is lost,
        // so tests that care about it use Batches.
        std::vector<std::string> types;
        for (const OrderedJson& batch : Batches()) {
            for (const OrderedJson& message : batch["payload"]) types.push_back(message["type"]);
        }
        return types;
    }
    std::int32_t UnixNow32() const { return static_cast<std::int32_t>(UnixNow()); }

    NullableString playerId = std::string("ZV_player");
    TelemetryContext* telemetry = nullptr;
    std::vector<std::map<std::string, std::string>> userProperties;
};

using Names = std::vector<std::string>;

// The whole request as the backend reads it: envelope, zvid, the batch's creation time and the
// payload as the JSON text of the message array.
TEST_F(TelemetryTest, AnEventGoesOutAtOnceInABatchOfItsOwnWithTheValueOneByDefault) {
    Step(0.5);
    // No time passes until the next Step, so this is exactly the creation time that both batches
    // below carry.
    const std::int32_t now = UnixNow32();
    telemetry->TrackEvent("upgradeFloor/Tower_01/1/5");
    telemetry->TrackEvent("collect", 2.5f);
    const auto sent = SentOf("telemetry", "batch");
    ASSERT_EQ(sent.size(), 2u);
    // Compared as raw text to fix the order of the fields and the escaping of the inner JSON. The
    // datagram id is copied from the request because the test does not choose it.
    const std::string expected =
        R"({"datagramId":)" + sent[0]["datagramId"].dump() +
        R"(,"type":"telemetry","subType":"batch","errorText":"","errorCode":-1,"authToken":null,"zvid":"ZV_player","time":)" +
        std::to_string(now) + R"(,"payload":"[{\"type\":\"event_v2\",\"name\":\"upgradeFloor/Tower_01/1/5\",\"value\":1.0}]"})";
    EXPECT_EQ(sent[0].dump(), expected);
    EXPECT_EQ(sent[1]["payload"], R"([{"type":"event_v2","name":"collect","value":2.5}])");
}

TEST_F(TelemetryTest, EachImmediateOperationSendsItsOneMessageWithItsFieldsInOrder) {
    Step(0.5);
    // The fractions used here, such as 0.25 and 12.5, are exact in binary, so a float that is
    // widened for the JSON still prints as the same short number. The ad type and the result go
    // out as numbers, here 0 and 1.
    telemetry->TrackAdImpression("idle_reward_doubled", TelemetryAdType::Rewarded, TelemetryAdImpressionResult::Dismissed, 0.25f);
    telemetry->TrackNotification("D2");
    telemetry->TrackRating(4);
    telemetry->TrackHeatmapEvent("tap", "tower", 12.5f, 40);
    telemetry->TrackButton("shop", 3);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 5u);
    EXPECT_EQ(batches[0]["payload"].dump(),
              R"([{"type":"adImpression_v3","placement":"idle_reward_doubled","latency":0.25,"adType":0,"result":1}])");
    EXPECT_EQ(batches[1]["payload"].dump(), R"([{"type":"notification","id":"D2"}])");
    EXPECT_EQ(batches[2]["payload"].dump(), R"([{"type":"rating","stars":4}])");
    EXPECT_EQ(batches[3]["payload"].dump(),
              R"([{"type":"heatmap","eventType":"tap","context":"tower","x":12.5,"y":40.0}])");
    const OrderedJson& button = batches[4]["payload"][0];
    EXPECT_EQ(button["name"], "shop");
    EXPECT_EQ(button["count"], 3);
    // The click id differs from run to run, so just its form is checked: lower-case hex digits in
    // groups of 8, 4, 4, 4 and 12.
    EXPECT_TRUE(std::regex_match(button["clickId"].get<std::string>(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
}

TEST_F(TelemetryTest, BatchesWaitForThePlayerIdAndGoOutInOrderWithTheirOwnTimesAtTheNextUpdate) {
    playerId.reset();
    // The session message is on unless switched off, and it would add a message of its own to the
    // update batch this test expects to be empty.
    telemetry->EnableSessionTelemetry(false);
    Step(0.5);
    const std::int32_t first = UnixNow32();
    telemetry->TrackNotification("D1");
    Step(10);
    const std::int32_t second = UnixNow32();
    telemetry->TrackEvent("early");
    playerId = std::string("");  // an empty id is no id either
    Step(5);
    EXPECT_TRUE(SentOf("telemetry", "batch").empty());
    EXPECT_EQ(telemetry->WaitingBatches(), 2u);

    playerId = std::string("ZV_player");
    Step(10);  // 25.5 s: the waiting batches stay until the 30-second update
    EXPECT_TRUE(SentOf("telemetry", "batch").empty());
    // This reaches 31 s: the batches were made at 0.5 s and 10.5 s, the id came back after 15.5 s,
    // and the update came once 30 s had passed. Their times must still be those of their making,
    // ten seconds apart.
    Step(5.5);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u) << "nothing else was measured: the update batch itself was empty";
    EXPECT_EQ(batches[0]["time"], first);
    EXPECT_EQ(batches[0]["payload"][0]["id"], "D1");
    EXPECT_EQ(batches[1]["time"], second);
    EXPECT_EQ(batches[1]["payload"][0]["name"], "early");
    EXPECT_EQ(telemetry->WaitingBatches(), 0u);
}

// Buttons are summed per name and flushed after more than 3 s; error counts, collected 6 s after
// the last flush, go at once when they reach 16, else once more than 30 s have passed; a frame
// with nothing to report sends nothing.
TEST_F(TelemetryTest, GatheredCountsAreFlushedOnTheirTimers) {
    telemetry->EnableSessionTelemetry(false);
    const struct {
        const char* label;
        int errors;
        double flushedAfter;  // seconds after the last flush at which the error batch is sent
    } cases[] = {{"sixteen errors", 16, 6.5}, {"fifteen errors", 15, 30.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Earlier batches stay in the list, so each case counts from here. The second case also
        // starts its clock at the flush that ended the first.
        const std::size_t before = SentOf("telemetry", "batch").size();
        Step(6);
        EXPECT_EQ(SentOf("telemetry", "batch").size(), before);
        // Two calls for one name have to be summed, and the second counts one by default: 15 + 1
        // gives the 16 that is sent at once, 14 + 1 stays one short and waits.
        telemetry->TrackErrorMetric("load_failed", c.errors - 1);
        telemetry->TrackErrorMetric("load_failed");
        double elapsed = 6;
        // Half-second steps find the first frame past a limit: 6.5 s for sixteen errors and 30.5 s
        // for fifteen. The bound of 40 s ends the loop if nothing is sent.
        while (SentOf("telemetry", "batch").size() == before && elapsed < 40) {
            Step(0.5);
            elapsed += 0.5;
        }
        const auto batches = Batches();
        ASSERT_EQ(batches.size(), before + 1);
        EXPECT_EQ(batches.back()["payload"].dump(),
                  R"([{"type":"errorMetric","name":"load_failed","count":)" + std::to_string(c.errors) + "}]");
        EXPECT_DOUBLE_EQ(elapsed, c.flushedAfter);
    }

    const std::size_t before = SentOf("telemetry", "batch").size();
    // The two calls for "upgrade" add up to 1 + 2 = 3. In the batch "shop" comes first although it
    // was tracked last, so the order is not that of the calls.
    telemetry->TrackDelayedButton("upgrade");
    telemetry->TrackDelayedButton("upgrade", 2);
    telemetry->TrackDelayedButton("shop");
    Step(4);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), before + 1) << "both names in one batch, nothing sent in the empty frames";
    const OrderedJson& payload = batches.back()["payload"];
    ASSERT_EQ(payload.size(), 2u);
    EXPECT_EQ(payload[0]["name"], "shop");
    EXPECT_EQ(payload[0]["count"], 1);
    EXPECT_EQ(payload[1]["name"], "upgrade");
    EXPECT_EQ(payload[1]["count"], 3);
}

TEST_F(TelemetryTest, TheUpdateReportsFramesSessionScreensAndScenesWithoutTheCloneSuffix) {
    telemetry->EnableFPSTelemetry(true);
    telemetry->EnableScreenTelemetry(true);
    telemetry->EnableSceneTelemetry(true);
    world.Scenes().Register("tower", [](engine::World&) {});
    world.Scenes().LoadScene("tower");
    // The first text is the key by which the pop further down finds this screen again; the second
    // is the name to report, without its "(Clone)" ending.
    ScreenControllerEvents::Instance().NotifyPush("screen-1", "ShopScreen(Clone)");
    Step(31);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    const OrderedJson& payload = batches[0]["payload"];
    // Three kinds were switched on above; the fourth message is the session duration, which needs
    // no switch.
    ASSERT_EQ(payload.size(), 4u) << payload.dump();
    EXPECT_EQ(payload[0]["type"], "fps_v2");
    EXPECT_EQ(payload[0]["fps"], 2.0) << "two half-second frames per second";
    EXPECT_EQ(payload[1]["type"], "sessionDuration_v2");
    EXPECT_EQ(payload[1]["sessionId"], telemetry->SessionId());
    EXPECT_EQ(payload[2]["type"], "screenDuration_v2");
    EXPECT_EQ(payload[2]["screen"], "ShopScreen");
    EXPECT_EQ(payload[3]["type"], "sceneDuration_v2");
    EXPECT_EQ(payload[3]["scene"], "tower");

    // A closed screen and an unloaded scene are reported at once.
    ScreenControllerEvents::Instance().NotifyPop("screen-1");
    world.Scenes().Register("boot", [](engine::World&) {});
    // Loading another scene ends "tower", so the report is about the scene that was left and not
    // about "boot". No step lies between, which shows that these reports do not wait for the
    // update.
    world.Scenes().LoadScene("boot");
    const auto closed = Batches();
    // The update batch, one for the closed screen and one for the unloaded scene.
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_EQ(closed[1]["payload"][0]["screen"], "ShopScreen");
    EXPECT_EQ(closed[2]["payload"][0]["type"], "sceneDuration_v2");
    EXPECT_EQ(closed[2]["payload"][0]["scene"], "tower");
    // The same instance id in the running report and the final one ties both to a single load of
    // the scene.
    EXPECT_EQ(closed[2]["payload"][0]["instanceId"], payload[3]["instanceId"]);
}

TEST_F(TelemetryTest, TheBackgroundSendsWhatWasCollectedAndTheReturnStartsANewSession) {
    telemetry->EnableFPSTelemetry(true);
    Step(0.5);
    const std::string firstSession = telemetry->SessionId();
    // Half a second of frames gives no frame-rate sample yet, so none is reported.
    world.SetAppPaused(true);
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]["payload"].dump(),
              R"([{"type":"sessionDuration_v2","sessionId":")" + firstSession + R"(","duration":0.5}])");

    // Coming back gives a new id and a duration of 0, so the next session report starts from the
    // return and does not continue the first one.
    world.SetAppPaused(false);
    EXPECT_NE(telemetry->SessionId(), firstSession);
    EXPECT_EQ(telemetry->SessionDuration(), 0.0f);
    // Two seconds are enough for a frame-rate sample, unlike the single frame before the first
    // pause. The button is tracked after them with no step to follow, so it is the pause that
    // sends it.
    Step(2);
    telemetry->TrackDelayedButton("menu");
    world.SetAppPaused(true);
    // The first entry is from the first pause. The other three show the order of a background
    // flush: buttons, then frames, then the session.
    EXPECT_EQ(MessageTypes(), (Names{"sessionDuration_v2", "button_v3", "fps_v2", "sessionDuration_v2"}));
}

TEST_F(TelemetryTest, AdStatisticsAreReadOnlyWhenSwitchedOn) {
    auto ads = std::make_shared<FakeAdStatistics>();
    IAdStatistics::SetInstance(ads);
    telemetry->EnableSessionTelemetry(false);
    ads->rewardedLatencies = {1.5f};
    ads->errors = {{"no_fill", 2}};
    ads->requests = {3, 1};
    // Tracked while ad statistics are off, yet the counts are kept: the batch after switching on
    // reports 1 available and 2 not available.
    telemetry->TrackAdAvailability("flying_chest", true);
    telemetry->TrackAdAvailability("flying_chest", false);
    telemetry->TrackAdAvailability("flying_chest", false);
    Step(31);
    EXPECT_EQ(MessageTypes(), (Names{"adLatency"})) << "latencies always go; counters only with ad statistics";
    // A read would have emptied the map, so the remaining entry shows that the error counts were
    // left alone and not read and thrown away.
    EXPECT_EQ(ads->errors.size(), 1u);

    telemetry->EnableAdStatistics(true);
    // The next update comes more than 30 s after the last one, so the counters need another full
    // period after being switched on.
    Step(30.5);
    const auto batches = Batches();
    const OrderedJson& payload = batches.back()["payload"];
    ASSERT_EQ(payload.size(), 3u) << payload.dump();
    EXPECT_EQ(payload[0]["type"], "errorMetric");
    EXPECT_EQ(payload[0]["count"], 2);
    EXPECT_EQ(payload[1]["type"], "adFillRate");
    EXPECT_EQ(payload[1]["success"], 3);
    EXPECT_EQ(payload[1]["fail"], 1);
    EXPECT_EQ(payload[2]["type"], "adAvailability");
    EXPECT_EQ(payload[2]["available"], 1);
    EXPECT_EQ(payload[2]["notAvailable"], 2);
}

// Over the installed adapter, what the ads facade counted reaches the batches once and the
// facade's counters start again.
TEST_F(TelemetryTest, AdStatisticsCarryWhatTheAdsFacadeCounted) {
    // The ads facade is shared as well. It is reset before the test so the counts start at zero,
    // and at the end so these do not reach another test.
    RewardedAdsManager::ResetInstance();
    IAdStatistics::SetInstance(std::make_shared<RewardedAdsStatistics>());
    telemetry->EnableSessionTelemetry(false);
    telemetry->EnableAdStatistics(true);
    RewardedAdsManager& ads = RewardedAdsManager::Instance();
    ads.TrackAdError("no_fill");
    ads.TrackAdError("no_fill");
    ads.TrackAdError("timeout");
    ads.MarkRewardedRequestStatus(true);
    ads.MarkRewardedRequestStatus(true);
    ads.MarkRewardedRequestStatus(false);
    ads.NotifyRewardedLatency(2.25f);
    ads.NotifyInterstitialLatency(0.75f);

    // Latencies go out in the next frame, while the counters marked above wait for the update. The
    // rewarded one comes first as type 0, the interstitial one second as type 1.
    Step(0.5);
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    const OrderedJson& latencies = batches[0]["payload"];
    ASSERT_EQ(latencies.size(), 2u) << latencies.dump();
    EXPECT_EQ(latencies[0]["adType"], 0);
    EXPECT_EQ(latencies[0]["latency"], 2.25);
    EXPECT_EQ(latencies[1]["adType"], 1);
    EXPECT_EQ(latencies[1]["latency"], 0.75);
    EXPECT_FALSE(ads.HasRewardedAdsLatency());

    Step(31);
    batches = Batches();
    const OrderedJson& counters = batches.back()["payload"];
    ASSERT_EQ(counters.size(), 3u) << counters.dump();
    EXPECT_EQ(counters[0]["type"], "errorMetric");
    EXPECT_EQ(counters[0]["name"], "no_fill");
    EXPECT_EQ(counters[0]["count"], 2);
    EXPECT_EQ(counters[1]["name"], "timeout");
    EXPECT_EQ(counters[1]["count"], 1);
    EXPECT_EQ(counters[2]["type"], "adFillRate");
    EXPECT_EQ(counters[2]["success"], 2);
    EXPECT_EQ(counters[2]["fail"], 1);
    // Both counts are at least 0, so a sum of 0 means that each was reset when it was read.
    EXPECT_EQ(ads.RewardedRequestsSucceeded() + ads.RewardedRequestsFaild(), 0);

    const std::size_t sent = Batches().size();
    // Long enough for one more whole update, so a counter that had not been cleared would have
    // been sent again.
    Step(31);
    EXPECT_EQ(Batches().size(), sent) << "nothing counted since, so nothing goes out twice";
    RewardedAdsManager::ResetInstance();
}

TEST_F(TelemetryTest, TheAdvertisingIdReachesThePlayersPropertiesAtMostOncePerDay) {
    // The first frame already hands over the properties once, which starts the day measured below.
    Step(0.5);
    ASSERT_EQ(userProperties.size(), 1u);
    EXPECT_EQ(userProperties[0].at("idfaEnabled"), "False");
    EXPECT_EQ(userProperties[0].at("idfa"), "");
    EXPECT_FALSE(userProperties[0].at("deviceModel").empty());

    world.SetAppPaused(true);
    // The clock is moved while the app is in the background, and no step follows the return, so
    // the age of the last report is checked on the return itself. After 23 hours nothing is handed
    // over; with 2 more it is 25 hours and the properties go out again.
    stepper.AdvanceUtc(engine::TimeSpan::FromSeconds(23 * 3600));
    world.SetAppPaused(false);
    EXPECT_EQ(userProperties.size(), 1u);
    world.SetAppPaused(true);
    stepper.AdvanceUtc(engine::TimeSpan::FromSeconds(2 * 3600));
    world.SetAppPaused(false);
    EXPECT_EQ(userProperties.size(), 2u);
}

}  // namespace
