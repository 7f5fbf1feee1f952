#pragma once
// The rules of one symbol-match round, with no scene or view of its own. The board shows eight
// symbols; the player taps the four symbols of the code in order. A finished code shoots down the
// enemy and counts one match; the next enemy brings a new code `minimumMatchTime` after the last
// one came. A wrong tap replaces the code and ends the running streak. The round does not end
// when its clock runs out but at the first tap after that which finishes a code or is wrong.
//
//   SymbolMatchRound round(config, engine::Random(), listener);   // draws the first board
//   round.StartGame(balancing);
//   each frame: round.Update(deltaSeconds);
//   each tap:   round.OnBoardClicked(*symbol);
//
// Every random choice comes from the given source, in this order: a board takes 8 draws from a
// shrinking pool of the set, a code 4 draws from a shrinking pool of the board. Time reaches the
// round only through Update. Main thread only.

#include "engine/system/date_time.h"
#include "engine/system/random.h"
#include "foundation/logger.h"
#include "game/balancing/global_mini_game_balancing.h"
#include "minigame/symbol_match_config.h"
#include "minigame/symbol_match_round_listener.h"

#include <cstdint>
#include <string>
#include <vector>

class SymbolMatchRound {
public:
    static constexpr int CodeLength = 4;

    // Draws the board shown before the first round and hands it to the listener. The config, the
    // source and the listener must outlive the round.
    SymbolMatchRound(const SymbolMatchConfig& config, engine::RandomSource& random, SymbolMatchRoundListener& listener);

    // A new round with a new board and code; nothing of an earlier round is kept. The balancing
    // must outlive the round.
    void StartGame(const GlobalMiniGameBalancing& balancing);
    // A round on the given board and code with its clock standing, for the script to resume. A
    // board or code that cannot be played (a null symbol, fewer than four entries, a code symbol
    // off the board) is logged and the round keeps its random board and code; a board longer
    // than the eight buttons is cut to them.
    void StartTutorial(const SymbolList& board, const SymbolList& code, const GlobalMiniGameBalancing& balancing);
    // One frame: a negative or non-finite delta counts as 0.
    void Update(float deltaSeconds);
    // A tap on a board symbol.
    void OnBoardClicked(const SymbolMatchSymbolConfig& symbol);
    void SetTimerPaused(bool paused) { isTimerPaused = paused; }

    // matches x scorePerMatch, at most MaxScore, never below 0; 0 before the first round.
    std::int32_t Score() const;
    // The streak bonus, at most MaxBonusScore, never below 0; 0 before the first round.
    std::int32_t BonusScore() const;
    // The clock while a round runs, never below zero; zero otherwise.
    engine::TimeSpan TimeLeft() const;
    bool IsGameActive() const { return isGameActive; }
    bool IsTimerPaused() const { return isTimerPaused; }
    const SymbolList& BoardLayout() const { return boardLayout; }
    const SymbolList& CodeList() const { return codeList; }
    std::int32_t CodeIdx() const { return codeIdx; }
    std::int32_t Matches() const { return matches; }
    // Lengths of the streaks that ended in this round, in order.
    const std::vector<std::int32_t>& StreakList() const { return streakList; }
    std::int32_t CurStreakCount() const { return curStreakCount; }
    // The balancing of the round running or last run; null before the first round.
    const GlobalMiniGameBalancing* Balancing() const { return miniGameBalancing; }

private:
    // Four different board symbols in random order into nextCode, drawn from a shrinking pool.
    void DrawCode();
    // nextCode becomes the code; the code it replaces resolves.
    void InstallNextCode();
    void SpawnNextEnemy();
    void ShowBoardLayout(SymbolList board);
    void IncreaseStreak();
    void ResetStreak();
    void FinishRound();
    // Empty when the scripted board and code can be played, else why not.
    static std::string ScriptedRoundProblem(const SymbolList& board, const SymbolList& code);

    const SymbolMatchConfig& config;
    engine::RandomSource& random;
    SymbolMatchRoundListener& listener;

    SymbolList boardLayout;
    SymbolList codeList;
    SymbolList nextCode;
    SymbolList codePool;
    std::int32_t codeIdx = 0;
    float timeLeft = 0;
    std::int32_t matches = 0;
    const GlobalMiniGameBalancing* miniGameBalancing = nullptr;
    float unsolvedTimer = 0;
    std::int32_t curStreakCount = 0;
    std::vector<std::int32_t> streakList;
    // Sums over streakList kept as streaks end, so the bonus is read without a walk.
    std::int64_t endedStreakCodesAfterFirst = 0;
    bool isSolved = false;
    bool isGameActive = false;
    bool isTimerPaused = false;

    static Logger log;
};
