// The mini-game's own data in assets/: the symbol set makes boards, its pictures exist, and the
// balancing gives rounds that can be played and paid.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/asset_folder.h"
#include "engine/assets/asset_loader.h"
#include "game/balancing/global_balancing.h"
#include "minigame/symbol_match_config.h"
#include "minigame/symbol_sprites.h"
#include "round_fixture.h"

namespace {

// EXPECT is used because ASSERT needs a function that returns void. Without a folder the loader
// gets a path that does not exist, so the tests fail on their own load instead of reading an empty
// optional.
engine::AssetLoader GameAssets() {
    const auto folder = engine::FindAssetsFolder();
    EXPECT_TRUE(folder.has_value()) << "no assets folder";
    return engine::AssetLoader(folder.value_or("/nonexistent"));
}

TEST(MiniGameData, TheSymbolSetMakesBoardsAndEveryPictureIsDrawn) {
    engine::AssetLoader loader = GameAssets();
    const auto config = loader.Load<SymbolMatchConfig>("SymbolMatchConfig");
    ASSERT_TRUE(config) << config.error;
    EXPECT_EQ(config.asset->SymbolSetProblem(), "");
    EXPECT_GE(config.asset->symbols.Count(), SymbolMatchConfig::BoardSize);
    for (const auto& symbol : config.asset->symbols) {
        // An entry can be present while its asset is null, so this stops the test before the arrow
        // below dereferences it; the entry's own id still tells which one it was.
        ASSERT_TRUE(symbol) << symbol.id;
        SCOPED_TRACE(symbol->Id());
        EXPECT_NE(SymbolSprite(symbol->Image()), nullptr);
        EXPECT_NE(SymbolSprite(symbol->PressedImage()), nullptr);
        // Both lookups can succeed and still give one picture, and then a press would not show on
        // the board.
        EXPECT_NE(SymbolSprite(symbol->Image()), SymbolSprite(symbol->PressedImage()));
    }
}

TEST(MiniGameData, TheBalancingGivesAPlayableAndPayingRound) {
    engine::AssetLoader loader = GameAssets();
    const auto global = loader.Load<GlobalBalancing>("GlobalBalancing");
    ASSERT_TRUE(global) << global.error;
    const GlobalMiniGameBalancing& b = global.asset->MiniGame();
    EXPECT_GT(b.SymbolMatchDuration().TotalSeconds(), 0);
    EXPECT_GT(b.MinimumMatchTime(), 0);
    // NaN already fails the comparison above, but infinity passes it, so finiteness is asked for
    // separately.
    EXPECT_TRUE(std::isfinite(b.MinimumMatchTime()));
    // The reward divides score plus bonus by this and rounds up: at 50 a microchip, 120 points
    // give ceil(2.4) = 3. It must therefore be above zero, while the scores below may be zero.
    EXPECT_GT(b.ScoreForMicrochip(), 0);
    EXPECT_GE(b.ScorePerMatch(), 0);
    EXPECT_GE(b.ScoreForStreak(), 0);
    EXPECT_GE(b.ScoreForTime(), 0);
    EXPECT_TRUE(std::isfinite(b.StreakDuration()) && b.StreakDuration() >= 0) << b.StreakDuration();
    EXPECT_TRUE(std::isfinite(b.MicrochipVideoRewardFactor()) && b.MicrochipVideoRewardFactor() >= 0);
    EXPECT_GE(b.MaxBonusScore(), 0);
}

// The test's own symbols, to damage one.
SymbolMatchSymbolConfig* at(SymbolMatchConfig& config, std::size_t index) {
    // The item hands out a pointer to const, but MakeSymbol creates the object non-const, so
    // writing through the cast is defined.
    return const_cast<SymbolMatchSymbolConfig*>(config.symbols.Item(index)->Get());
}

TEST(MiniGameData, ASymbolSetThatCannotMakeBoardsIsNamed) {
    struct Case {
        const char* name;
        void (*damage)(SymbolMatchConfig&);
        const char* problem;
    };
    const Case cases[] = {
        {"sound", [](SymbolMatchConfig&) {}, ""},
        {"seven symbols", [](SymbolMatchConfig& c) { c.symbols.data.resize(7); }, "the symbol set holds 7 symbols, a board needs 8"},
        {"a null entry", [](SymbolMatchConfig& c) { c.symbols.Item(4)->asset = nullptr; }, "symbols[4] is null"},
        {"an empty id", [](SymbolMatchConfig& c) { at(c, 2)->id.clear(); }, "symbols[2] has an empty id"},
        {"a repeated id", [](SymbolMatchConfig& c) { at(c, 6)->id = "S1"; }, "symbols[6] repeats the id \"S1\""},
        {"no image", [](SymbolMatchConfig& c) { at(c, 0)->image.clear(); }, "symbols[0] (\"S0\") has no image"},
        {"no pressed image", [](SymbolMatchConfig& c) { at(c, 7)->pressedImage.clear(); },
         "symbols[7] (\"S7\") has no pressed image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh set of exactly eight, S0 to S7, so no damage carries over and
        // dropping one symbol already leaves too few.
        SymbolMatchConfig config = MakeSymbolSet(8);
        c.damage(config);
        EXPECT_EQ(config.SymbolSetProblem(), c.problem);
    }
}

TEST(MiniGameData, ABoardFromASetTooSmallTakesWhatThereIs) {
    ScriptedRandom random;
    EXPECT_EQ(MakeSymbolSet(5).RandomSymbols(random).size(), 5u);
    EXPECT_EQ(MakeSymbolSet(0).RandomSymbols(random).size(), 0u);
    // The source logs each range it is asked for: five draws for the five symbols and none for the
    // empty set.
    EXPECT_EQ(random.ranges.size(), 5u);
}

}  // namespace
