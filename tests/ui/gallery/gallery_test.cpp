// Renders the widget gallery headless and looks at the pictures where a fault would show: texts
// that are not drawn, a screen that is not on top, an alpha that is not applied, a list that is
// not clipped. The pictures are kept in the build folder for a human look.

#include "gallery_dialog_screen.h"
#include "gallery_scene.h"

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/render/display_settings.h"
#include "engine/render/font_library.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/theme.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_presenter.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/screen_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string PicturePath(const std::string& name) { return std::string(ST_GALLERY_PICTURES) + "/" + name; }

class WidgetGalleryTest : public ::testing::Test {
protected:
    WidgetGalleryTest() : stepper(engine, 1.0 / 60.0), events(engine) {
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        gallery = BuildWidgetGallery(engine.GetWorld());
        target = engine::OffscreenRenderer::Create(540, 960);
    }

    void Render(const char* pictureName = nullptr) {
        presenter.Render(*target);
        if (pictureName != nullptr) EXPECT_TRUE(target->SavePng(PicturePath(pictureName))) << pictureName;
    }

    engine::Color Pixel(engine::Vec2 at) const {
        return target->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)).value_or(engine::colors::Transparent);
    }

    // Pixels in the box that are light like text on the dark theme.
    int LightPixels(const engine::Rect& box) const {
        int count = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.Bottom()); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.Right()); ++x) {
                const engine::Color p = target->PixelAt(x, y).value_or(engine::colors::Black);
                if (p.r > 170 && p.g > 170 && p.b > 170) ++count;
            }
        return count;
    }

    // Steps until the menu layer has no request running.
    void SettleMenu() {
        ASSERT_TRUE(stepper.StepUntil([this] { return !gallery.menu->IsProcessing(); }, 120));
    }

    engine::Engine engine;
    engine::FrameStepper stepper;
    engine::UiEventSystem events;
    WidgetGallery gallery;
    engine::UiPresenter presenter{engine.GetWorld(), engine::colors::Black};
    std::unique_ptr<engine::OffscreenRenderer> target;
};

TEST_F(WidgetGalleryTest, EveryLanguageLineIsDrawnInItsOwnFace) {
    ASSERT_NE(target, nullptr);
    stepper.Step(2);
    Render("gallery.png");

    EXPECT_GT(LightPixels(gallery.title), 200) << "the title";
    for (int i = 0; i < SupportedLanguagesCount; ++i) {
        const auto language = static_cast<SupportedLanguages>(i);
        EXPECT_GT(LightPixels(gallery.languageLines[i]), 150) << LanguageName(language);
    }

    // The Japanese and Korean lines are set in faces that hold their scripts.
    int japanese = 0;
    int korean = 0;
    for (const engine::TextCommand* text : presenter.Frame().All<engine::TextCommand>()) {
        if (text->run.face == engine::FontFace::Japanese && text->run.text.find("日本語") != std::string::npos) ++japanese;
        if (text->run.face == engine::FontFace::Korean && text->run.text.find("한국어") != std::string::npos) ++korean;
    }
    EXPECT_EQ(japanese, 1);
    EXPECT_EQ(korean, 1);
    EXPECT_TRUE(engine::Fonts().Provides(engine::FontFace::Japanese, U'日'));
    EXPECT_TRUE(engine::Fonts().Provides(engine::FontFace::Korean, U'한'));
}

TEST_F(WidgetGalleryTest, AHalfAlphaGroupBlendsAndTheListIsClippedToItsViewport) {
    ASSERT_NE(target, nullptr);
    stepper.Step(2);
    Render();

    // White at half alpha over black; away from the "50%" label in the middle.
    const engine::Color blended = Pixel({gallery.fadedSwatch.x + 6, gallery.fadedSwatch.y + 6});
    for (const int channel : {blended.r, blended.g, blended.b}) {
        EXPECT_NEAR(channel, 128, 3);
    }
    EXPECT_EQ(Pixel({gallery.fadedBackdrop.x + 4, gallery.fadedBackdrop.y + 4}), engine::colors::Black);

    // Rows run on below the viewport in the layout, but nothing of them shows past its edge.
    const engine::Rect& viewport = gallery.scrollViewport;
    const engine::Color belowViewport = Pixel({viewport.Center().x, viewport.Bottom() + 3});
    const engine::Color besideTitle = Pixel({viewport.Center().x, viewport.Bottom() + 8});
    EXPECT_EQ(belowViewport, besideTitle) << "a row drawn outside the viewport";
}

TEST_F(WidgetGalleryTest, APushedScreenFadesInOnTopAndPopsAway) {
    ASSERT_NE(target, nullptr);
    stepper.Step(2);
    Render();
    const engine::Vec2 panelPoint{GalleryDialogScreen::PanelX + 12, GalleryDialogScreen::PanelY + 150};
    const engine::Vec2 dimmedPoint{GalleryDialogScreen::PanelX / 2, GalleryDialogScreen::PanelY};
    const engine::Color galleryAtPanel = Pixel(panelPoint);
    const engine::Color galleryAtDim = Pixel(dimmedPoint);

    IScreen* dialog = engine.Templates().Asset(GalleryDialogScreen::TemplateName)->GetComponent<IScreen>();
    gallery.menu->PushScreen(dialog, std::make_shared<ScreenConfig>());
    stepper.Step(7);  // about half of the fade-in
    ASSERT_TRUE(gallery.menu->IsProcessing());
    Render("gallery_fade.png");
    const engine::Color halfway = Pixel(panelPoint);
    const engine::Color halfDimmed = Pixel(dimmedPoint);

    SettleMenu();
    Render("gallery_screen.png");
    const engine::Color shown = Pixel(panelPoint);
    EXPECT_EQ(gallery.menu->GetCurrentScreenId(), std::optional<std::string>(GalleryDialogScreen::TemplateName));
    EXPECT_NE(shown, galleryAtPanel) << "the dialog is not on top";
    const engine::Color dimmed = Pixel(dimmedPoint);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, galleryAtDim.r + galleryAtDim.g + galleryAtDim.b)
        << "the overlay does not dim the gallery";

    // Half way through the fade the overlay dims the gallery only part of the way: every channel
    // lies between the two ends. (Over the panel the dimming and the panel mix, so there the
    // picture is only known to differ from both ends.)
    const auto between = [](int from, int mid, int to) {
        return mid >= std::min(from, to) && mid <= std::max(from, to);
    };
    EXPECT_TRUE(between(galleryAtDim.r, halfDimmed.r, dimmed.r));
    EXPECT_TRUE(between(galleryAtDim.g, halfDimmed.g, dimmed.g));
    EXPECT_TRUE(between(galleryAtDim.b, halfDimmed.b, dimmed.b));
    EXPECT_NE(halfDimmed, dimmed);
    EXPECT_NE(halfDimmed, galleryAtDim);
    EXPECT_NE(halfway, shown);
    EXPECT_NE(halfway, galleryAtPanel);

    gallery.menu->PopTopScreen();
    stepper.Step();
    SettleMenu();
    stepper.Step();
    Render();
    EXPECT_EQ(gallery.menu->ScreenCount(), 0u);
    EXPECT_EQ(Pixel(panelPoint), galleryAtPanel);
}

}  // namespace
