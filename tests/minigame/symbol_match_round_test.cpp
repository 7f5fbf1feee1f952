/*
 * Plays rounds of the symbol game against a recording listener and checks the calls, clock,
 * streaks and scores, then checks the two reward formulas on their own. Board taps move a round
 * through its code, while frame updates move the clock and bring the next enemy with its code.
 * Random answers are scripted, so boards and codes are predictable: unless a test pins others, the
 * first symbols left are picked. Take hands over the recorded calls and empties the list, so tests
 * call it just before the step they examine.
 */
#include "minigame/symbol_match_round.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "minigame/symbol_match_rewards.h"
#include "round_fixture.h"
#include "support/recording_log.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();

// The table tests create RoundFixture on its own instead, so that each row gets a new round,
// listener and balancing and nothing carries over from the row before.
class SymbolMatchRoundTest : public ::testing::Test, public RoundFixture {};

TEST_F(SymbolMatchRoundTest, BoardsAndCodesDrawFromShrinkingPoolsInTheirOrder) {
    ScriptedRandom pinned;
    // Each answer is an index into the symbols not yet picked, not a symbol number. In the first
    // row 9 takes S9, 0 takes S0, and 7 then takes S8, because S1 to S8 are left.
    pinned.answers = {9, 0, 7, 1, 5, 2, 3, 0,   // the board before any round: S9 S0 S8 S2 S7 S4 S6 S1
                      0, 0, 0, 0, 0, 0, 0, 0,   // the round's board: S0..S7
                      3, 6, 0, 1,               // its first code: S3 S7 S0 S2
                      7, 0, 5, 4};              // the code a wrong tap brings: S7 S0 S6 S5
    RecordingRoundListener calls;
    SymbolMatchRound pinnedRound(config, pinned, calls);
    EXPECT_EQ(RecordingRoundListener::Ids(pinnedRound.BoardLayout()), "S9,S0,S8,S2,S7,S4,S6,S1");

    pinnedRound.StartGame(balancing);
    EXPECT_EQ(RecordingRoundListener::Ids(pinnedRound.BoardLayout()), "S0,S1,S2,S3,S4,S5,S6,S7");
    EXPECT_EQ(RecordingRoundListener::Ids(pinnedRound.CodeList()), "S3,S7,S0,S2");

    pinnedRound.OnBoardClicked(Symbol(1));
    EXPECT_EQ(RecordingRoundListener::Ids(pinnedRound.CodeList()), "S7,S0,S6,S5");

    // The expected upper bounds in call order. A board takes 8 of 10 symbols and asks with 10 down
    // to 3; a code takes 4 of the board's 8 and asks with 8 down to 5. A draw added anywhere, even
    // one without visible effect, breaks this list.
    std::vector<int> poolSizes;
    for (int board = 0; board < 2; ++board) {
        for (int left = 10; left > 2; --left) poolSizes.push_back(left);
    }
    for (int code = 0; code < 2; ++code) {
        for (int left = 8; left > 4; --left) poolSizes.push_back(left);
    }
    std::vector<int> asked;
    for (const auto& [from, to] : pinned.ranges) {
        EXPECT_EQ(from, 0);
        asked.push_back(to);
    }
    EXPECT_EQ(asked, poolSizes) << "nothing else draws: taps and frames take no random numbers";
}

TEST_F(SymbolMatchRoundTest, StartingARoundShowsBoardScoreEnemyAndCodeInOrder) {
    EXPECT_THAT(listener.Take(), ElementsAre("board S0,S1,S2,S3,S4,S5,S6,S7"));
    round.StartGame(balancing);
    EXPECT_THAT(listener.Take(), ElementsAre("board S0,S1,S2,S3,S4,S5,S6,S7", "score", "flyIn", "code S0,S1,S2,S3"));
    EXPECT_TRUE(round.IsGameActive());
    EXPECT_FALSE(round.IsTimerPaused());

    // The wrong tap leaves a code standing and the round still on, so this start is a restart. The
    // first start had no earlier code to resolve.
    TapWrong();
    listener.Take();
    round.StartGame(balancing);
    EXPECT_THAT(listener.Take(), ElementsAre("board S0,S1,S2,S3,S4,S5,S6,S7", "score", "flyIn", "resolve S0,S1,S2,S3",
                                             "code S0,S1,S2,S3"))
        << "a further round resolves the code the last one left";
}

