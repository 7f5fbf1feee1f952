// The advertising id through the device's stand-in and the receiver: answers in a later frame,
// each waiting request answered once, a stable id kept in the device folder, and answers that
// match nothing or do not parse left alone.

#include "services/device_id/device_id_manager.h"
#include "services/device_id/device_advertising_id_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "platform/device_folder.h"
#include "platform/device_id/device_id_plugin.h"
#include "support/recording_log.h"
#include "support/scratch_folder.h"

namespace {

struct Answer {
    bool trackingEnabled;
    std::string advertiserId;
    std::string error;
};

class DeviceIds {
public:
    DeviceIds() {
        plugin = std::make_shared<platform::LocalDeviceIdPlugin>(device);
        platform::SetDeviceIds(plugin);
        DeviceIdManager::ResetInstance();
    }
    ~DeviceIds() {
        // The manager goes first, while the engine and the plugin still exist; the global plugin
        // is cleared last, so the next test does not inherit it.
        DeviceIdManager::ResetInstance();
        engine.Shutdown();
        platform::SetDeviceIds(nullptr);
    }

    DeviceIdManager::OnAdvertiserIdDelegate Into(std::vector<Answer>& answers) {
        // The list is captured by reference, so it must still exist when the answer arrives,
        // frames after the request.
        return [&answers](bool tracking, std::string id, std::string error) { answers.push_back({tracking, id, error}); };
    }

    ScratchFolder folder;
    // Built from the scratch folder's path, so it has to stay below that member.
    platform::DeviceFolder device{folder.Path() / "device"};
    engine::Engine engine;
    engine::FrameStepper stepper{engine, 1.0 / 60.0};
    std::shared_ptr<platform::LocalDeviceIdPlugin> plugin;
};

TEST(DeviceId, EachRequestIsAnsweredOnceInALaterFrameWithTheDevicesStableId) {
    DeviceIds ids;
    DeviceIdManager& manager = DeviceIdManager::Instance();
    std::vector<Answer> first;
    std::vector<Answer> second;
    manager.RetrieveAdvertiserId(ids.Into(first));
    manager.RetrieveAdvertiserId(ids.Into(second));
    // Nothing may be delivered from inside the request itself; the answers come while the three
    // frames below run, one for each list.
    EXPECT_TRUE(first.empty());
    ids.stepper.Step(3);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(first[0].trackingEnabled);
    EXPECT_EQ(first[0].advertiserId, ids.plugin->AdvertisingId());
    EXPECT_EQ(second[0].advertiserId, ids.plugin->AdvertisingId());
    EXPECT_EQ(first[0].error, "");
    EXPECT_EQ(manager.WaitingCount(), 0u);

    // The same device later: the same id.
    platform::LocalDeviceIdPlugin again(ids.device);
    // A second plugin over the same folder has to find the id the first one kept there.
    EXPECT_EQ(again.AdvertisingId(), ids.plugin->AdvertisingId());
}

TEST(DeviceId, AnswersForNoWaitingRequestOrThatDoNotParseChangeNothing) {
    DeviceIds ids;
    DeviceIdManager& manager = DeviceIdManager::Instance();
    std::vector<Answer> answers;
    manager.RetrieveAdvertiserId(ids.Into(answers));
    DeviceIdReceiver* receiver = DeviceIdReceiver::Instance();
    ASSERT_NE(receiver, nullptr);
    RecordingLog log;
    // This answer is well formed, but its callbackId belongs to no request; the next one is not
    // JSON. Neither may use up the waiting request, so the count stays at 1 and the real answer
    // still arrives.
    receiver->ReceiveAdvertiserIdResponse(R"({"callbackId":"not-asked","advertisingId":"x","trackingEnabled":true,"error":""})");
    receiver->ReceiveAdvertiserIdResponse("{not json");
    EXPECT_TRUE(log.Contains("Cannot read the device-id answer"));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(manager.WaitingCount(), 1u);

    ids.stepper.Step(3);
    EXPECT_EQ(answers.size(), 1u);
    // The same answer once more: its request is no longer waiting.
    std::string callbackId;
    // The device notes its calls as one JSON object a line, and the id made for the request is
    // taken from there. The test made a single request, so it does not matter that the loop keeps
    // the last match.
    std::ifstream calls(ids.folder.Path() / "device" / "calls.jsonl");
    for (std::string line; std::getline(calls, line);) {
        const nlohmann::json call = nlohmann::json::parse(line);
        if (call["call"] == "DetermineAdvertisingInfo") callbackId = call["args"]["callbackId"];
    }
    ASSERT_FALSE(callbackId.empty());
    // This id was valid once, but its request was dropped when it was answered, so replaying it
    // adds nothing to the list.
    receiver->ReceiveAdvertiserIdResponse(nlohmann::json{{"callbackId", callbackId}, {"advertisingId", "again"}}.dump());
    EXPECT_EQ(answers.size(), 1u);
}

TEST(DeviceId, ADamagedIdFileGivesANewIdAndTrackingAuthorizationIsNotSupported) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.Path() / "device");
    // A number stands where the id should be a string. The temporary stream closes at the end of
    // this statement, so the file is complete before the plugin is built.
    std::ofstream(folder.Path() / "device" / "device_id.json") << "{\"advertisingId\": 3}";
    platform::DeviceFolder device(folder.Path() / "device");
    RecordingLog log;
    platform::LocalDeviceIdPlugin plugin(device);
    EXPECT_FALSE(plugin.AdvertisingId().empty());
    EXPECT_TRUE(log.Contains("device_id.json"));
    EXPECT_EQ(platform::LocalDeviceIdPlugin(device).AdvertisingId(), plugin.AdvertisingId()) << "the new id is kept";

    std::string status;
    DeviceIdManager manager;
    // Answered within the call, so the status can be checked without an engine or a frame.
    manager.RequestTrackingAuthorization([&status](std::string answer) { status = answer; });
    EXPECT_EQ(status, "notSupported");
    EXPECT_EQ(manager.GetIOSAutorizationStatus(), "notSupported");
}

// With no service to wait for, the callback runs inside the request, with tracking off, an empty
// id and an error text. That is why this test needs neither the fixture nor a frame.
TEST(DeviceId, WithoutADeviceServiceARequestIsAnsweredAtOnceWithoutAnId) {
    platform::SetDeviceIds(nullptr);
    DeviceIdManager manager;
    std::vector<Answer> answers;
    manager.RetrieveAdvertiserId([&answers](bool tracking, std::string id, std::string error) {
        answers.push_back({tracking, id, error});
    });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].trackingEnabled);
    EXPECT_EQ(answers[0].advertiserId, "");
    EXPECT_FALSE(answers[0].error.empty());
}

}  // namespace

// The telemetry's source hands on the device's answer as the manager got it.
TEST(DeviceId, TheTelemetrysSourceAnswersWithTheDevicesId) {
    DeviceIds ids;
    DeviceAdvertisingIdSource source;
    std::vector<Answer> answers;
    source.RetrieveAdvertiserId([&answers](bool tracking, const std::string& id, const std::string& error) {
        answers.push_back({tracking, id, error});
    });
    // The source's answer comes by way of the device too, so it needs frames to pass like a direct
    // request.
    ids.stepper.Step(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].trackingEnabled);
    EXPECT_EQ(answers[0].advertiserId, ids.plugin->AdvertisingId());
    EXPECT_FALSE(ids.plugin->AdvertisingId().empty());
    EXPECT_EQ(answers[0].error, "");
    EXPECT_FALSE(source.DeviceModel().empty());
}
