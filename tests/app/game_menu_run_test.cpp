// Runs the built game through the game menu's journeys of tests/journeys: the language picked in
// its picker is drawn at once and kept in "lang.dat", and its links reach the device.

#include "command_output.h"
#include "seeded_player.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Inside single quotes the shell expands nothing, so spaces and dollar signs pass unchanged; the
// text must not contain a single quote.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }
std::string Journey(const char* name) { return (std::filesystem::path(ST_JOURNEYS_DIR) / name).string(); }
// Changes into the scratch folder first, so pictures that a journey saves under a relative name
// land there, where the tests look for them. The data folder is passed as "D" in the same scratch
// folder, so two calls with one scratch folder continue the same player.
int Play(const ScratchFolder& scratch, const char* journey) {
    int status = -1;
    Capture("cd " + Quoted(scratch.Path().string()) + " && " + Quoted(ST_GAME_EXECUTABLE) + " --headless --data-dir " +
                Quoted(scratch.File("D")) + " --input " + Quoted(Journey(journey)) + " >/dev/null 2>&1",
            status);
    return status;
}

// A missing file gives an empty string, so callers that need the file must check for that.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameMenuRun, ThePickedLanguageIsDrawnAtOnceAndStoredForTheNextStart) {
    ScratchFolder scratch;
    ASSERT_TRUE(SeedPlayerPastTheTutorials(scratch.File("D")));
    ASSERT_EQ(Play(scratch, "game_menu_japanese.txt"), 0);
    EXPECT_EQ(Contents(scratch.Path() / "D" / "lang.dat"), std::string(1, '\x07'));
    const std::string japanese = Contents(scratch.Path() / "menu_japanese.png");

    ASSERT_EQ(Play(scratch, "game_menu_english.txt"), 0);
    // Built with an explicit length, because a literal holding just a zero byte would make an
    // empty string. That would also equal a missing file, and the check could not tell a stored
    // zero from nothing stored.
    EXPECT_EQ(Contents(scratch.Path() / "D" / "lang.dat"), std::string(1, '\x00'));
    const std::string english = Contents(scratch.Path() / "menu_english.png");
    // Without these two checks, one missing picture would count as different from the other and
    // the comparison would pass.
    ASSERT_FALSE(japanese.empty());
    ASSERT_FALSE(english.empty());
    EXPECT_NE(japanese, english);
}

TEST(GameMenuRun, SupportTermsAndAchievementsReachTheDevice) {
    ScratchFolder scratch;
    ASSERT_TRUE(SeedPlayerPastTheTutorials(scratch.File("D")));
    ASSERT_EQ(Play(scratch, "game_menu_links.txt"), 0);
    const std::string calls = Contents(scratch.Path() / "D-device" / "calls.jsonl");
    const std::size_t mail = calls.find(R"({"url":"mailto:support@spacetowers.org?subject=SpaceTowers)");
    ASSERT_NE(mail, std::string::npos) << calls;
    // Cuts out the rest of this one call, so a plus sign in another call does not matter. In a
    // mailto link a plus is an ordinary character, not a space, so a subject encoded that way
    // would show pluses to the reader.
    const std::string mailLine = calls.substr(mail, calls.find('\n', mail) - mail);
    EXPECT_EQ(mailLine.find('+'), std::string::npos) << mailLine;
    const std::size_t terms = calls.find(R"("url":"https://spacetowers.org/terms")", mail);
    EXPECT_NE(terms, std::string::npos) << calls;
    // Each search starts at the previous match, so the calls must come in the order mail, terms,
    // achievements.
    EXPECT_NE(calls.find(R"("call":"ShowAchievements")", terms), std::string::npos) << calls;
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "menu_achievements.png"));
}

}  // namespace