// Each kind of tap, with the clock running and after it ran out: the listener calls in order,
// and whether the round is still on.
TEST_F(SymbolMatchRoundTest, EachTapKindMakesItsCallsAndOnlyFinishingOrWrongTapsEndARoundPastItsTime) {
    enum class Tap { Correct, Finishing, Wrong };
    const std::vector<std::string> finish = {"victory", "finished"};
    struct Case {
        const char* name;
        Tap tap;
        bool timeOut;
        std::vector<std::string> calls;
    };
    // Past the time, the two closing calls come after everything the tap itself causes. The last
    // score is therefore reported before the victory, and a wrong tap still brings its new code
    // first.
    const Case cases[] = {
        {"correct", Tap::Correct, false, {"advance", "charge"}},
        {"finishing", Tap::Finishing, false, {"advance", "explosion", "shoot", "combo fast", "score"}},
        {"wrong", Tap::Wrong, false, {"alarm", "resolve S0,S1,S2,S3", "code S0,S1,S2,S3", "resetShip"}},
        {"correct after time-out", Tap::Correct, true, {"advance", "charge"}},
        {"finishing after time-out", Tap::Finishing, true,
         {"advance", "explosion", "shoot", "combo fast", "score", "victory", "finished"}},
        {"wrong after time-out", Tap::Wrong, true,
         {"alarm", "resolve S0,S1,S2,S3", "code S0,S1,S2,S3", "resetShip", "victory", "finished"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundFixture f;
        // The first taps fall at 0.25 s and, with the time-out, the last one at 1.25 s of a 1 s
        // round. No streak can run out within that, as its limit is 100 s.
        f.balancing.symbolMatchDuration.seconds = 1;
        f.balancing.streakDuration = 100;
        f.round.StartGame(f.balancing);
        f.Wait(0.25f);
        // A code has four symbols: after three right taps the tap under test finishes it, after
        // two it lands in the middle.
        f.TapRight(c.tap == Tap::Finishing ? 3 : 2);
        if (c.timeOut) f.Wait(1);
        f.listener.Take();

        if (c.tap == Tap::Wrong) {
            f.TapWrong();
        } else {
            f.TapRight();
        }

        EXPECT_EQ(f.listener.Take(), c.calls);
        const bool ends = c.timeOut && c.tap != Tap::Correct;
        EXPECT_EQ(f.round.IsGameActive(), !ends);
        EXPECT_EQ(f.round.Matches(), c.tap == Tap::Finishing ? 1 : 0) << "a finishing tap after time-out still counts";
    }
}

TEST_F(SymbolMatchRoundTest, WithNoTapAfterTimeOutTheRoundStaysOnAndEnemiesKeepComing) {
    round.StartGame(balancing);
    FinishCode();
    // This runs past the 60 s round and also brings the next enemy, without which the second
    // FinishCode would tap a code that is already finished.
    Wait(70);
    EXPECT_TRUE(round.IsGameActive());
    EXPECT_EQ(round.TimeLeft(), engine::TimeSpan{});
    listener.Take();
    FinishCode();
    Wait(2);
    EXPECT_THAT(listener.Take(), ElementsAre("advance", "charge", "advance", "charge", "advance", "charge", "advance",
                                             "explosion", "shoot", "combo fast", "score", "victory", "finished"));
    EXPECT_EQ(round.Matches(), 2);
}

TEST_F(SymbolMatchRoundTest, TheNextEnemyComesAMinimumMatchTimeAfterTheCodeOrAtTheFirstFrameAfterASlowFinish) {
    struct Case {
        const char* name;
        float finishAfter;     // seconds from the code's arrival to its last tap
        float enemyAfter;      // seconds from the code's arrival to the next fly-in
    };
    // The next enemy is due 2 s after the code arrived, but comes only in a frame after the code
    // is finished. A code done at 0.5 s waits until 2.0; one done at 2.0 s gets its enemy in the
    // following frame, at 2.25.
    const Case cases[] = {{"fast code", 0.5f, 2.0f}, {"code on the minute", 2.0f, 2.25f}, {"slow code", 2.75f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundFixture f;
        f.balancing.streakDuration = 100;
        f.round.StartGame(f.balancing);
        f.Wait(c.finishAfter);
        f.FinishCode();
        f.listener.Take();
        float waited = c.finishAfter;
        // The limit of 10 s ends the loop if no enemy comes. Steps of 0.25 are exact in binary, so
        // the sum gathers no rounding error.
        while (f.listener.calls.empty() && waited < 10) {
            f.round.Update(0.25f);
            waited += 0.25f;
        }
        EXPECT_FLOAT_EQ(waited, c.enemyAfter);
        EXPECT_THAT(f.listener.Take(), ElementsAre("flyIn", "resolve S0,S1,S2,S3", "code S0,S1,S2,S3"));
    }
}

TEST_F(SymbolMatchRoundTest, TapsThatCannotCountChangeNothing) {
    round.OnBoardClicked(Symbol(0));  // before any round
    round.StartGame(balancing);
    FinishCode();
    listener.Take();
    // S0 would be right for a new code and S7 wrong for the old one, so both kinds of tap are
    // tried. The index stays at 4, one past the last entry, until the enemy arrives.
    round.OnBoardClicked(Symbol(0));  // the finished code waits for its enemy
    round.OnBoardClicked(Symbol(7));
    EXPECT_THAT(listener.Take(), IsEmpty());
    EXPECT_EQ(round.CodeIdx(), 4);
    EXPECT_EQ(round.Matches(), 1);
    EXPECT_EQ(round.CurStreakCount(), 1) << "a wrong tap there would have ended the streak";

    Wait(70);
    TapWrong();
    listener.Take();
    const std::int32_t score = round.Score();
    round.OnBoardClicked(Symbol(0));  // after the end
    round.OnBoardClicked(Symbol(7));
    round.Update(1);
    EXPECT_THAT(listener.Take(), IsEmpty());
    EXPECT_EQ(round.Score(), score);
}

TEST_F(SymbolMatchRoundTest, StreaksEndWhenACodeStandsTooLongAtAWrongTapAndAtTheEnd) {
    round.StartGame(balancing);
    FinishCodesInStreak(2);
    Wait(2);  // the next enemy
    EXPECT_EQ(round.CurStreakCount(), 2);
    // The limit is 3 s from the code's arrival, and reaching it exactly is enough: at 2.75 s the
    // streak still counts 2, and 0.25 s later it is over.
    Wait(2.75f);
    EXPECT_EQ(round.CurStreakCount(), 2) << "the code has stood 2.75 s of 3";
    Wait(0.25f);
    EXPECT_EQ(round.CurStreakCount(), 0);
    EXPECT_THAT(round.StreakList(), ElementsAre(2));

    FinishCode();  // a slow code starts a streak of its own
    Wait(2);
    FinishCode();
    TapWrong();   // lands on the waiting code: ignored
    Wait(2);
    TapRight(2);
    TapWrong();
    EXPECT_THAT(round.StreakList(), ElementsAre(2, 2));

    FinishCode();
    Wait(70);  // past time: the finished code waits, the next one stands and ends the streak
    EXPECT_THAT(round.StreakList(), ElementsAre(2, 2, 1));
    FinishCodesInStreak(1);
    EXPECT_FALSE(round.IsGameActive());
    EXPECT_THAT(round.StreakList(), ElementsAre(2, 2, 1, 1)) << "the round's end ends the running streak";
    EXPECT_EQ(round.CurStreakCount(), 0);
}

TEST_F(SymbolMatchRoundTest, TwelveMatchesInStreaksOfThreeOneFiveAndThreeScoreAsTheExampleSays) {
    round.StartGame(balancing);
    // The wait lets the next code arrive, since a wrong tap on a finished code is ignored. The tap
    // then closes the streak and leaves a new code to start the next one.
    for (int streak : {3, 1, 5, 3}) {
        FinishCodesInStreak(streak);
        Wait(2);
        TapWrong();
    }
    Wait(60);
    // No streak is running when this tap ends the round, and the list gains no entry of 0 for it.
    TapWrong();
    ASSERT_FALSE(round.IsGameActive());
    EXPECT_THAT(round.StreakList(), ElementsAre(3, 1, 5, 3));
    // At 2 s a match, 60 s hold 30 matches of 10 points. The best bonus is that of a single streak
    // of 30: 29 x 5 + 20 = 165.
    EXPECT_EQ(balancing.MaxScore(), 300);
    EXPECT_EQ(balancing.MaxBonusScore(), 165);
    EXPECT_EQ(round.Matches(), 12);
    EXPECT_EQ(round.Score(), 120);
    // Each match after the first of its streak earns 5, and each streak earns 20 more, even a
    // streak of one: 40 + 80 = 120.
    EXPECT_EQ(round.BonusScore(), 5 * (2 + 0 + 4 + 2) + 4 * 20);
    EXPECT_EQ(MicrochipReward(round.Score(), round.BonusScore(), balancing.scoreForMicrochip), 5);
}

// 31 codes fit into 61 s at 2 s each, but the best a round may score is that of 30.
TEST_F(SymbolMatchRoundTest, ScoresHoldAtTheBestTheRoundLengthAllows) {
    // The codes come at 0, 2, up to 60 s. In the 60 s round the last tap falls exactly on the end,
    // which already counts as past the time. In the 61 s round the 32nd code comes at 62 s and has
    // stood its 3 s when the wait below is over, which closes the streak.
    for (int seconds : {60, 61}) {
        SCOPED_TRACE(seconds);
        RoundFixture f;
        f.balancing.symbolMatchDuration.seconds = seconds;
        f.round.StartGame(f.balancing);
        f.FinishCodesInStreak(31);
        EXPECT_EQ(f.round.Matches(), 31);
        EXPECT_EQ(f.round.Score(), 300);
        EXPECT_EQ(f.round.IsGameActive(), seconds == 61) << "the 31st code came at 60 s";
        f.Wait(5);  // the next code comes and stands: the streak ends, if the round has not
        EXPECT_THAT(f.round.StreakList(), ElementsAre(31));
        EXPECT_EQ(f.round.BonusScore(), 165) << "a streak of 31 earns 170";
    }
}

TEST_F(SymbolMatchRoundTest, TimeLeftReadsTheClockOnlyWhileARoundRuns) {
    EXPECT_EQ(round.TimeLeft(), engine::TimeSpan{});
    EXPECT_EQ(round.Score(), 0);
    EXPECT_EQ(round.BonusScore(), 0);
    round.StartGame(balancing);
    EXPECT_EQ(round.TimeLeft(), engine::TimeSpan::FromSeconds(60));
    Wait(0.5f);
    EXPECT_EQ(round.TimeLeft(), engine::TimeSpan::FromSeconds(59.5));

    round.SetTimerPaused(true);
    Wait(5);
    round.Update(-3);
    EXPECT_EQ(round.TimeLeft(), engine::TimeSpan::FromSeconds(59.5)) << "a paused clock stands";
    round.SetTimerPaused(false);
    // A NaN or infinity added to the clock would stay in it for the rest of the round, and a
    // negative delta would give time back.
    for (float odd : {-1.0f, std::nanf(""), -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()}) {
        round.Update(odd);
    }
    EXPECT_EQ(round.TimeLeft(), engine::TimeSpan::FromSeconds(59.5)) << "odd deltas count as 0";

    // This takes the clock from 59.5 to -0.25 s. The round stays on until a deciding tap, and the
    // reading is held at zero.
    round.Update(59.75f);
    EXPECT_TRUE(round.IsGameActive());
    EXPECT_EQ(round.TimeLeft(), engine::TimeSpan{}) << "a clock a little below zero reads zero";
    TapWrong();
    EXPECT_EQ(round.TimeLeft(), engine::TimeSpan{});
}

TEST_F(SymbolMatchRoundTest, APausedClockAlsoHoldsTheCodesTimerSoACodeFinishedThereShowsTheNormalTexts) {
    round.StartGame(balancing);
    round.SetTimerPaused(true);
    Wait(1);
    listener.Take();
    FinishCode();
    EXPECT_THAT(listener.Take(), ::testing::Contains("combo normal"));
    Wait(10);
    EXPECT_THAT(listener.Take(), IsEmpty()) << "no enemy comes while the clock stands";
    EXPECT_EQ(round.CodeIdx(), 4) << "the code's timer stands with the clock";
    EXPECT_EQ(round.CurStreakCount(), 1);
}

TEST_F(SymbolMatchRoundTest, TheTutorialRoundPlaysItsFixedBoardAndCodeWithTheClockStanding) {
    const SymbolList board = {&Symbol(9), &Symbol(8), &Symbol(7), &Symbol(6), &Symbol(5), &Symbol(4), &Symbol(3), &Symbol(2)};
    const SymbolList code = {&Symbol(5), &Symbol(9), &Symbol(2), &Symbol(6)};
    listener.Take();
    round.StartTutorial(board, code, balancing);
    // The tutorial starts an ordinary round and then swaps in the fixed board and code, so the
    // random code has been shown and is resolved before the fixed one appears.
    EXPECT_THAT(listener.Take(), ElementsAre("board S0,S1,S2,S3,S4,S5,S6,S7", "score", "flyIn", "code S0,S1,S2,S3",
                                             "board S9,S8,S7,S6,S5,S4,S3,S2", "resolve S0,S1,S2,S3", "code S5,S9,S2,S6"));
    EXPECT_TRUE(round.IsTimerPaused());

    Wait(10);
    EXPECT_EQ(round.TimeLeft(), engine::TimeSpan::FromSeconds(60));
    FinishCode();
    EXPECT_THAT(listener.Take(), ElementsAre("advance", "charge", "advance", "charge", "advance", "charge", "advance",
                                             "explosion", "shoot", "combo fast", "score"));
    // Unlike in a normal round with a paused clock, the enemy is not held back here, and a frame
    // of zero length is enough. The new code is drawn from the fixed board, which starts with S9
    // to S6.
    round.Update(0);
    EXPECT_THAT(listener.Take(), ElementsAre("flyIn", "resolve S5,S9,S2,S6", "code S9,S8,S7,S6"))
        << "the next enemy comes at the first frame after the fixed code, clock standing";
    EXPECT_EQ(round.TimeLeft(), engine::TimeSpan::FromSeconds(60));

    round.SetTimerPaused(false);
    Wait(1);
    EXPECT_EQ(round.TimeLeft(), engine::TimeSpan::FromSeconds(59));
}

TEST_F(SymbolMatchRoundTest, AnUnplayableScriptedRoundKeepsItsRandomBoardAndCodeAndALongBoardIsCutToTheButtons) {
    const SymbolList eight = {&Symbol(9), &Symbol(8), &Symbol(7), &Symbol(6), &Symbol(5), &Symbol(4), &Symbol(3), &Symbol(2)};
    SymbolList withNull = eight;
    withNull[3] = nullptr;
    SymbolList ten = eight;
    ten.push_back(&Symbol(1));
    ten.push_back(&Symbol(0));
    const SymbolList code = {&Symbol(9), &Symbol(8), &Symbol(7), &Symbol(6)};
    struct Case {
        const char* name;
        SymbolList board;
        SymbolList code;
        const char* shownBoard;  // null: the random board stays
        const char* shownCode;
    };
    // A script is taken whole or not at all: a bad code also discards a good board. The code is
    // checked against the board after the cut to eight, so with ten symbols S1 has no button and
    // its code is rejected. A code of five is cut to four and still played.
    const Case cases[] = {
        {"playable", eight, code, "S9,S8,S7,S6,S5,S4,S3,S2", "S9,S8,S7,S6"},
        {"null board symbol", withNull, code, nullptr, nullptr},
        {"null code symbol", eight, {&Symbol(9), nullptr, &Symbol(7), &Symbol(6)}, nullptr, nullptr},
        {"three board symbols", {&Symbol(9), &Symbol(8), &Symbol(7)}, code, nullptr, nullptr},
        {"three code entries", eight, {&Symbol(9), &Symbol(8), &Symbol(7)}, nullptr, nullptr},
        {"code symbol off the board", eight, {&Symbol(9), &Symbol(8), &Symbol(7), &Symbol(0)}, nullptr, nullptr},
        {"code symbol past the eighth button", ten, {&Symbol(9), &Symbol(8), &Symbol(7), &Symbol(1)}, nullptr, nullptr},
        {"ten on the board", ten, code, "S9,S8,S7,S6,S5,S4,S3,S2", "S9,S8,S7,S6"},
        {"five in the code", eight, {&Symbol(9), &Symbol(8), &Symbol(7), &Symbol(6), &Symbol(5)}, "S9,S8,S7,S6,S5,S4,S3,S2",
         "S9,S8,S7,S6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLog log;
        RoundFixture f;
        f.round.StartTutorial(c.board, c.code, f.balancing);
        const bool playable = c.shownBoard != nullptr;
        EXPECT_EQ(RecordingRoundListener::Ids(f.round.BoardLayout()), playable ? c.shownBoard : "S0,S1,S2,S3,S4,S5,S6,S7");
        EXPECT_EQ(RecordingRoundListener::Ids(f.round.CodeList()), playable ? c.shownCode : "S0,S1,S2,S3");
        EXPECT_EQ(log.Contains("cannot be played"), !playable);
        EXPECT_TRUE(f.round.IsTimerPaused());
        EXPECT_TRUE(f.round.IsGameActive());
        f.FinishCode();
        EXPECT_EQ(f.round.Matches(), 1) << "either way the round can be played";
    }
}

TEST_F(SymbolMatchRoundTest, ScoresAreFormedWithoutOverflowAndNeverBelowZero) {
    struct Case {
        const char* name;
        int seconds;
        float minimumMatchTime;
        std::int32_t scorePerMatch, scoreForStreak, scoreForTime;
        std::int32_t score, bonus;  // after one streak of three
    };
    // Scores are capped by the matches that fit the round and by the int range, and never fall
    // below 0. In the first row 1 s holds no match of 2 s, so finished codes earn nothing. In the
    // last row the bonus of three matches, 2 x 1073741823 + 7 = 2147483653, lies 6 above IntMax
    // and stops there.
    const Case cases[] = {
        {"no match fits the round", 1, 2, 10, 50, 20, 0, 0},
        {"huge scores per match", 60, 2, IntMax, IntMax, IntMax, IntMax, IntMax},
        {"negative scores", 60, 2, -10, -5, -20, 0, 0},
        {"tiny match time", 60, 1e-9f, IntMax / 2, IntMax / 2, 7, IntMax, IntMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundFixture f;
        f.balancing.symbolMatchDuration.seconds = c.seconds;
        f.balancing.minimumMatchTime = c.minimumMatchTime;
        f.balancing.scorePerMatch = c.scorePerMatch;
        f.balancing.scoreForStreak = c.scoreForStreak;
        f.balancing.scoreForTime = c.scoreForTime;
        f.round.StartGame(f.balancing);
        f.FinishCodesInStreak(3);
        f.Wait(2);
        f.TapWrong();
        EXPECT_EQ(f.round.Score(), c.score);
        EXPECT_EQ(f.round.BonusScore(), c.bonus);
    }
}

TEST_F(SymbolMatchRoundTest, ASymbolSetTooSmallForABoardNeverReadsPastItsCode) {
    // Three symbols give a code of three entries, which never completes a match. After three right
    // taps the index equals the list's size, so a further tap has no entry to be compared with and
    // must be dropped.
    RoundFixture f(3);
    f.round.StartGame(f.balancing);
    EXPECT_EQ(RecordingRoundListener::Ids(f.round.CodeList()), "S0,S1,S2");
    f.TapRight(3);
    f.round.OnBoardClicked(f.Symbol(0));
    EXPECT_EQ(f.round.CodeIdx(), 3);
    EXPECT_EQ(f.round.Matches(), 0);
}

TEST(SymbolMatchRewards, MicrochipsRoundUpAndHoldAtTheLimits) {
    // With so short a match time the matches that fit are far beyond an int32, which drives both
    // maxima to IntMax. The last row is worked out from them, so the asserts stop the test if they
    // differ.
    GlobalMiniGameBalancing saturated = TestBalancing();
    saturated.minimumMatchTime = 1e-9f;
    saturated.scorePerMatch = IntMax;
    saturated.scoreForStreak = IntMax;
    ASSERT_EQ(saturated.MaxScore(), IntMax);
    ASSERT_EQ(saturated.MaxBonusScore(), IntMax);
    struct Case {
        std::int32_t score, bonus, scoreForMicrochip, microchips;
    };
    // Score and bonus are added before the division is rounded up: 240 / 50 = 4.8 gives 5, and 501
    // / 500 gives 2. A divisor of 0 or less pays nothing. Twice IntMax does not fit an int32, so
    // the sum needs a wider type.
    const Case cases[] = {
        {120, 120, 50, 5}, {0, 0, 50, 0},   {1, 0, 500, 1},     {500, 0, 500, 1},   {501, 0, 500, 2},
        {100, 0, 0, 0},    {100, 0, -1, 0}, {IntMax, IntMax, 1, IntMax},
        {saturated.MaxScore(), saturated.MaxBonusScore(), 500, 8589935},  // 2^32 / 500 in float, rounded up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " + " + std::to_string(c.bonus) + " / " + std::to_string(c.scoreForMicrochip));
        EXPECT_EQ(MicrochipReward(c.score, c.bonus, c.scoreForMicrochip), c.microchips);
    }
}

TEST(SymbolMatchRewards, TheVideoOffersAShareOfTheVisitRoundedUpOrNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::int32_t total;
        float factor;
        std::int32_t extra;
    };
    // 7 x 0.5 = 3.5 becomes 4 and 1 x 0.1 becomes 1, so a small share is not lost to rounding.
    // Converting a NaN or infinite product to an integer is undefined in C++, so such factors have
    // to give 0 before that.
    const Case cases[] = {
        {7, 0.5f, 4},  {7, 2.0f, 14}, {1, 0.1f, 1}, {1, 0, 0},      {0, 2.0f, 0},       {-3, 2.0f, 0},
        {5, -1, 0},    {5, inf, 0},   {5, std::nanf(""), 0},        {IntMax, 2.0f, IntMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " x " + std::to_string(c.factor));
        EXPECT_EQ(VideoExtraReward(c.total, c.factor), c.extra);
    }
}

}  // namespace
