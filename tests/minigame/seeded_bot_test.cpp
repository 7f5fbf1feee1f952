// The seeded bot over real rounds: one seed twice replays the same round, and what the round
// reports agrees with the scoring formulas over its ended streaks.

#include "seeded_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "minigame/symbol_match_rewards.h"
#include "round_fixture.h"

namespace {

struct PlayedRound {
    std::vector<std::string> calls;  // boards, codes and every other listener call, in order
    std::vector<SeededBot::Tap> taps;
    std::int32_t score = 0, bonus = 0, matches = 0, microchips = 0;
    std::vector<std::int32_t> streaks;

    friend bool operator==(const PlayedRound&, const PlayedRound&) = default;
};

PlayedRound Play(std::uint64_t seed, float rightChance, const GlobalMiniGameBalancing& balancing) {
    const SymbolMatchConfig config = MakeSymbolSet(10);
    engine::SeededRandom random(seed);
    RecordingRoundListener listener;
    SymbolMatchRound round(config, random, listener);
    round.StartGame(balancing);
    SeededBotSettings settings;
    settings.rightChance = rightChance;
    SeededBot bot(round, random, settings);
    EXPECT_TRUE(bot.PlayRound());
    PlayedRound played{listener.Take(), bot.Taps(), round.Score(), round.BonusScore(), round.Matches(), 0, round.StreakList()};
    played.microchips = MicrochipReward(played.score, played.bonus, balancing.scoreForMicrochip);
    return played;
}

TEST(SeededBot, OneSeedTwiceReplaysTheSameRound) {
    const GlobalMiniGameBalancing balancing = TestBalancing();
    const PlayedRound first = Play(7, 0.85f, balancing);
    const PlayedRound second = Play(7, 0.85f, balancing);
    EXPECT_EQ(first, second);
    ASSERT_GT(first.taps.size(), 20u);
    EXPECT_GT(first.matches, 0);
    EXPECT_EQ(std::count(first.calls.begin(), first.calls.end(), "finished"), 1);
    // The seed is what decides: another one plays another round.
    EXPECT_NE(Play(8, 0.85f, balancing).taps, first.taps);
}

TEST(SeededBot, ScoreBonusAndMicrochipsFollowTheFormulasOverTheEndedStreaks) {
    const struct {
        std::uint64_t seed;
        float rightChance;
        int seconds;
    } cases[] = {{1, 1.0f, 60}, {2, 0.9f, 60}, {3, 0.6f, 60}, {4, 0.0f, 30}, {5, 0.97f, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        const GlobalMiniGameBalancing balancing = TestBalancing(c.seconds);
        const PlayedRound played = Play(c.seed, c.rightChance, balancing);
        // Every finished code belongs to a streak, and the last streak ends with the round.
        EXPECT_EQ(std::accumulate(played.streaks.begin(), played.streaks.end(), 0), played.matches);
        std::int64_t streakCodes = 0;
        for (const std::int32_t length : played.streaks) streakCodes += length - 1;
        const std::int64_t bonus =
            streakCodes * balancing.scoreForStreak + static_cast<std::int64_t>(played.streaks.size()) * balancing.scoreForTime;
        EXPECT_EQ(played.score, std::min<std::int64_t>(std::int64_t{played.matches} * balancing.scorePerMatch, balancing.MaxScore()));
        EXPECT_EQ(played.bonus, std::min<std::int64_t>(bonus, balancing.MaxBonusScore()));
        EXPECT_EQ(played.microchips,
                  static_cast<std::int32_t>(std::ceil(static_cast<float>(played.score + played.bonus) / balancing.scoreForMicrochip)));
        const auto wrong = std::count_if(played.taps.begin(), played.taps.end(), [](const SeededBot::Tap& tap) { return !tap.right; });
        if (c.rightChance == 1.0f) EXPECT_EQ(wrong, 0);
        if (c.rightChance == 0.0f) EXPECT_EQ(played.matches, 0);
        // The mixed rounds break streaks, so the bonus sums several of them.
        if (c.rightChance > 0.5f && c.rightChance < 1.0f && c.seconds == 60) {
            EXPECT_GT(played.streaks.size(), 2u);
            EXPECT_GT(wrong, 0);
            EXPECT_GT(played.bonus, 0);
        }
    }
}

}  // namespace
