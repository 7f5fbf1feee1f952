// Runs the built game through the crew and map journeys of tests/journeys over seeded players and
// reads what they left with the state tool.

#include "seeded_journey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The index of the first line of that class at or after `from`, or the journal's size.
std::size_t Find(const std::vector<JournalLine>& journal, const std::string& className, std::size_t from = 0) {
    // With `from` at or beyond the end the loop does not run and the size comes back. Callers must
    // therefore compare the result with the size before they index with it.
    for (std::size_t i = from; i < journal.size(); ++i) {
        if (journal[i].className == className) return i;
    }
    return journal.size();
}

// The tool's error output is dropped, so the text searched by the tests is its standard output
// alone. A failing tool is recorded as a test failure here, but the text is still returned and the
// caller goes on.
std::string Show(const std::string& dataDir) {
    int status = -1;
    const std::string state = Capture(Quoted(DbTool()) + " show " + Quoted(dataDir) + " 2>/dev/null", status);
    EXPECT_EQ(status, 0);
    return state;
}

TEST(CrewRun, AHireIntoTheEmptySlotIsPaidAssignedAndFliesByItself) {
    ScratchFolder scratch;
    ASSERT_EQ(PlaySeededJourney(scratch, "crew_player.jsonl", "crew_hire.txt"), 0);
    const std::vector<JournalLine> journal = Journal(scratch.File("D"));
    const std::size_t hire = Find(journal, "AddCrewMemberTransaction_v5");
    // An ASSERT, because indexing the journal with its own size would read past the end.
    ASSERT_LT(hire, journal.size());
    EXPECT_EQ(Field(journal[hire].json, "pc"), 100);
    // This 1000 is the baseline for the end of the test, where the same field of the session's end
    // must be above it.
    EXPECT_EQ(Field(journal[hire].json, "crb"), 1000);
    EXPECT_EQ(Field(journal[hire].json, "vr"), 0);
    // The id ties the records together: the assignment must name it, and the saved state must hold
    // it.
    const std::string member = TextField(journal[hire].json, "id");
    ASSERT_FALSE(member.empty());
    const std::size_t assign = Find(journal, "AssignCrewMemberTransaction_v2", hire);
    // Demands the very next line, so any record written between the hire and its assignment fails
    // the test.
    ASSERT_EQ(assign, hire + 1) << "assigned right after the hire";
    EXPECT_EQ(Field(journal[assign].json, "fid"), 1);
    EXPECT_EQ(Field(journal[assign].json, "sid"), 0);
    EXPECT_EQ(Field(journal[assign].json, "sl"), 0);
    EXPECT_EQ(TextField(journal[assign].json, "id"), member);
    // Searched from the assignment on, so a session end written earlier in the journal cannot be
    // taken for this one.
    const std::size_t end = Find(journal, "SessionEndTransaction_v2", assign);
    ASSERT_LT(end, journal.size());
    EXPECT_GT(Field(journal[end].json, "crb"), 1000) << "the crewed ship earned by itself";

    const std::string state = Show(scratch.File("D"));
    const std::size_t assigned = state.find("\"assignedCrewMembers\"");
    ASSERT_NE(assigned, std::string::npos);
    // Starts at the key found above, so the id appearing earlier in the state, outside any
    // assignment, does not satisfy the check.
    EXPECT_NE(state.find(member, assigned), std::string::npos) << "the member sits in floor 1's slot";
    EXPECT_TRUE(std::filesystem::exists(scratch.File("crew_assigned.png")));
}

