/*
 * Renders the UI into an offscreen target and reads pixels back, covering the way from object tree
 * through draw list to image. Each render builds the list anew and clears to the background
 * colour.
 */
#include "engine/ui/ui_presenter.h"

#include "engine/render/offscreen_renderer.h"
#include "ui_fixture.h"

#include <memory>

namespace {

class UiPresenterTest : public uitest::UiFixture {};

TEST_F(UiPresenterTest, RendersTheFramesDrawListOffscreen) {
    constexpr engine::Color Red = engine::Color::Rgb(0xFF0000);
    constexpr engine::Color Black = engine::Color::Rgb(0x000000);
    MakeImage("Panel", canvas, {100, 200, 50, 50}, Red);
    std::unique_ptr<engine::OffscreenRenderer> target = engine::OffscreenRenderer::Create(540, 960);
    ASSERT_NE(target, nullptr);

    engine::UiPresenter presenter(World(), Black);
    presenter.Render(*target);
    // The background is not among the commands; the panel is the only one.
    EXPECT_EQ(presenter.Frame().Commands().size(), 1u);
    // The panel covers x 100..150 and y 200..250.
    EXPECT_EQ(target->PixelAt(120, 220), Red);
    EXPECT_EQ(target->PixelAt(20, 20), Black);

    canvas->SetActive(false);
    presenter.Render(*target);
    EXPECT_TRUE(presenter.Frame().Empty());
    // The red of the first render must be gone, although the second one drew nothing over it.
    EXPECT_EQ(target->PixelAt(120, 220), Black);
}

}  // namespace
