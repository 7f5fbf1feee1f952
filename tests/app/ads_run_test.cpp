// The ad network's stand-in as the built game starts it: each start hands it the consent of the
// stored record, so a changed record reaches it at the next start, and the device keeps one
// advertising id across starts.

#include "stored_consent.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "services/consent/dsgvo_manager_v2.h"

namespace {

// Runs the game to its end before returning, so its files can be read straight afterwards. The
// paths are wrapped in single quotes, so they may hold spaces but no single quote.
int RunGame(const std::filesystem::path& data, const std::filesystem::path& device) {
    const std::string command = std::string("'") + ST_GAME_EXECUTABLE + "' --headless --frames 200 --data-dir '" +
                                data.string() + "' --device-dir '" + device.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

// Reads one JSON object per line and keeps the ad network's in the order written. A missing file
// gives an empty list, while a malformed line throws and fails the test.
std::vector<nlohmann::json> AdsCalls(const std::filesystem::path& device) {
    std::vector<nlohmann::json> calls;
    std::ifstream in(device / "calls.jsonl");
    for (std::string line; std::getline(in, line);) {
        nlohmann::json entry = nlohmann::json::parse(line);
        if (entry["sdk"] == "ads") calls.push_back(std::move(entry));
    }
    return calls;
}

// The value of the last call of that name from `from` on, or null when there is none.
nlohmann::json LastValue(const std::vector<nlohmann::json>& calls, std::size_t from, const std::string& name) {
    nlohmann::json value;
    for (std::size_t i = from; i < calls.size(); ++i) {
        // Later matches overwrite earlier ones, so the last call wins.
        if (calls[i]["call"] == name) value = calls[i]["args"]["value"];
    }
    return value;
}

void ChangeConsent(const std::filesystem::path& data, bool personalAds) {
    // Points this process's file system at the folder the game receives as --data-dir, so the
    // record changed here is the one the next start reads.
    engine::SetFiles(std::make_shared<engine::DiskFileSystem>(data));
    DSGVOManager_v2 consent;
    ASSERT_TRUE(consent.AcceptDSGVO(personalAds, true, true));
    engine::SetFiles(nullptr);
}

TEST(AdsRun, EachStartHandsTheAdNetworkTheStoredConsent) {
    ScratchFolder scratch;
    const std::filesystem::path data = scratch.File("data");
    const std::filesystem::path device = scratch.File("device");
    StoreAcceptedConsent(data.string());

    ASSERT_EQ(RunGame(data, device), 0);
    const std::vector<nlohmann::json> first = AdsCalls(device);
    EXPECT_EQ(LastValue(first, 0, "SetHasUserConsent"), true);
    EXPECT_EQ(LastValue(first, 0, "SetDoNotSell"), false);
    EXPECT_EQ(LastValue(first, 0, "SetIsAgeRestrictedUser"), false);
    std::ifstream idFile(device / "device_id.json");
    // With exceptions off, a missing or broken file yields a discarded value, which the is_object
    // check below turns into a plain failure.
    const nlohmann::json firstId = nlohmann::json::parse(idFile, nullptr, false);

    ChangeConsent(data, /*personalAds=*/false);
    ASSERT_EQ(RunGame(data, device), 0);
    const std::vector<nlohmann::json> both = AdsCalls(device);
    // The second start must have added calls to the same log. Its own begin at index first.size():
    // after 5 calls in the first run, the search starts at index 5, so an old value cannot pass
    // for a new one.
    ASSERT_GT(both.size(), first.size());
    EXPECT_EQ(LastValue(both, first.size(), "SetHasUserConsent"), false);
    // Refusing personal ads flips both flags: consent goes from true to false and do-not-sell from
    // false to true, while the age flag stays false.
    EXPECT_EQ(LastValue(both, first.size(), "SetDoNotSell"), true);
    EXPECT_EQ(LastValue(both, first.size(), "SetIsAgeRestrictedUser"), false);

    std::ifstream idAgain(device / "device_id.json");
    const nlohmann::json secondId = nlohmann::json::parse(idAgain, nullptr, false);
    // Has to stop the test here, because value() on anything but an object throws.
    ASSERT_TRUE(firstId.is_object());
    EXPECT_FALSE(firstId.value("advertisingId", "").empty());
    EXPECT_EQ(secondId, firstId) << "the device keeps its advertising id";
}

}  // namespace
