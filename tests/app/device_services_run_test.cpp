// Runs of the game over a device folder: the games service signs in at the first start after
// consent, and a launch from a tapped notification is reported.

#include "stored_consent.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes exact, which
// the comparison of the settings file relies on.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs 300 frames; the exit status, with everything the game printed in `output`.
int RunGame(const std::filesystem::path& data, const std::filesystem::path& device, const std::string& extra,
            std::string& output) {
    // The log lies beside the data folder, not in it, so it does not mix with what the game
    // stores. Each run overwrites it, so `output` holds the latest run alone.
    const std::filesystem::path log = data.parent_path() / "run.log";
    const std::string command = std::string("'") + ST_GAME_EXECUTABLE + "' --headless --frames 300 --data-dir '" +
                                data.string() + "' --device-dir '" + device.string() + "' " + extra + " >'" +
                                log.string() + "' 2>&1";
    // Error output goes to the same file as standard output, so checks on `output` cover both.
    const int status = std::system(command.c_str());
    output = ReadText(log);
    return status;
}

// The calls of that sdk in the device's call log, in order.
std::vector<std::string> CallsOf(const std::filesystem::path& device, const std::string& sdk) {
    std::vector<std::string> calls;
    std::ifstream in(device / "calls.jsonl");
    // The log has one JSON object per line, so each line is parsed by itself. A missing log gives
    // an empty list, while a malformed line throws and fails the test.
    for (std::string line; std::getline(in, line);) {
        const Json call = Json::parse(line);
        if (call["sdk"] == sdk) calls.push_back(call["call"].get<std::string>());
    }
    return calls;
}

// Counts matches that do not overlap, as the search goes on behind each match: "aa" occurs twice
// in "aaaa". `part` must not be empty, or the search would never advance and the loop would not
// end.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(DeviceServicesRun, TheFirstStartAfterConsentSignsInAndStoresTheAutomaticSignIn) {
    ScratchFolder scratch;
    const std::filesystem::path data = scratch.Path() / "data";
    const std::filesystem::path device = scratch.Path() / "device";
    // Without stored consent the game would wait at the consent screen and never reach the
    // sign-in.
    StoreAcceptedConsent(data.string());
    std::string output;
    ASSERT_EQ(RunGame(data, device, "", output), 0) << output;

    // version 1, a choice stored, automatic sign-in on
    const std::string expected("\x01\x00\x00\x00\x01\x01", 6);
    // The length 6 given above is needed because the text contains zero bytes; built from the
    // literal alone, the string would end after its first byte.
    EXPECT_EQ(ReadText(data / "gpgs_settings.dat"), expected);

    const Json account = Json::parse(ReadText(device / "games_service.json"));
    EXPECT_EQ(account["signedIn"], true);
    const std::string token = account["idToken"].get<std::string>();
    // Guards the two searches below. An empty token would be found at position 0 of any text, and
    // a very short one could turn up by chance.
    ASSERT_GE(token.size(), 32u);
    EXPECT_EQ(ReadText(device / "calls.jsonl").find(token), std::string::npos) << "no token in the call log";
    EXPECT_EQ(output.find(token), std::string::npos) << "no token in the game's log";
    const std::vector<std::string> firstCalls = CallsOf(device, "games");
    // Counted before the second run, so this is the first start's sign-in. The names are compared
    // whole, so a "SignInSilent" does not count as a "SignIn".
    EXPECT_EQ(std::count(firstCalls.begin(), firstCalls.end(), "SignIn"), 1);

    // The next start signs in silently to the same account.
    ASSERT_EQ(RunGame(data, device, "", output), 0) << output;
    const std::vector<std::string> calls = CallsOf(device, "games");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SignInSilent"), 1);
    // The same token after the second run shows that the account was kept rather than created
    // anew.
    EXPECT_EQ(Json::parse(ReadText(device / "games_service.json"))["idToken"], token);
}

TEST(DeviceServicesRun, WithoutTheGamesServiceInstalledNothingIsStored) {
    ScratchFolder scratch;
    const std::filesystem::path data = scratch.Path() / "data";
    const std::filesystem::path device = scratch.Path() / "device";
    // Opening a file for writing does not create its folder, so the folder has to exist first. The
    // temporary stream on the next line closes at the end of its statement, which puts the setting
    // on disk before the game starts.
    std::filesystem::create_directories(device);
    std::ofstream(device / "device.json") << R"({"gamesServiceInstalled": false})";
    StoreAcceptedConsent(data.string());
    std::string output;
    // The run must still exit with 0: a missing games service is no error.
    ASSERT_EQ(RunGame(data, device, "", output), 0) << output;
    EXPECT_FALSE(std::filesystem::exists(data / "gpgs_settings.dat"));
    EXPECT_FALSE(std::filesystem::exists(device / "games_service.json"));
}

TEST(DeviceServicesRun, ALaunchFromATappedNotificationIsTrackedOnce) {
    ScratchFolder scratch;
    const std::filesystem::path data = scratch.Path() / "data";
    const std::filesystem::path device = scratch.Path() / "device";
    StoreAcceptedConsent(data.string());
    std::string output;
    ASSERT_EQ(RunGame(data, device, "--launch-notification D1", output), 0) << output;
    EXPECT_EQ(Occurrences(output, "Tracked click on D1"), 1u) << output;

    // The run ended paused, which scheduled the reminders with the device.
    const Json scheduled = Json::parse(ReadText(device / "notifications.json"));
    ASSERT_TRUE(scheduled.is_array());
    // Both ASSERTs protect the access to scheduled[0], which is undefined on an empty constant
    // array. The keys are checked on the first reminder alone.
    ASSERT_FALSE(scheduled.empty());
    for (const char* key : {"id", "channel", "title", "text", "name", "due"}) EXPECT_TRUE(scheduled[0].contains(key)) << key;
}

}  // namespace
