/*
 * Runs a round as a small state machine fed by Update, which moves time, and OnBoardClicked, which
 * moves the code. Installing a code zeroes unsolvedTimer and isSolved; finishing it sets isSolved,
 * and a later Update then brings the next enemy. The listener is told of each step as it happens,
 * while scores are computed on request from the match count and the ended streaks. StartGame must
 * come first, since Update and taps do nothing until a round is active.
 */
#include "minigame/symbol_match_round.h"

#include <algorithm>
#include <cmath>
#include <limits>

Logger SymbolMatchRound::log("SymbolMatchRound");

namespace {

constexpr std::int64_t IntMax = std::numeric_limits<std::int32_t>::max();

// A capped score as the int it is shown and paid as: at most the cap, never below 0.
std::int32_t CappedScore(std::int64_t score, std::int32_t cap) {
    // The cap applies before the floor, so 1200 points under a cap of 1000 give 1000, and a
    // negative cap gives 0.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::min<std::int64_t>(score, cap), 0, IntMax));
}

// Compares with IsSameSymbol rather than by address, and skips null entries.
bool OnBoard(const SymbolList& board, const SymbolMatchSymbolConfig& symbol) {
    return std::any_of(board.begin(), board.end(), [&symbol](const SymbolMatchSymbolConfig* entry) {
        return entry != nullptr && entry->IsSameSymbol(symbol);
    });
}

}  // namespace

// The listener is already called here, so it has to accept ShowBoard before the round is fully
// constructed.
SymbolMatchRound::SymbolMatchRound(const SymbolMatchConfig& config, engine::RandomSource& random,
                                   SymbolMatchRoundListener& listener)
    : config(config), random(random), listener(listener) {
    ShowBoardLayout(config.RandomSymbols(random));
}

void SymbolMatchRound::StartGame(const GlobalMiniGameBalancing& balancing) {
    miniGameBalancing = &balancing;
    ShowBoardLayout(config.RandomSymbols(random));
    unsolvedTimer = 0;
    isSolved = false;
    isGameActive = true;
    isTimerPaused = false;
    timeLeft = static_cast<float>(balancing.SymbolMatchDuration().TotalSeconds());
    matches = 0;
    listener.ScoreChanged();
    curStreakCount = 0;
    streakList.clear();
    endedStreakCodesAfterFirst = 0;
    SpawnNextEnemy();
}

// StartGame runs first to reset everything, so a rejected script still leaves a playable round. An
// accepted one replaces the random code, which goes to ResolveCode like any other.
void SymbolMatchRound::StartTutorial(const SymbolList& board, const SymbolList& code, const GlobalMiniGameBalancing& balancing) {
    StartGame(balancing);
    const std::string problem = ScriptedRoundProblem(board, code);
    if (problem.empty()) {
        ShowBoardLayout(SymbolList(board.begin(), board.begin() + static_cast<std::ptrdiff_t>(std::min(board.size(), SymbolMatchConfig::BoardSize))));
        nextCode.assign(code.begin(), code.begin() + CodeLength);
        InstallNextCode();
    } else {
        log.Error("The scripted round cannot be played (" + problem + "); it runs on a random board");
    }
    isTimerPaused = true;
    // Must follow InstallNextCode, which zeroes the timer. With the clock paused the timer would
    // stay at 0, and finishing the scripted code would not bring the next enemy.
    unsolvedTimer = balancing.MinimumMatchTime();
}

// Only the first eight board entries and the first four code entries are judged, so a code symbol
// found only at the ninth board place is refused.
std::string SymbolMatchRound::ScriptedRoundProblem(const SymbolList& board, const SymbolList& code) {
    if (board.size() < static_cast<std::size_t>(CodeLength)) return "a board of " + std::to_string(board.size()) + " symbols";
    if (code.size() < static_cast<std::size_t>(CodeLength)) return "a code of " + std::to_string(code.size()) + " symbols";
    const SymbolList shown(board.begin(), board.begin() + static_cast<std::ptrdiff_t>(std::min(board.size(), SymbolMatchConfig::BoardSize)));
    for (const SymbolMatchSymbolConfig* symbol : shown) {
        if (symbol == nullptr) return "a null board symbol";
    }
    for (int i = 0; i < CodeLength; ++i) {
        const SymbolMatchSymbolConfig* symbol = code[static_cast<std::size_t>(i)];
        if (symbol == nullptr) return "a null code symbol";
        if (!OnBoard(shown, *symbol)) return "the code symbol \"" + symbol->Id() + "\" is not on the board";
    }
    return {};
}

void SymbolMatchRound::Update(float deltaSeconds) {
    if (!isGameActive) return;
    // A NaN let into the timers would stay there and make their comparisons false, so the round
    // could no longer end.
    const float delta = std::isfinite(deltaSeconds) && deltaSeconds > 0 ? deltaSeconds : 0;
    if (!isTimerPaused) {
        if (timeLeft > 0) timeLeft -= delta;
        unsolvedTimer += delta;
    }
    // The spawn zeroes unsolvedTimer before the streak check, so a running streak is timed from
    // the new code's arrival. With a minimum of 1 s and a streak duration of 3 s, a code finished
    // at 0.4 s is replaced at 1 s, and the player then has 3 s for the next.
    if (unsolvedTimer >= miniGameBalancing->MinimumMatchTime() && isSolved) SpawnNextEnemy();
    if (unsolvedTimer >= miniGameBalancing->StreakDuration() && curStreakCount > 0) ResetStreak();
}

