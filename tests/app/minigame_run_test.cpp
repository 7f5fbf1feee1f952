// Runs the built game over a player seeded at the mini-game's unlock level, through the journeys
// of tests/journeys, and reads the records the visit left with the state tool.

#include "seeded_journey.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Plays mini-game visits on a seeded player and checks the transaction records they leave in the
// journal, together with the totals the state tool prints. Seeding comes first: it fills data
// folder D from a file of records and then stores the consent, so that the journey can start past
// that question. PlayJourney then runs the game on that folder with a fixed random seed, and the
// tests pick fields out of the journal lines by class name. The last test runs the seed tool
// alone, on a file it must refuse.
void SeedPlayer(const ScratchFolder& scratch) {
    int status = -1;
    Capture(Quoted(SeedTool()) + " " + Quoted(scratch.File("D")) + " " + Quoted(Journey("minigame_player.jsonl")) + " >/dev/null 2>&1",
            status);
    EXPECT_EQ(status, 0) << "seeding";
    StoreAcceptedConsent(scratch.File("D"));
}

// The value of `key` in what `spacetowers-db show` prints for the data folder, -1 when absent.
double Shown(const std::string& dataDir, const std::string& key) {
    int status = -1;
    const std::string state = Capture(Quoted(DbTool()) + " show " + Quoted(dataDir) + " 2>/dev/null", status);
    EXPECT_EQ(status, 0);
    // Takes the first place where the key stands in the printed text. The 4 added below covers the
    // two quotes, the colon and the space, so for energyValue the number starts 11 + 4 = 15
    // characters on; strtod stops at the first character that is no part of it.
    const std::size_t at = state.find("\"" + key + "\": ");
    return at == std::string::npos ? -1.0 : std::strtod(state.c_str() + at + key.size() + 4, nullptr);
}

// Seeds the player, stores the consent given before and plays the journey in `dir`, with the
// journey's device set-up (NAME.device.json beside it) when it has one.
int PlayJourney(const ScratchFolder& scratch, const char* journey, bool seed = true) {
    const std::string data = scratch.File("D");
    int status = -1;
    // A caller passes false when it has seeded the folder itself, to read a value before the
    // journey changes it.
    if (seed) SeedPlayer(scratch);
    std::filesystem::path setup = Journey(journey);
    setup.replace_extension(".device.json");
    if (std::filesystem::exists(setup)) {
        std::filesystem::create_directories(data + "-device");
        // Overwriting lets the copy succeed when the device folder already holds a device.json.
        std::filesystem::copy_file(setup, data + "-device/device.json", std::filesystem::copy_options::overwrite_existing);
    }
    // The game starts from the scratch folder, so the pictures named by relative paths land there.
    // The fixed random seed is what lets a second run be compared with the first.
    Capture("cd " + Quoted(scratch.Path().string()) + " && " + Quoted(ST_GAME_EXECUTABLE) + " --headless --data-dir " + Quoted(data) +
                " --random-seed 7 --input " + Quoted(Journey(journey)) + " >/dev/null 2>&1",
            status);
    return status;
}

TEST(MiniGameRun, LeavingARoundThroughThePauseScreenBooksItWithNothingWonAndTheEnergySpent) {
    ScratchFolder scratch;
    ASSERT_EQ(PlayJourney(scratch, "minigame_leave.txt"), 0);
    const std::vector<JournalLine> journal = Journal(scratch.File("D"));
    std::vector<std::size_t> rounds;
    bool video = false, towerAfter = false;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        if (journal[i].className == "PlayMiniGameTransaction") rounds.push_back(i);
        if (journal[i].className == "WatchVideoMiniGameTransaction") video = true;
        // Only an entry after the round counts, since the tower may also be entered before it. The
        // comparison is by prefix, so a class name with a version suffix matches too.
        if (!rounds.empty() && journal[i].className.rfind("EnterTowerTransaction", 0) == 0) towerAfter = true;
    }
    // Stops the test unless there is exactly one round, as the checks below index into the list.
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(Field(journal[rounds[0]].json, "mc"), 0);
    EXPECT_EQ(Field(journal[rounds[0]].json, "en"), 4) << "a new player's full five, less the round's one";
    EXPECT_FALSE(video) << "nothing won: no offer";
    EXPECT_TRUE(towerAfter) << "back in the tower";
    EXPECT_TRUE(std::filesystem::exists(scratch.File("minigame_pause.png")));
}

// Parallel lists: the same index in all three is the same round.
struct Rounds {
    std::vector<double> mc, en, time;
};

// Rounds keep the order of the journal, so index 0 is the first one played. All three lists grow
// together and have equal lengths.
Rounds RoundsOf(const std::vector<JournalLine>& journal) {
    Rounds rounds;
    for (const JournalLine& line : journal) {
        if (line.className != "PlayMiniGameTransaction") continue;
        rounds.mc.push_back(Field(line.json, "mc"));
        rounds.en.push_back(Field(line.json, "en"));
        rounds.time.push_back(Field(line.json, "time"));
    }
    return rounds;
}

