// Runs the built game through the tutorial's journeys of tests/journeys on a new player who gave
// consent before, and reads what the runs left with the state tool.

#include "command_output.h"
#include "stored_consent.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The executable sits two folders below the build root, so two steps up reach it: /b/app/game
// gives /b. The tool paths below are built from that root.
std::filesystem::path BuildDir() { return std::filesystem::path(ST_GAME_EXECUTABLE).parent_path().parent_path(); }
std::string DbTool() { return (BuildDir() / "tools" / "db" / "spacetowers-db").string(); }
std::string SeedTool() { return (BuildDir() / "tools" / "journeys" / "spacetowers-seed").string(); }
std::string Journey(const char* name) { return (std::filesystem::path(ST_JOURNEYS_DIR) / name).string(); }
// Single quotes keep spaces and shell signs in a path literal. This holds for text that has no
// single quote itself, because one would end the quoting early.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

struct GameRun {
    // Starts as a failure, so a run whose status was not filled in can't pass the tests' check
    // against 0.
    int status = -1;
    std::string err;
};

// Plays the journey in the scratch folder over its data folder D; standard error comes back.
GameRun Play(const ScratchFolder& scratch, const char* journey) {
    GameRun run;
    // The order of the redirections matters: standard error is pointed at the captured output
    // first, then standard output is dropped. The other way round both would be lost. The change
    // of folder makes files written under relative names land in the scratch folder, where the
    // tests look for the pictures.
    run.err = Capture("cd " + Quoted(scratch.Path().string()) + " && " + Quoted(ST_GAME_EXECUTABLE) + " --headless --data-dir " +
                          Quoted(scratch.File("D")) + " --input " + Quoted(Journey(journey)) + " 2>&1 >/dev/null",
                      run.status);
    return run;
}

// Returns the ids in stored order, so the tests' comparisons check the order of the lessons as
// well as their presence. A failed tool is noted without stopping here; output that doesn't parse,
// or lacks the entries, then throws and fails the test.
std::vector<std::string> TutorialIds(const ScratchFolder& scratch) {
    int status = -1;
    const std::string show = Capture(Quoted(DbTool()) + " show " + Quoted(scratch.File("D")) + " 2>/dev/null", status);
    EXPECT_EQ(status, 0);
    const nlohmann::json state = nlohmann::json::parse(show);
    return state.at(nlohmann::json::json_pointer("/statistics/tutorialIds/entries")).get<std::vector<std::string>>();
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Each search resumes behind the whole match, so matches don't overlap: "aa" in "aaaa" counts
    // 2. The part must not be empty, or the search would stay in place and the loop would not end.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

std::string Journal(const ScratchFolder& scratch) {
    int status = -1;
    const std::string journal =
        Capture(Quoted(DbTool()) + " journal " + Quoted(scratch.File("D") + "/v2_transactions.dat") + " 2>/dev/null", status);
    EXPECT_EQ(status, 0);
    return journal;
}

// The closing quote in the pattern makes the class name match in full: asking for
// BuyShipTransaction would not count a BuyShipTransaction_v2. The pattern also relies on the
// tool's one space after the colon.
int JournalRecords(const ScratchFolder& scratch, const std::string& className) {
    return static_cast<int>(Count(Journal(scratch), "\"class\": \"" + className + "\""));
}

TEST(TutorialRun, ANewPlayerIsTaughtEachLessonOnceAndEveryLessonIsRecordedOnce) {
    ScratchFolder scratch;
    StoreAcceptedConsent(scratch.File("D"));
    const GameRun run = Play(scratch, "first_tutorial.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* asset : {"Tutorial_FirstShip", "Tutorial_FirstUpgrade", "Tutorial_OfflineReward", "Tutorial_Crew",
                              "Tutorial_ClaimFloor", "Tutorial_Hangar"}) {
        // The line break ends the pattern so that a longer asset name with the same beginning
        // isn't counted.
        EXPECT_EQ(Count(run.err, std::string("Activating tutorial: ") + asset + "\n"), 1u) << asset;
    }
    EXPECT_EQ(TutorialIds(scratch), (std::vector<std::string>{"first_ship", "first_upgrade", "offline_reward", "crew",
                                                              "claim_floor_2", "hangar"}));
    // One record for each of the six ids above; a lesson recorded twice would make it seven even
    // if the id list stayed the same.
    EXPECT_EQ(JournalRecords(scratch, "SetTutorialIdTransaction"), 6);
    // The lessons' own actions, each once: the hire, its member assigned, the second ship.
    EXPECT_EQ(JournalRecords(scratch, "AddCrewMemberTransaction_v5"), 1);
    EXPECT_EQ(JournalRecords(scratch, "AssignCrewMemberTransaction_v2"), 1);
    EXPECT_EQ(JournalRecords(scratch, "BuyShipTransaction_v2"), 1);
    for (const char* picture : {"tutorial_first_ship.png", "tutorial_first_upgrade.png", "tutorial_offline_reward.png",
                                "tutorial_crew_hangar.png", "tutorial_crew_hire.png", "tutorial_crew_take.png",
                                "tutorial_claim_floor.png", "tutorial_hangar_buy.png", "tutorial_done.png"}) {
        EXPECT_TRUE(std::filesystem::exists(scratch.File(picture))) << picture;
    }
}