TEST(CrewRun, ASecondHireRerolledByVideoWaitsInTheListUntilAssigned) {
    ScratchFolder scratch;
    ASSERT_EQ(PlaySeededJourney(scratch, "crew_player.jsonl", "crew_second_hire.txt", "crew_second_hire.device.json"), 0);
    const std::vector<JournalLine> journal = Journal(scratch.File("D"));
    const std::size_t first = Find(journal, "AddCrewMemberTransaction_v5");
    // Starts one past the first hire, otherwise the same line would be found again. If there is no
    // hire at all, `first` is the size, the search starts beyond the end and returns the size, and
    // the next check fails.
    const std::size_t second = Find(journal, "AddCrewMemberTransaction_v5", first + 1);
    ASSERT_LT(second, journal.size());
    EXPECT_EQ(Field(journal[second].json, "pc"), 1000);
    EXPECT_EQ(Field(journal[second].json, "crb"), 0);
    EXPECT_EQ(Field(journal[second].json, "vr"), 1) << "rerolled with a watched video";
    // Two assignments in all: the first hire's at once, the second only by crew_assign.
    std::vector<std::string> assigned;
    // Goes through the whole journal rather than from a hire on, so a surplus assignment anywhere
    // shows up in the comparison.
    for (const JournalLine& line : journal) {
        if (line.className == "AssignCrewMemberTransaction_v2") assigned.push_back(TextField(line.json, "id"));
    }
    // Compares number, order and ids in one step: a third assignment, a missing one or the two
    // swapped all fail.
    EXPECT_EQ(assigned, (std::vector<std::string>{TextField(journal[first].json, "id"), TextField(journal[second].json, "id")}));
    // Starting at the second hire skips the first member's assignment if it was written before
    // that. The match therefore proves that the second member was assigned after being hired.
    const std::size_t assignSecond = Find(journal, "AssignCrewMemberTransaction_v2", second);
    ASSERT_LT(assignSecond, journal.size());
    EXPECT_EQ(TextField(journal[assignSecond].json, "id"), TextField(journal[second].json, "id"));
    EXPECT_TRUE(std::filesystem::exists(scratch.File("crew_candidates.png")));
    EXPECT_TRUE(std::filesystem::exists(scratch.File("crew_list.png")));
}

TEST(MapRun, UnlockingTower02ChargesItsPriceAndItsEnterGoesThroughTheTransitScene) {
    ScratchFolder scratch;
    ASSERT_EQ(PlaySeededJourney(scratch, "map_player.jsonl", "map_unlock.txt"), 0);
    const std::vector<JournalLine> journal = Journal(scratch.File("D"));
    const std::size_t claim = Find(journal, "ClaimTowerTransaction");
    ASSERT_LT(claim, journal.size());
    EXPECT_EQ(TextField(journal[claim].json, "ti"), "Tower_02");
    EXPECT_EQ(Field(journal[claim].json, "cr"), 206400000000.0);
    // The seeded player has exactly the price, so nothing is left; the next test starts one credit
    // lower.
    EXPECT_EQ(Field(journal[claim].json, "crb"), 0);
    // Searched from the claim on, so leaving the first tower has to come after the unlock.
    const std::size_t leave = Find(journal, "LeaveTowerTransaction_v3", claim);
    ASSERT_LT(leave, journal.size());
    EXPECT_EQ(TextField(journal[leave].json, "ti"), "Tower_01");

    const std::string state = Show(scratch.File("D"));
    // Each search starts where the previous one ended, which narrows the text from the tower to
    // its floor 1 and then to that floor's fields. Without this, floor 1 of an earlier tower would
    // match. The patterns include the space after the colon, so they depend on how the tool lays
    // out its JSON.
    const std::size_t tower = state.find("\"towerId\": \"Tower_02\"");
    ASSERT_NE(tower, std::string::npos);
    const std::size_t floor = state.find("\"floorId\": 1", tower);
    ASSERT_NE(floor, std::string::npos);
    EXPECT_NE(state.find("\"isClaimed\": true", floor), std::string::npos);
    EXPECT_NE(state.find("\"level\": 1", floor), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(scratch.File("map.png")));
    EXPECT_TRUE(std::filesystem::exists(scratch.File("tower_02.png")));
}

TEST(MapRun, OneCreditShortTheUnlockButtonIsNotThere) {
    ScratchFolder scratch;
    const std::string data = scratch.File("D");
    int status = -1;
    // Seeds and starts the game step by step instead of through PlaySeededJourney, because this
    // run has to fail and its printed output is needed. The player and the consent must both be
    // stored before the game starts.
    Capture(Quoted(SeedTool()) + " " + Quoted(data) + " " + Quoted(Journey("map_player_short.jsonl")) + " >/dev/null 2>&1", status);
    ASSERT_EQ(status, 0);
    StoreAcceptedConsent(data);
    const std::string output =
        Capture(Quoted(ST_GAME_EXECUTABLE) + " --headless --data-dir " + Quoted(data) + " --input " + Quoted(Journey("map_unlock.txt")) + " 2>&1",
                status);
    // Exactly 1 is a journey that was refused. A game that was killed by a signal would give -1
    // from Capture, so a crash does not pass as the expected failure.
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("map_unlock.txt:7: no visible object \"map_unlock_Tower_02\""), std::string::npos) << output;
    for (const JournalLine& line : Journal(data)) EXPECT_NE(line.className, "ClaimTowerTransaction");
}

}  // namespace