void SymbolMatchRound::OnBoardClicked(const SymbolMatchSymbolConfig& symbol) {
    if (!isGameActive || codeList.empty()) return;
    // A finished code waits for the next enemy; a code shorter than four (a set too small to make
    // one) counts as finished at its end, so no tap reads past it.
    if (codeIdx >= CodeLength || static_cast<std::size_t>(codeIdx) >= codeList.size()) return;

    const SymbolMatchSymbolConfig* expected = codeList[static_cast<std::size_t>(codeIdx)];
    // A null entry in the code makes the tap count as wrong.
    if (expected != nullptr && expected->IsSameSymbol(symbol)) {
        listener.AdvanceCode();
        ++codeIdx;
        // Returning here skips the end check below, so a clock that runs out in the middle of a
        // code lets the player go on with it.
        if (codeIdx < CodeLength) {
            listener.ChargeShip();
            return;
        }
        listener.PlayExplosionSound();
        listener.Shoot();
        isSolved = true;
        if (matches < IntMax) ++matches;
        IncreaseStreak();
        listener.ScoreChanged();
    } else {
        listener.PlayAlarmSound();
        DrawCode();
        InstallNextCode();
        // Follows the install, but ends the streak by its count alone, whatever the timer says.
        ResetStreak();
        listener.ResetShip();
    }
    if (timeLeft <= 0) FinishRound();
}

std::int32_t SymbolMatchRound::Score() const {
    if (miniGameBalancing == nullptr) return 0;
    return CappedScore(std::int64_t{matches} * miniGameBalancing->ScorePerMatch(), miniGameBalancing->MaxScore());
}

// Counts ended streaks only; the running one joins when ResetStreak records it. Ended streaks of
// 3, 1 and 4 give 2 + 0 + 3 = 5 codes after the first, so the bonus is 5 x ScoreForStreak plus 3 x
// ScoreForTime, before the cap.
std::int32_t SymbolMatchRound::BonusScore() const {
    if (miniGameBalancing == nullptr) return 0;
    // Each factor is an int32, so both products and their sum stay inside int64.
    const std::int64_t bonus = endedStreakCodesAfterFirst * miniGameBalancing->ScoreForStreak() +
                               static_cast<std::int64_t>(streakList.size()) * miniGameBalancing->ScoreForTime();
    return CappedScore(bonus, miniGameBalancing->MaxBonusScore());
}

engine::TimeSpan SymbolMatchRound::TimeLeft() const {
    // The last step of Update can carry timeLeft below 0, which is shown as zero.
    if (!isGameActive || !(timeLeft > 0)) return {};
    return engine::TimeSpan::FromSeconds(timeLeft);
}

void SymbolMatchRound::DrawCode() {
    codePool.assign(boardLayout.begin(), boardLayout.end());
    nextCode.clear();
    // A board with fewer than four symbols yields a shorter code instead of looping forever.
    while (nextCode.size() < static_cast<std::size_t>(CodeLength) && !codePool.empty()) {
        const int index = random.NextInt(0, static_cast<int>(codePool.size()));
        // An index outside the pool falls back to 0, which keeps the read and the erase valid.
        const std::size_t taken = index >= 0 && static_cast<std::size_t>(index) < codePool.size() ? static_cast<std::size_t>(index) : 0;
        nextCode.push_back(codePool[taken]);
        codePool.erase(codePool.begin() + static_cast<std::ptrdiff_t>(taken));
    }
}

// Expects nextCode to be filled already. ResolveCode has to run before the swap, while codeList
// still holds the old code.
void SymbolMatchRound::InstallNextCode() {
    isSolved = false;
    unsolvedTimer = 0;
    if (!codeList.empty()) listener.ResolveCode(codeList);
    // The replaced code's list is kept for the next draw, so a round allocates no code lists.
    codeList.swap(nextCode);
    codeIdx = 0;
    listener.ShowCode(codeList);
}

void SymbolMatchRound::SpawnNextEnemy() {
    listener.FlyInEnemy();
    DrawCode();
    InstallNextCode();
}

void SymbolMatchRound::ShowBoardLayout(SymbolList board) {
    boardLayout = std::move(board);
    listener.ShowBoard(boardLayout);
}

void SymbolMatchRound::IncreaseStreak() {
    listener.PlayCombo(unsolvedTimer > 0);
    if (curStreakCount < IntMax) ++curStreakCount;
}

void SymbolMatchRound::ResetStreak() {
    // Without this check, a wrong tap with no streak running would add an empty streak and lower
    // the sum by 1.
    if (curStreakCount > 0) {
        streakList.push_back(curStreakCount);
        endedStreakCodesAfterFirst += curStreakCount - 1;
    }
    curStreakCount = 0;
}

void SymbolMatchRound::FinishRound() {
    listener.PlayVictorySound();
    // Ends the running streak before RoundFinished, so a listener reading BonusScore there gets
    // the full bonus.
    ResetStreak();
    isGameActive = false;
    listener.RoundFinished();
}