TEST(MiniGameRun, TwoRoundsPayTheirMicrochipsAndTheSecondSpendsFromWhatRegeneratedSinceTheFirst) {
    ScratchFolder scratch;
    ASSERT_EQ(PlayJourney(scratch, "minigame.txt"), 0);
    const std::vector<JournalLine> journal = Journal(scratch.File("D"));
    const Rounds rounds = RoundsOf(journal);
    ASSERT_EQ(rounds.mc.size(), 2u);
    const double won = rounds.mc[0] + rounds.mc[1];
    EXPECT_GE(won, 1);
    // One unit per 30 minutes while below 5; the record's time is in whole seconds, the energy
    // counts from the exact instant, so the two agree to within a second's regeneration.
    ASSERT_LT(rounds.en[0], 5);
    // The recorded energy is what remains after the round is paid for. With 4 left after the first
    // round and 600 s between the two, the second should leave 4 + 600 / 1800 - 1 = 3.33.
    const double expected = rounds.en[0] + (rounds.time[1] - rounds.time[0]) / 1800.0 - 1;
    EXPECT_NEAR(rounds.en[1], expected, 1.0 / 1800.0);
    for (const JournalLine& line : journal) EXPECT_NE(line.className, "WatchVideoMiniGameTransaction") << "the offer was taken without the video";
    int tutorialRecords = 0;
    for (const JournalLine& line : journal) {
        // The quotes are part of the search, so a longer id that merely contains the word does not
        // count.
        if (line.className == "SetTutorialIdTransaction" && line.json.find("\"minigame\"") != std::string::npos) ++tutorialRecords;
    }
    EXPECT_EQ(tutorialRecords, 1) << "the first round was the tutorial's";
    EXPECT_TRUE(std::filesystem::exists(scratch.File("board.png")));
    EXPECT_TRUE(std::filesystem::exists(scratch.File("result.png")));

    int status = -1;
    const std::string state = Capture(Quoted(DbTool()) + " show " + Quoted(scratch.File("D")) + " 2>/dev/null", status);
    ASSERT_EQ(status, 0);
    const auto shown = [&state](const std::string& key) {
        const std::size_t at = state.find("\"" + key + "\": ");
        return at == std::string::npos ? -1.0 : std::strtod(state.c_str() + at + key.size() + 4, nullptr);
    };
    // Equality with the winnings also shows that the seeded player brought no microchips and that
    // declining the video added none.
    EXPECT_EQ(shown("microChips"), won);
    EXPECT_NEAR(shown("energyValue"), rounds.en[1], 1e-5);

    // The same seed on a new folder plays the same visit.
    ScratchFolder again;
    ASSERT_EQ(PlayJourney(again, "minigame.txt"), 0);
    const Rounds replay = RoundsOf(Journal(again.File("D")));
    // The winnings must match exactly because they follow from the random seed, whereas the second
    // round's energy also depends on real time and gets a tolerance.
    EXPECT_EQ(replay.mc, rounds.mc);
    ASSERT_EQ(replay.en.size(), 2u);
    EXPECT_EQ(replay.en[0], rounds.en[0]);
    EXPECT_NEAR(replay.en[1], rounds.en[1], 2.0 / 1800.0) << "the wall clock between the rounds may differ by a second";
}

TEST(MiniGameRun, AWatchedVideoOnLeavingPaysTheVisitsMicrochipsAgainTimesTheFactor) {
    ScratchFolder scratch;
    SeedPlayer(scratch);
    // The seeded records may already count watched ads, so the count is read before the journey
    // and compared as a difference of one. This is why the test seeds the player itself.
    const double adsBefore = Shown(scratch.File("D"), "rewardedAds");
    // Rules out the -1 that stands for a missing key.
    ASSERT_GE(adsBefore, 0);
    ASSERT_EQ(PlayJourney(scratch, "minigame_video.txt", false), 0);
    const std::vector<JournalLine> journal = Journal(scratch.File("D"));
    const Rounds rounds = RoundsOf(journal);
    ASSERT_EQ(rounds.mc.size(), 2u);
    const double won = rounds.mc[0] + rounds.mc[1];
    ASSERT_GE(won, 1);
    std::vector<double> videos;
    for (const JournalLine& line : journal) {
        if (line.className == "WatchVideoMiniGameTransaction") videos.push_back(Field(line.json, "mc"));
    }
    // The balancing's factor is 2.
    EXPECT_EQ(videos, std::vector<double>{2 * won});
    EXPECT_EQ(Shown(scratch.File("D"), "microChips"), 3 * won);
    EXPECT_EQ(Shown(scratch.File("D"), "rewardedAds"), adsBefore + 1);
    EXPECT_TRUE(std::filesystem::exists(scratch.File("minigame_ad_reward.png")));
}

TEST(MiniGameRun, TheSeedToolRefusesALineThatIsNoRecordAndNamesIt) {
    ScratchFolder scratch;
    const std::string records = scratch.File("bad.jsonl");
    {
        FILE* file = std::fopen(records.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("{\"class\": \"ClaimFloorTransaction_v2\", \"json\": {\"ti\": \"Tower_01\", \"fi\": 1}}\n{\"class\": \"NoSuchRecord\"}\n", file);
        std::fclose(file);
    }
    // The tool runs twice because a pipeline reports the status of its last command: the first run
    // yields the message but grep's status, the second has no pipe and yields the tool's own.
    int status = -1;
    const std::string err =
        Capture(Quoted(SeedTool()) + " " + Quoted(scratch.File("D")) + " " + Quoted(records) + " 2>&1 >/dev/null | grep spacetowers-seed", status);
    EXPECT_NE(err.find("bad.jsonl:2: no record class \"NoSuchRecord\""), std::string::npos) << err;
    Capture(Quoted(SeedTool()) + " " + Quoted(scratch.File("D")) + " " + Quoted(records) + " >/dev/null 2>&1", status);
    EXPECT_EQ(status, 2);
}

}  // namespace
