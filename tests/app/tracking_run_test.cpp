// A run with a stored consent record starts attribution and social app-event reporting with the
// record's analytics choice, as the device's stand-ins receive it; a record changed between two
// runs reaches them at the next start.

#include "stored_consent.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

int RunGame(const std::filesystem::path& data, const std::filesystem::path& device) {
    const std::string command = std::string("'") + ST_GAME_EXECUTABLE + "' --headless --frames 300 --data-dir '" +
                                data.string() + "' --device-dir '" + device.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

// The tracking calls of calls.jsonl, as "sdk call args", in order; emptied after reading so the
// next run's calls stand alone.
std::vector<std::string> TakeTrackingCalls(const std::filesystem::path& device) {
    std::vector<std::string> calls;
    {
        std::ifstream in(device / "calls.jsonl");
        for (std::string line; std::getline(in, line);) {
            const Json call = Json::parse(line);
            const std::string sdk = call["sdk"];
            if (sdk != "attribution" && sdk != "social") continue;
            const std::string name = call["call"];
            if (name != "OptIn" && name != "OptOut" && name != "SetAutoLogAppEventsEnabled" &&
                name != "SetDataProcessingOptions")
                continue;
            calls.push_back(sdk + " " + name + " " + call["args"].dump());
        }
    }
    std::filesystem::remove(device / "calls.jsonl");
    return calls;
}

TEST(TrackingRun, TheStoredAnalyticsChoiceReachesTheTrackingStandInsAtEachStart) {
    ScratchFolder scratch;
    const std::filesystem::path data = scratch.Path() / "data";
    const std::filesystem::path device = scratch.Path() / "phone";
    const std::vector<std::string> allowed = {
        "attribution OptIn {}",
        R"(social SetAutoLogAppEventsEnabled {"value":true})",
        R"(social SetDataProcessingOptions {"country":0,"options":[],"state":0})",
    };
    const std::vector<std::string> refused = {
        "attribution OptOut {}",
        R"(social SetAutoLogAppEventsEnabled {"value":false})",
        R"(social SetDataProcessingOptions {"country":0,"options":["LDU"],"state":0})",
    };

    StoreConsentChoices(data.string(), /*personalAds=*/false, /*analytics=*/true);
    ASSERT_EQ(RunGame(data, device), 0);
    EXPECT_EQ(TakeTrackingCalls(device), allowed);

    // The player's record changes between two starts (as a restore of the data folder would).
    StoreConsentChoices(data.string(), /*personalAds=*/true, /*analytics=*/false);
    ASSERT_EQ(RunGame(data, device), 0);
    EXPECT_EQ(TakeTrackingCalls(device), refused);
}

TEST(TrackingRun, AFreshInstallWaitingForConsentStartsNoTracking) {
    ScratchFolder scratch;
    const std::filesystem::path device = scratch.Path() / "phone";
    ASSERT_EQ(RunGame(scratch.Path() / "data", device), 0);
    EXPECT_TRUE(TakeTrackingCalls(device).empty());
}

}  // namespace
