#pragma once
// A round on a set of ten symbols "S0".."S9", a source that answers scripted indices (0 once the
// script is used up, so the board is S0..S7 and every code S0 S1 S2 S3), and a listener that
// writes down each call as a word.

#include "minigame/symbol_match_config.h"
#include "minigame/symbol_match_round.h"
#include "minigame/symbol_match_round_listener.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ScriptedRandom final : public engine::RandomSource {
public:
    int NextInt(int minInclusive, int maxExclusive) override {
        ranges.emplace_back(minInclusive, maxExclusive);
        if (answers.empty()) return minInclusive;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    float NextFloat() override { return 0; }

    std::deque<int> answers;
    std::vector<std::pair<int, int>> ranges;  // every range asked for, in order
};

class RecordingRoundListener final : public SymbolMatchRoundListener {
public:
    void ShowBoard(const SymbolList& board) override { Add("board " + Ids(board)); }
    void ResolveCode(const SymbolList& code) override { Add("resolve " + Ids(code)); }
    void ShowCode(const SymbolList& code) override { Add("code " + Ids(code)); }
    void AdvanceCode() override { Add("advance"); }
    void FlyInEnemy() override { Add("flyIn"); }
    void ChargeShip() override { Add("charge"); }
    void Shoot() override { Add("shoot"); }
    void ResetShip() override { Add("resetShip"); }
    void PlayCombo(bool fast) override { Add(fast ? "combo fast" : "combo normal"); }
    void PlayAlarmSound() override { Add("alarm"); }
    void PlayExplosionSound() override { Add("explosion"); }
    void PlayVictorySound() override { Add("victory"); }
    void ScoreChanged() override { Add("score"); }
    void RoundFinished() override { Add("finished"); }

    static std::string Ids(const SymbolList& symbols) {
        std::string text;
        for (const SymbolMatchSymbolConfig* symbol : symbols) text += (text.empty() ? "" : ",") + (symbol != nullptr ? symbol->Id() : "null");
        return text;
    }

    // The calls since the last Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;

private:
    void Add(std::string call) { calls.push_back(std::move(call)); }
};

inline std::shared_ptr<SymbolMatchSymbolConfig> MakeSymbol(std::string id) {
    auto symbol = std::make_shared<SymbolMatchSymbolConfig>();
    symbol->image = "symbol." + id;
    symbol->pressedImage = "symbol." + id + ".pressed";
    symbol->id = std::move(id);
    return symbol;
}

inline SymbolMatchConfig MakeSymbolSet(int count) {
    SymbolMatchConfig config;
    for (int i = 0; i < count; ++i) {
        const std::string id = "S" + std::to_string(i);
        config.symbols.Add({id, MakeSymbol(id)});
    }
    return config;
}

// A 60-second round at 2 s per match, 3 s streaks, 10 a match, 5 a streak code, 20 a streak.
inline GlobalMiniGameBalancing TestBalancing(int seconds = 60) {
    GlobalMiniGameBalancing balancing;
    balancing.symbolMatchDuration.seconds = seconds;
    balancing.minimumMatchTime = 2;
    balancing.streakDuration = 3;
    balancing.scorePerMatch = 10;
    balancing.scoreForStreak = 5;
    balancing.scoreForTime = 20;
    balancing.scoreForMicrochip = 50;
    balancing.microchipVideoRewardFactor = 2;
    return balancing;
}

class RoundFixture {
public:
    explicit RoundFixture(int symbols = 10) : config(MakeSymbolSet(symbols)), round(config, random, listener) {}

    const SymbolMatchSymbolConfig& Symbol(int i) const { return **config.symbols.Item(static_cast<std::size_t>(i)); }
    // The code's symbol at the tap count; its last while a finished code waits.
    const SymbolMatchSymbolConfig& Expected() const {
        const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(round.CodeIdx()), round.CodeList().size() - 1);
        return *round.CodeList()[at];
    }
    // A board symbol the code does not ask for now.
    const SymbolMatchSymbolConfig& Wrong() const {
        for (const SymbolMatchSymbolConfig* symbol : round.BoardLayout()) {
            if (!symbol->IsSameSymbol(Expected())) return *symbol;
        }
        return Expected();
    }
    void TapRight(int taps = 1) {
        for (int i = 0; i < taps; ++i) round.OnBoardClicked(Expected());
    }
    void FinishCode() { TapRight(SymbolMatchRound::CodeLength - round.CodeIdx()); }
    void TapWrong() { round.OnBoardClicked(Wrong()); }
    // Frames of a quarter second, exact in float.
    void Wait(float seconds) {
        for (float left = seconds; left > 0; left -= 0.25f) round.Update(0.25f);
    }
    // Finishes codes one after the other, each as soon as its enemy is there.
    void FinishCodesInStreak(int codes) {
        for (int i = 0; i < codes; ++i) {
            if (i > 0) Wait(balancing.minimumMatchTime);
            FinishCode();
        }
    }

    GlobalMiniGameBalancing balancing = TestBalancing();
    SymbolMatchConfig config;
    ScriptedRandom random;
    RecordingRoundListener listener;
    SymbolMatchRound round;
};
