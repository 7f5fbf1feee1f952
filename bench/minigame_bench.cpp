// The mini-game's hot path: evaluating a tap. A fixed mix per iteration (three correct taps, the
// finishing one, the frame that brings the next code, two correct taps and a wrong one, which
// draws a new code) through the round, against a floor: the same id comparisons and the same
// draws from shrinking pools over plain arrays. The ratio to the floor is printed after the run.
//
// A whole round as the scene runs it: the seeded bot of the tests plays a 60-second round at 60
// frames a second, from StartGame to the end, against the same frames, think times, taps and
// draws over plain arrays. BM_SeededBotRound also reports its cost per frame as
// "budget_fraction" of the 16.7 ms a frame may take.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ratio_reporter.h"
#include "minigame/seeded_bot.h"
#include "engine/system/random.h"
#include "minigame/symbol_match_round.h"

namespace {

class SilentViews final : public SymbolMatchRoundListener {
public:
    void ShowBoard(const SymbolList&) override {}
    void ResolveCode(const SymbolList&) override {}
    void ShowCode(const SymbolList&) override {}
    void AdvanceCode() override {}
    void FlyInEnemy() override {}
    void ChargeShip() override {}
    void Shoot() override {}
    void ResetShip() override {}
    void PlayCombo(bool) override {}
    void PlayAlarmSound() override {}
    void PlayExplosionSound() override {}
    void PlayVictorySound() override {}
    void ScoreChanged() override {}
    void RoundFinished() override {}
};

struct Symbols {
    Symbols() {
        for (int i = 0; i < 10; ++i) {
            auto symbol = std::make_shared<SymbolMatchSymbolConfig>();
            symbol->id = "Symbol_" + std::to_string(i);
            symbol->image = "symbol." + std::to_string(i);
            symbol->pressedImage = "symbol." + std::to_string(i) + ".pressed";
            config.symbols.Add({symbol->id, symbol});
        }
        // A round that never runs out within a benchmark.
        balancing.symbolMatchDuration.days = 3650;
        balancing.minimumMatchTime = 2;
        balancing.streakDuration = 3;
        balancing.scorePerMatch = 100;
        balancing.scoreForStreak = 25;
        balancing.scoreForTime = 200;
        balancing.scoreForMicrochip = 500;
    }
    SymbolMatchConfig config;
    GlobalMiniGameBalancing balancing;
};

const SymbolMatchSymbolConfig& ExpectedOf(const SymbolMatchRound& round) {
    return *round.CodeList()[static_cast<std::size_t>(round.CodeIdx())];
}

// A board symbol other than the expected one: the board holds eight different symbols.
const SymbolMatchSymbolConfig& WrongOf(const SymbolMatchRound& round) {
    const SymbolMatchSymbolConfig& expected = ExpectedOf(round);
    return round.BoardLayout()[0] == &expected ? *round.BoardLayout()[1] : *round.BoardLayout()[0];
}

void BM_TapEvaluation(benchmark::State& state) {
    Symbols symbols;
    engine::SeededRandom random(7);
    SilentViews views;
    SymbolMatchRound round(symbols.config, random, views);
    round.StartGame(symbols.balancing);
    for (auto _ : state) {
        for (int tap = 0; tap < 4; ++tap) round.OnBoardClicked(ExpectedOf(round));
        round.Update(2);
        round.OnBoardClicked(ExpectedOf(round));
        round.OnBoardClicked(ExpectedOf(round));
        round.OnBoardClicked(WrongOf(round));
    }
    benchmark::DoNotOptimize(round.Score());
    state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(BM_TapEvaluation);

// The same comparisons and draws with the symbols as plain arrays of id pointers.
struct FloorRound {
    std::array<const std::string*, 8> board{};
    std::array<const std::string*, 4> code{};
    int codeIdx = 0;
    int matches = 0;
    int streak = 0;
    float unsolved = 0;

    void DrawCode(engine::RandomSource& random) {
        std::array<const std::string*, 8> pool = board;
        int left = 8;
        for (auto& entry : code) {
            const int index = random.NextInt(0, left);
            entry = pool[static_cast<std::size_t>(index)];
            for (int i = index; i < left - 1; ++i) pool[static_cast<std::size_t>(i)] = pool[static_cast<std::size_t>(i) + 1];
            --left;
        }
        codeIdx = 0;
        unsolved = 0;
    }
    void Tap(const std::string& id, engine::RandomSource& random) {
        if (codeIdx > 3) return;
        if (*code[static_cast<std::size_t>(codeIdx)] == id) {
            if (++codeIdx == 4) {
                ++matches;
                ++streak;
            }
        } else {
            DrawCode(random);
            streak = 0;
        }
    }
    void Update(float delta, engine::RandomSource& random) {
        unsolved += delta;
        if (unsolved >= 2 && codeIdx == 4) DrawCode(random);
    }
    const std::string& Expected() const { return *code[static_cast<std::size_t>(codeIdx)]; }
    const std::string& Wrong() const { return board[0] == code[static_cast<std::size_t>(codeIdx)] ? *board[1] : *board[0]; }
};

void BM_TapFloor(benchmark::State& state) {
    Symbols symbols;
    engine::SeededRandom random(7);
    FloorRound round;
    for (std::size_t i = 0; i < 8; ++i) round.board[i] = &symbols.config.symbols.Item(i)->asset->id;
    round.DrawCode(random);
    for (auto _ : state) {
        for (int tap = 0; tap < 4; ++tap) round.Tap(round.Expected(), random);
        round.Update(2, random);
        round.Tap(round.Expected(), random);
        round.Tap(round.Expected(), random);
        round.Tap(round.Wrong(), random);
    }
    benchmark::DoNotOptimize(round.matches);
    state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(BM_TapFloor);

constexpr double FrameBudgetSeconds = 1.0 / 60.0;

// The bot's round: what the scene's frame and taps cost, from StartGame to the end.
GlobalMiniGameBalancing RoundBalancing(const Symbols& symbols) {
    GlobalMiniGameBalancing balancing = symbols.balancing;
    balancing.symbolMatchDuration = {};
    balancing.symbolMatchDuration.seconds = 60;
    return balancing;
}

void BM_SeededBotRound(benchmark::State& state) {
    Symbols symbols;
    const GlobalMiniGameBalancing balancing = RoundBalancing(symbols);
    SilentViews views;
    std::int64_t frames = 0;
    double seconds = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        engine::SeededRandom random(seed++);
        const auto start = std::chrono::steady_clock::now();
        SymbolMatchRound round(symbols.config, random, views);
        round.StartGame(balancing);
        SeededBot bot(round, random, {});
        bot.recordTaps = false;
        bot.PlayRound();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += bot.Frames();
        benchmark::DoNotOptimize(round.BonusScore());
    }
    state.SetItemsProcessed(frames);
    if (frames > 0) state.counters["budget_fraction"] = seconds / static_cast<double>(frames) / FrameBudgetSeconds;
}
BENCHMARK(BM_SeededBotRound);

// The same frames, think times, taps, comparisons and draws with the symbols as plain arrays.
struct FloorBotRound {
    std::array<const std::string*, 10> set{};
    std::array<const std::string*, 8> board{};
    float timeLeft = 60;
    float thinkLeft = -1;
    int streak = 0;
    int streaks = 0;
    bool active = true;
    bool solved = false;
    FloorRound code;

    void DrawBoard(engine::RandomSource& random) {
        std::array<const std::string*, 10> pool = set;
        int left = 10;
        for (auto& entry : board) {
            const int index = random.NextInt(0, left);
            entry = pool[static_cast<std::size_t>(index)];
            for (int i = index; i < left - 1; ++i) pool[static_cast<std::size_t>(i)] = pool[static_cast<std::size_t>(i) + 1];
            --left;
        }
        code.board = board;
        code.DrawCode(random);
    }
    void EndStreak() {
        if (streak > 0) ++streaks;
        streak = 0;
    }
    void Frame(float delta, const SeededBotSettings& bot, engine::RandomSource& random) {
        if (timeLeft > 0) timeLeft -= delta;
        code.unsolved += delta;
        if (solved && code.unsolved >= 2) {
            code.DrawCode(random);
            solved = false;
        }
        if (code.unsolved >= 3 && streak > 0) EndStreak();
        if (code.codeIdx >= 4) return;
        if (thinkLeft < 0) thinkLeft = random.NextFloatBetween(bot.minThinkSeconds, bot.maxThinkSeconds);
        thinkLeft -= delta;
        if (thinkLeft > 0) return;
        thinkLeft = -1;
        const std::string* tapped = &code.Expected();
        if (!(random.NextFloat() < bot.rightChance)) {
            int pick = random.NextInt(0, 7);
            for (const std::string* id : board) {
                if (*id == code.Expected()) continue;
                if (pick-- == 0) {
                    tapped = id;
                    break;
                }
            }
        }
        if (*tapped == code.Expected()) {
            if (++code.codeIdx == 4) {
                solved = true;
                ++streak;
            }
            if (code.codeIdx < 4) return;
        } else {
            code.DrawCode(random);
            EndStreak();
        }
        if (timeLeft <= 0) {
            EndStreak();
            active = false;
        }
    }
};

void BM_BotRoundFloor(benchmark::State& state) {
    Symbols symbols;
    const SeededBotSettings bot;
    std::int64_t frames = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        engine::SeededRandom random(seed++);
        FloorBotRound round;
        for (std::size_t i = 0; i < round.set.size(); ++i) round.set[i] = &symbols.config.symbols.Item(i)->asset->id;
        round.DrawBoard(random);
        while (round.active) {
            round.Frame(bot.frameSeconds, bot, random);
            ++frames;
        }
        benchmark::DoNotOptimize(round.streaks);
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_BotRoundFloor);


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(RatioReporter::Pairs{{"BM_TapEvaluation", "BM_TapFloor"}, {"BM_SeededBotRound", "BM_BotRoundFloor"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
