#pragma once
// A player for tests and benchmarks that plays a round the same way every time from the same
// random source: before each tap it waits a think time drawn from the source, then taps the
// symbol the code asks for with chance `rightChance`, else another board symbol (also drawn).
// While a finished code waits for the next enemy it does not tap. Share the round's source to
// replay a whole round from one seed, as a scripted run with --random-seed does.
//
//   engine::SeededRandom random(7);
//   SymbolMatchRound round(config, random, listener);
//   round.StartGame(balancing);
//   SeededBot bot(round, random, {});
//   bot.PlayRound();   // until the round has finished

#include "engine/system/random.h"
#include "minigame/symbol_match_config.h"
#include "minigame/symbol_match_round.h"

#include <string>
#include <vector>

struct SeededBotSettings {
    float rightChance = 0.85f;
    float minThinkSeconds = 0.2f;
    float maxThinkSeconds = 0.9f;
    float frameSeconds = 1.0f / 60.0f;
};

class SeededBot {
public:
    struct Tap {
        int frame = 0;
        std::string symbolId;
        bool right = false;

        friend bool operator==(const Tap&, const Tap&) = default;
    };

    SeededBot(SymbolMatchRound& round, engine::RandomSource& random, SeededBotSettings settings)
        : round(round), random(random), settings(settings) {}

    // One frame of the round's clock, then the tap whose think time has run out, if any.
    void Step() {
        ++frame;
        round.Update(settings.frameSeconds);
        if (!round.IsGameActive() || round.CodeIdx() >= SymbolMatchRound::CodeLength) return;
        if (thinkLeft < 0) thinkLeft = random.NextFloatBetween(settings.minThinkSeconds, settings.maxThinkSeconds);
        thinkLeft -= settings.frameSeconds;
        if (thinkLeft > 0) return;
        thinkLeft = -1;
        const bool right = random.NextFloat() < settings.rightChance;
        const SymbolMatchSymbolConfig& symbol = right ? Expected() : Wrong();
        if (recordTaps) taps.push_back({frame, symbol.Id(), right});
        round.OnBoardClicked(symbol);
    }

    // Steps until the round is over; false when it still runs after `maxFrames`.
    bool PlayRound(int maxFrames = 60 * 60 * 10) {
        for (int i = 0; i < maxFrames && round.IsGameActive(); ++i) Step();
        return !round.IsGameActive();
    }

    int Frames() const { return frame; }
    const std::vector<Tap>& Taps() const { return taps; }
    // Benchmarks keep no list of taps.
    bool recordTaps = true;

private:
    const SymbolMatchSymbolConfig& Expected() const { return *round.CodeList()[static_cast<std::size_t>(round.CodeIdx())]; }
    // One of the seven board symbols the code does not ask for now.
    const SymbolMatchSymbolConfig& Wrong() {
        const SymbolList& board = round.BoardLayout();
        const SymbolMatchSymbolConfig& expected = Expected();
        int pick = random.NextInt(0, static_cast<int>(board.size()) - 1);
        for (const SymbolMatchSymbolConfig* symbol : board) {
            if (symbol->IsSameSymbol(expected)) continue;
            if (pick-- == 0) return *symbol;
        }
        return expected;
    }

    SymbolMatchRound& round;
    engine::RandomSource& random;
    SeededBotSettings settings;
    std::vector<Tap> taps;
    int frame = 0;
    float thinkLeft = -1;  // below 0: no think time drawn for the next tap yet
};
