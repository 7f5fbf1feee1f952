// Renders the playfield headless on the game's own symbol set and looks where a fault would
// show. The picture is written to the test's working folder as minigame_board.png.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/asset_loader.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/theme.h"
#include "engine/ui/ui_presenter.h"
#include "playfield_fixture.h"

namespace {

// A failed load is reported and replaced by an empty set, so the scene's constructor still gets a
// config to build from.
std::shared_ptr<const SymbolMatchConfig> GameSymbols() {
    auto loaded = engine::Assets().Load<SymbolMatchConfig>("SymbolMatchConfig");
    EXPECT_TRUE(loaded) << loaded.error;
    return loaded ? loaded.asset : std::make_shared<SymbolMatchConfig>();
}

class PlayfieldPictureTest : public ::testing::Test, public PlayfieldScene {
protected:
    PlayfieldPictureTest() : PlayfieldScene(GameSymbols()) { target = engine::OffscreenRenderer::Create(540, 960); }

    void Render(const char* file) {
        ASSERT_NE(target, nullptr);
        presenter.Render(*target);
        EXPECT_TRUE(target->SavePng(file));
    }

    // Pixels in the box whose colour is near `color`.
    int PixelsNear(const engine::Rect& box, engine::Color color) const {
        int count = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
                // A point outside the picture counts as black. Near means that each channel
                // differs by less than 24.
                const engine::Color p = target->PixelAt(x, y).value_or(engine::colors::Black);
                if (std::abs(p.r - color.r) < 24 && std::abs(p.g - color.g) < 24 && std::abs(p.b - color.b) < 24) ++count;
            }
        }
        return count;
    }

    // The base class PlayfieldScene is built before this member, so its engine and world already
    // exist here.
    engine::UiPresenter presenter{engine.GetWorld(), engine::CurrentTheme().colors.backgroundTop};
    std::unique_ptr<engine::OffscreenRenderer> target;
};

TEST_F(PlayfieldPictureTest, TheBoardMidCodeShowsEveryCellTheCodeTheEnemyAndTheChargedShip) {
    field.game->StartGame(balancing);
    stepper.Step(30);
    // Two taps of the four a code takes leave it half done; the 30 frames after them, 30/64 of a
    // second, give the ship's charge time to show.
    TapExpected();
    TapExpected();
    stepper.Step(30);
    Render("minigame_board.png");

    const engine::Palette& c = engine::CurrentTheme().colors;
    // Every cell is a tile.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Cells stand 126 apart in two rows of four, and each box is 112 wide: i = 5 is column 1,
        // row 1, so x = 270 - 63 - 56 = 151 and y = 594 + 189 - 56 = 727.
        const float x = 270 + (static_cast<float>(i % 4) - 1.5f) * 126 - 56;
        const float y = 594 + (static_cast<float>(i / 4) + 0.5f) * 126 - 56;
        EXPECT_GT(PixelsNear({x, y, 112, 112}, c.backgroundBottom), 2000);
    }
    EXPECT_GT(PixelsNear({230, 380, 80, 60}, c.microchips), 400) << "the ship's charge glows";
    // The three colours are summed, so the check does not depend on which of them the enemy is
    // drawn in.
    EXPECT_GT(PixelsNear({170, 120, 200, 140}, c.negative) + PixelsNear({170, 120, 200, 140}, c.premium) +
                  PixelsNear({170, 120, 200, 140}, c.energy),
              500)
        << "an enemy is there";
}

}  // namespace
