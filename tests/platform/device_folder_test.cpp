#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device_folder.h"
#include "support/scratch_folder.h"

namespace {

using Json = nlohmann::json;

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

TEST(DeviceFolderTest, SetupIsTheObjectInDeviceJsonAndEmptyOtherwise) {
    struct Case {
        const char* text;  // null: no device.json
        Json expected;
    };
    const Case cases[] = {
        {nullptr, Json::object()},
        {R"({"adCountdown": 3, "installedPackages": ["a"]})", {{"adCountdown", 3}, {"installedPackages", {"a"}}}},
        {"{not json", Json::object()},
        {"[1, 2]", Json::object()},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        if (c.text) WriteText(folder.Path() / "device.json", c.text);
        const platform::DeviceFolder device(folder.Path());
        EXPECT_EQ(device.Setup(), c.expected) << (c.text ? c.text : "(missing)");
    }
}

TEST(DeviceFolderTest, StateFilesRoundTripAndDamagedOnesReadAsMissing) {
    ScratchFolder folder;
    platform::DeviceFolder device(folder.Path() / "dev");
    EXPECT_FALSE(device.ReadJson("games_service.json"));

    const Json state = {{"signedIn", true}, {"idToken", "opaque"}};
    ASSERT_TRUE(device.WriteJson("games_service.json", state));
    EXPECT_EQ(device.ReadJson("games_service.json"), state);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "dev")) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "a scratch file was left: " << entry.path();
    }

    WriteText(folder.Path() / "dev" / "games_service.json", "{\"signedIn\": tr");
    EXPECT_FALSE(device.ReadJson("games_service.json"));
}

TEST(DeviceFolderTest, CallsAreAppendedOneObjectALine) {
    ScratchFolder folder;
    platform::DeviceFolder device(folder.Path());
    device.RecordCall("ads", "SetHasUserConsent", {{"value", false}});
    device.RecordCall("social", "ActivateApp");
    // A text that is not UTF-8 must not lose the line.
    device.RecordCall("system", "OpenUrl", {{"url", std::string("http://x/\xff")}});

    const auto lines = ReadLines(folder.Path() / "calls.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (Json{{"sdk", "ads"}, {"call", "SetHasUserConsent"}, {"args", {{"value", false}}}}));
    EXPECT_EQ(lines[1], (Json{{"sdk", "social"}, {"call", "ActivateApp"}, {"args", Json::object()}}));
    EXPECT_EQ(lines[2]["call"], "OpenUrl");
}

TEST(DeviceFolderTest, DefaultFolderSitsBesideTheDataFolder) {
    EXPECT_EQ(platform::DefaultDeviceFolder("/tmp/save"), std::filesystem::path("/tmp/save-device"));
    EXPECT_EQ(platform::DefaultDeviceFolder("/tmp/save/"), std::filesystem::path("/tmp/save-device"));
    EXPECT_EQ(platform::DefaultDeviceFolder("save"), std::filesystem::path("save-device"));
}

}  // namespace