TEST(TutorialRun, APlayerWhoQuitDuringAStepComesBackToThatStep) {
    ScratchFolder scratch;
    StoreAcceptedConsent(scratch.File("D"));
    const GameRun quit = Play(scratch, "tutorial_quit.txt");
    ASSERT_EQ(quit.status, 0) << quit.err;
    // The missing first_upgrade shows that the quit fell before that lesson was recorded. The next
    // run works on the same data folder and has to pick it up from there.
    EXPECT_EQ(TutorialIds(scratch), (std::vector<std::string>{"first_ship"}));

    const GameRun resume = Play(scratch, "tutorial_resume.txt");
    ASSERT_EQ(resume.status, 0) << resume.err;
    const std::size_t first = resume.err.find("Activating tutorial: ");
    ASSERT_NE(first, std::string::npos);
    // The length 42 is the 21 characters of the log prefix plus the 21 of the asset name. As the
    // search took the first activation in the log, this also shows that no other lesson came
    // before it.
    EXPECT_EQ(resume.err.compare(first, 42, "Activating tutorial: Tutorial_FirstUpgrade"), 0) << resume.err.substr(first, 60);
    EXPECT_EQ(TutorialIds(scratch), (std::vector<std::string>{"first_ship", "first_upgrade"}));
}

TEST(TutorialRun, TapsBesideALessonOpenNothingAndRecordNothingAndTheLessonGoesOn) {
    ScratchFolder scratch;
    StoreAcceptedConsent(scratch.File("D"));
    const GameRun run = Play(scratch, "tutorial_stray_taps.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    // Every screen files its buttons in the registry as it opens: after the lesson started, none did.
    const std::size_t lesson = run.err.find("Activating tutorial: Tutorial_FirstShip\n");
    ASSERT_NE(lesson, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Registering UI Object", lesson), std::string::npos) << run.err.substr(lesson);
    // The pattern names no lesson, so this counts activations of any kind: the stray taps must not
    // have started a second one.
    EXPECT_EQ(Count(run.err, "Activating tutorial: "), 1u);
    EXPECT_EQ(TutorialIds(scratch), (std::vector<std::string>{"first_ship"})) << "the ship's tap still ended the lesson";
    EXPECT_EQ(JournalRecords(scratch, "SetTutorialIdTransaction"), 1);
}

TEST(TutorialRun, ALongPauseMidLessonLetsTheRewardBeTakenAndTheLessonGoesOn) {
    ScratchFolder scratch;
    StoreAcceptedConsent(scratch.File("D"));
    const GameRun run = Play(scratch, "tutorial_long_pause.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.err, "Activating tutorial: Tutorial_FirstUpgrade\n"), 1u) << "the lesson went on, not again";
    EXPECT_EQ(Count(run.err, "Activating tutorial: Tutorial_OfflineReward\n"), 0u) << "no second lesson while one runs";
    EXPECT_EQ(TutorialIds(scratch), (std::vector<std::string>{"first_ship", "first_upgrade"}));
    EXPECT_EQ(JournalRecords(scratch, "SetTutorialIdTransaction"), 2);
    EXPECT_EQ(JournalRecords(scratch, "UpgradeFloorTransaction_v2"), 1);

    // The return to the tower books the reward the player took.
    const std::string journal = Journal(scratch);
    // The class name is left open at its end, so any version suffix matches.
    const std::size_t entered = journal.find("\"class\": \"EnterTowerTransaction");
    ASSERT_NE(entered, std::string::npos) << journal;
    const std::size_t reward = journal.find("\"cr\":", entered);
    ASSERT_NE(reward, std::string::npos);
    // The offset 5 skips the characters of "cr": with its quotes and colon, which leaves the
    // pointer at the number. strtod passes over leading spaces and stops behind the digits; a
    // value that is no number gives 0 and fails the check.
    EXPECT_GT(std::strtod(journal.c_str() + reward + 5, nullptr), 0.0) << journal.substr(entered, journal.find('\n', entered) - entered);
    for (const char* picture : {"tutorial_long_pause_reward.png", "tutorial_long_pause_step.png"}) {
        EXPECT_TRUE(std::filesystem::exists(scratch.File(picture))) << picture;
    }
}

// A save from before the tutorial shows floor 1 upgraded and floor 2 claimed: those lessons record
// themselves without a tap (the claim's once the hire it lacks is taught), the first flight's
// lesson is not offered, and no lesson jumps to a label it has not reached.
TEST(TutorialRun, AnOlderSaveRecordsTheLessonsItShowsDoneWithoutATap) {
    ScratchFolder scratch;
    int status = -1;
    Capture(Quoted(SeedTool()) + " " + Quoted(scratch.File("D")) + " " + Quoted(Journey("tutorial_older_player.jsonl")) + " >/dev/null 2>&1",
            status);
    // Stops here if seeding failed, since the run would otherwise start without the older player's
    // save and the checks below would judge another case.
    ASSERT_EQ(status, 0) << "seeding";
    StoreAcceptedConsent(scratch.File("D"));
    const GameRun run = Play(scratch, "tutorial_older_save.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.err, "Unknown jump label"), 0u) << run.err;
    EXPECT_EQ(Count(run.err, "Activating tutorial: Tutorial_FirstShip"), 0u);
    // The list lacks first_ship, in line with the activation count of 0 above, and has crew before
    // claim_floor_2, because the claim's lesson waits for the hire.
    EXPECT_EQ(TutorialIds(scratch), (std::vector<std::string>{"first_upgrade", "crew", "claim_floor_2"})) << run.err;
    EXPECT_EQ(JournalRecords(scratch, "ClaimFloorTransaction_v3"), 0) << "the claim's lesson asked for no tap";
}

// A player quit after the first hire but before its lesson recorded it: the lesson walks through
// its steps at once, without a tap.
TEST(TutorialRun, ASaveWithTheFirstHireRecordsTheCrewLessonWithoutATap) {
    ScratchFolder scratch;
    int status = -1;
    Capture(Quoted(SeedTool()) + " " + Quoted(scratch.File("D")) + " " + Quoted(Journey("tutorial_hired_player.jsonl")) + " >/dev/null 2>&1",
            status);
    ASSERT_EQ(status, 0) << "seeding";
    StoreAcceptedConsent(scratch.File("D"));
    const GameRun run = Play(scratch, "tutorial_hired_save.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    // The activation in the log shows that the lesson really ran in this session, and that its id
    // was not just part of the seeded save.
    EXPECT_EQ(Count(run.err, "Activating tutorial: Tutorial_Crew\n"), 1u) << run.err;
    EXPECT_EQ(TutorialIds(scratch), (std::vector<std::string>{"offline_reward", "first_ship", "first_upgrade", "crew"})) << run.err;
    // The count covers the whole journal, including what the seeding wrote, so a hire made by the
    // lesson would raise it to 2.
    EXPECT_EQ(JournalRecords(scratch, "AddCrewMemberTransaction_v5"), 1) << "the seeded hire, and no second";
}

}  // namespace

