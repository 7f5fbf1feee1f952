// Runs the built game twice over one data folder, as a player starting it on two days would, and
// reads what it left behind with the state tool: the first run boots into the first tower and
// records its leave and the session end when it stops; the second is the same player's second
// session. And the picture the first run leaves shows the tower, not the title.

#include "command_output.h"
#include "stored_consent.h"
#include "support/scratch_folder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <cctype>
#include <string>
#include <vector>

namespace {

// The state tool is built beside the game: build/<type>/tools/db next to build/<type>/app.
std::string DbTool() {
    return (std::filesystem::path(ST_GAME_EXECUTABLE).parent_path().parent_path() / "tools" / "db" / "spacetowers-db").string();
}

// `text` in single quotes, for the shell.
std::string Quoted(const std::string& text) {
    std::string quoted(1, '\'');
    quoted += text;
    quoted += '\'';
    return quoted;
}

// The player gave consent on an earlier start, so the run goes on to the tower.
int RunGame(const ScratchFolder& scratch, const std::string& extra = "") {
    StoreAcceptedConsent(scratch.File("D"));
    int status = -1;
    Capture(Quoted(ST_GAME_EXECUTABLE) + " --headless --frames 300 --data-dir " + Quoted(scratch.File("D")) + " " + extra +
                " >/dev/null 2>&1",
            status);
    return status;
}

std::string Show(const ScratchFolder& scratch) {
    int status = -1;
    const std::string state = Capture(Quoted(DbTool()) + " show " + Quoted(scratch.File("D")) + " 2>/dev/null", status);
    EXPECT_EQ(status, 0) << state;
    return state;
}

// The text after the first "key": in `text` (from `from` on), or "" when it has none.
std::string After(const std::string& text, const std::string& key) {
    const std::string marker = "\"" + key + "\": ";
    const std::size_t at = text.find(marker);
    return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

std::string StringField(const std::string& text, const std::string& key) {
    const std::string value = After(text, key);
    if (value.empty() || value[0] != '"') return {};
    return value.substr(1, value.find('"', 1) - 1);
}

std::int64_t NumberField(const std::string& text, const std::string& key) {
    const std::string value = After(text, key);
    return value.empty() ? -1 : std::strtoll(value.c_str(), nullptr, 10);
}

std::string WordField(const std::string& text, const std::string& key) {
    const std::string value = After(text, key);
    return value.substr(0, value.find_first_of(",\n}"));
}

bool IsPlayerId(const std::string& id) {
    return id.size() == 35 && id.rfind("ZV_", 0) == 0 &&
           std::all_of(id.begin() + 3, id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c)); });
}

