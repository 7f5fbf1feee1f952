// Two devices signed in to one games account, synced with the local backend as ./run starts
// them: the second finds the first's game and takes it over.

#include "command_output.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

using Json = nlohmann::json;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }
std::string Journey(const char* name) { return (std::filesystem::path(ST_JOURNEYS_DIR) / name).string(); }

// A headless run of `script` over `data`, synced with the backend serving `state`.
int PlayWithBackend(const std::string& state, const std::string& data, const std::string& script, const std::string& log,
                    const std::string& workingDir) {
    int status = -1;
    Capture("cd " + Quoted(workingDir) + " && env ST_BACKEND_DIR=" + Quoted(state) + " timeout 240 " +
                Quoted(ST_RUN_WITH_BACKEND) + " " + Quoted(ST_BUILD_DIR) + " --headless --data-dir " + Quoted(data) +
                " --input " + Quoted(script) + " >" + Quoted(log) + " 2>&1",
            status);
    return status;
}

Json GameState(const std::string& data) {
    int status = -1;
    const std::string text = Capture("timeout 60 " + Quoted(ST_DB_TOOL) + " show " + Quoted(data) + " 2>/dev/null", status);
    return status == 0 ? Json::parse(text, nullptr, false) : Json();
}

// The claimed floors of every tower, as tower id -> [floor id, level] pairs.
Json ClaimedFloors(const Json& state) {
    Json floors = Json::object();
    for (const Json& tower : state["towers"]["towers"]) {
        Json claimed = Json::array();
        for (const Json& floor : tower["floors"]) {
            if (floor.value("isClaimed", false)) claimed.push_back({floor["floorId"], floor["level"]});
        }
        floors[tower["towerId"].get<std::string>()] = claimed;
    }
    return floors;
}

TEST(GamesAccountConflict, ASecondDeviceTakesOverTheFirstDevicesGameThroughTheConflictScreen) {
    ScratchFolder scratch;
    const std::string state = scratch.File("backend");
    const std::string first = scratch.File("first");
    const std::string second = scratch.File("second");

    ASSERT_EQ(PlayWithBackend(state, first, Journey("level_up.script"), scratch.File("first.log"), scratch.Path().string()), 0);
    const Json played = GameState(first);
    ASSERT_TRUE(played.is_object());
    ASSERT_EQ(played["inventory"]["currencies"]["spaceCash"], 5) << played.dump(2);

    // The second device signs in to the same games account.
    std::filesystem::create_directories(second + "-device");
    std::filesystem::copy_file(first + "-device/games_service.json", second + "-device/games_service.json");
    ASSERT_EQ(PlayWithBackend(state, second, Journey("games_account_conflict.txt"), scratch.File("second.log"),
                              scratch.Path().string()),
              0);
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "games_account_conflict.png"));

    const Json taken = GameState(second);
    ASSERT_TRUE(taken.is_object());
    EXPECT_EQ(taken["state"], "Ready");
    EXPECT_EQ(taken["userId"], played["userId"]);
    EXPECT_EQ(taken["credentials"], "stored");
    EXPECT_EQ(ClaimedFloors(taken), ClaimedFloors(played));
    EXPECT_EQ(taken["inventory"]["currencies"]["spaceCash"], played["inventory"]["currencies"]["spaceCash"]);
}

}  // namespace