std::vector<std::string> JournalClasses(const ScratchFolder& scratch) {
    int status = -1;
    const std::string lines =
        Capture(Quoted(DbTool()) + " journal " + Quoted(scratch.File("D") + "/v2_transactions.dat") + " 2>/dev/null", status);
    EXPECT_EQ(status, 0);
    std::vector<std::string> classes;
    // Each entry is one line: {"offset": ..., "class": "Name", "json": ...}.
    for (std::string rest = After(lines, "class"); !rest.empty(); rest = After(rest, "class")) {
        classes.push_back(rest.substr(1, rest.find('"', 1) - 1));
    }
    return classes;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SurfacePtr LoadRgba(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Pixels of the picture within `tolerance` of the colour in every channel.
// Pixels of rows 0 .. `rows` - 1 (all rows when 0) within `tolerance` of the colour.
int PixelsNear(const SDL_Surface& image, std::uint8_t r, std::uint8_t g, std::uint8_t b, int tolerance, int rows = 0) {
    int count = 0;
    for (int y = 0; y < (rows > 0 ? rows : image.h); ++y) {
        const auto* row = static_cast<const std::uint8_t*>(image.pixels) + y * image.pitch;
        for (int x = 0; x < image.w; ++x) {
            const std::uint8_t* p = row + 4 * x;
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance) ++count;
        }
    }
    return count;
}

TEST(TowerRun, TwoRunsOverOneFolderAreTwoSessionsOfOnePlayerInTheFirstTower) {
    ScratchFolder scratch;
    ASSERT_EQ(RunGame(scratch), 0);

    const std::string first = Show(scratch);
    EXPECT_EQ(StringField(first, "state"), "Ready");
    EXPECT_EQ(NumberField(After(first, "sessions"), "count"), 1);
    const std::string zvid = StringField(first, "zvid");
    EXPECT_TRUE(IsPlayerId(zvid)) << zvid;
    const std::int64_t firstStart = NumberField(first, "firstStart");
    EXPECT_GT(firstStart, 0);
    const std::size_t towerAt = first.find("\"towerId\": \"Tower_01\"");
    ASSERT_NE(towerAt, std::string::npos) << first;
    const std::string tower = first.substr(towerAt);
    EXPECT_EQ(WordField(tower, "pendingIdleReward"), "true");
    const std::int64_t leaveTime = NumberField(tower, "leaveTime");
    EXPECT_GE(leaveTime, firstStart);
    // The tower's own floors follow its suspend state's and its crew.
    const std::size_t floorsAt = tower.find("\"floors\"", tower.find("\"crew\""));
    ASSERT_NE(floorsAt, std::string::npos);
    const std::string claimed = After(tower.substr(floorsAt), "floorId");
    EXPECT_EQ(std::strtoll(claimed.c_str(), nullptr, 10), 1);
    EXPECT_EQ(NumberField(claimed, "level"), 1);
    EXPECT_EQ(WordField(claimed, "isClaimed"), "true");
    // The session end carries the credits balance with the time it stopped.
    const std::int64_t creditsTime = NumberField(first, "creditsTimestamp");
    EXPECT_GE(creditsTime, firstStart);
    EXPECT_LE(std::abs(creditsTime - leaveTime), 1);

    std::vector<std::string> journal = JournalClasses(scratch);
    ASSERT_EQ(journal.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(journal.begin(), journal.begin() + 3)),
              (std::vector<std::string>{"InitGameTransaction_v3", "ZorvekIdTransaction", "SessionStartTransaction_v2"}));
    std::vector<std::string> stop(journal.begin() + 3, journal.end());
    std::sort(stop.begin(), stop.end());
    EXPECT_EQ(stop, (std::vector<std::string>{"LeaveTowerTransaction_v3", "SessionEndTransaction_v2"}));

    ASSERT_EQ(RunGame(scratch), 0);
    const std::string second = Show(scratch);
    EXPECT_EQ(StringField(second, "state"), "Ready");
    EXPECT_EQ(NumberField(After(second, "sessions"), "count"), 2);
    EXPECT_EQ(StringField(second, "zvid"), zvid);
    EXPECT_EQ(NumberField(second, "firstStart"), firstStart);
    journal = JournalClasses(scratch);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "InitGameTransaction_v3"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ZorvekIdTransaction"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "SessionStartTransaction_v2"), 2);
}

TEST(TowerRun, ThePictureOfTheFirstRunShowsTheFloorsAndNotTheTitle) {
    ScratchFolder scratch;
    const std::string picture = scratch.File("tower.png");
    ASSERT_EQ(RunGame(scratch, "--screenshot " + Quoted(picture)), 0);
    const SurfacePtr image = LoadRgba(picture);
    ASSERT_NE(image, nullptr) << IMG_GetError();

    // The start screen's tower is drawn with lit windows; in the tower scene only the ship docked
    // at floor 1, low on the screen, has windows of that colour.
    EXPECT_LT(PixelsNear(*image, 0xFF, 0xE8, 0xA0, 6, 560), 20);
    // Floor 1's level line is the accent blue, at the left of floor 1 over the basement.
    int accent = 0;
    for (int y = 615; y < 645; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch;
        for (int x = 20; x < 120; ++x) {
            const std::uint8_t* p = row + 4 * x;
            if (p[2] > 200 && p[1] > 150 && p[0] < 140) ++accent;
        }
    }
    EXPECT_GT(accent, 60) << "no \"Level 1\" under floor 1";
}

}  // namespace
