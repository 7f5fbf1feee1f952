// Renders the widget gallery headless and looks at the pictures where a fault would show: texts
// that are not drawn, a screen that is not on top, an alpha that is not applied, a list that is
// not clipped, a widget in the wrong look, a bar filled to the wrong mark, a text that keeps its
// old language, an effect that does not show or does not go. The pictures are kept in the build
// folder for a human look.

#include "gallery_dialog_screen.h"
#include "gallery_scene.h"
#include "gallery_widgets_scene.h"

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/render/display_settings.h"
#include "engine/render/font_library.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/theme.h"
#include "engine/system/random.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_presenter.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/detailed_progress_bar.h"
#include "ui/framework/hud_particle_manager.h"
#include "ui/framework/language_manager.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/localization_fixture.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/simple_progress_bar.h"
#include "ui/framework/slider_toggle_button.h"
#include "ui/framework/stateful_button.h"
#include "ui/framework/toggle_button.h"
#include "ui/framework/toggle_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string PicturePath(const std::string& name) { return std::string(ST_GALLERY_PICTURES) + "/" + name; }

// A headless engine at 60 frames per second drawing into a 540 x 960 picture, with the language
// services in place (English) and a seeded random source, so every run draws the same picture.
class GalleryPageTest : public ::testing::Test {
protected:
    GalleryPageTest() : stepper(engine, 1.0 / 60.0), events(engine) {
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        engine::SetRandom(std::make_shared<engine::SeededRandom>(7));
        languages.StartRun(AllLanguages()).SetLanguage(SupportedLanguages::EN);
        target = engine::OffscreenRenderer::Create(540, 960);
    }
    ~GalleryPageTest() override { engine::SetRandom(nullptr); }

    void Render(const char* pictureName = nullptr) {
        presenter.Render(*target);
        if (pictureName != nullptr) {
            EXPECT_TRUE(target->SavePng(PicturePath(pictureName))) << pictureName;
        }
    }

    engine::Color Pixel(engine::Vec2 at) const {
        return target->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)).value_or(engine::colors::Transparent);
    }

    // Pixels in the box for which `matches` holds.
    template <class Match>
    int CountPixels(const engine::Rect& box, Match matches) const {
        int count = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.Bottom()); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.Right()); ++x) {
                if (matches(target->PixelAt(x, y).value_or(engine::colors::Black), engine::Vec2{float(x), float(y)}))
                    ++count;
            }
        return count;
    }

    // Pixels in the box that are light like text on the dark theme.
    int LightPixels(const engine::Rect& box) const {
        return CountPixels(box, [](engine::Color p, engine::Vec2) { return p.r > 170 && p.g > 170 && p.b > 170; });
    }

    std::vector<engine::Color> PixelsOf(const engine::Rect& box) const {
        std::vector<engine::Color> pixels;
        CountPixels(box, [&pixels](engine::Color p, engine::Vec2) {
            pixels.push_back(p);
            return false;
        });
        return pixels;
    }

    // Declared first: the language services outlive the engine's texts that listen to them.
    LocalizationScope languages;
    engine::Engine engine;
    engine::FrameStepper stepper;
    engine::UiEventSystem events;
    engine::UiPresenter presenter{engine.GetWorld(), engine::colors::Black};
    std::unique_ptr<engine::OffscreenRenderer> target;
};

class WidgetGalleryTest : public GalleryPageTest {
protected:
    WidgetGalleryTest() { gallery = BuildWidgetGallery(engine.GetWorld()); }

    // Steps until the menu layer has no request running.
    void SettleMenu() {
        ASSERT_TRUE(stepper.StepUntil([this] { return !gallery.menu->IsProcessing(); }, 120));
    }

    WidgetGallery gallery;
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

// The picture of the game widgets page is taken a quarter second in: the bar has eased to its
// mark, the icons are on their way to the counter, the credits text is rising and the boost
// banner is up.
constexpr int FramesToPicture = 15;

class GameWidgetsTest : public GalleryPageTest {
protected:
    GameWidgetsTest() { gallery = BuildGameWidgetGallery(engine.GetWorld()); }

    // The pixel lies within the colours of the panel look's gradient, channel by channel.
    static bool InLook(engine::Color p, const engine::PanelLook& look) {
        const auto between = [](int value, int a, int b) { return value >= std::min(a, b) - 2 && value <= std::max(a, b) + 2; };
        return between(p.r, look.top.r, look.bottom.r) && between(p.g, look.top.g, look.bottom.g) &&
               between(p.b, look.top.b, look.bottom.b);
    }

    // A point on a button's body, clear of its centred label.
    static engine::Vec2 BodyPoint(const engine::Object& button) {
        const engine::Rect box = button.GetComponent<engine::RectTransform>()->WorldRect();
        return {box.x + 10, box.Center().y};
    }

    GameWidgetGallery gallery;
};

TEST_F(GameWidgetsTest, EachButtonToggleAndTabIsDrawnInTheLookOfItsState) {
    ASSERT_NE(target, nullptr);
    stepper.Step(FramesToPicture);
    Render("gallery_widgets.png");
    const engine::Theme& theme = engine::CurrentTheme();

    EXPECT_GT(LightPixels(gallery.title), 200) << "the title";
    struct Case {
        const char* what;
        const engine::Object* object;
        const engine::PanelLook* look;
    };
    const Case cases[] = {
        {"enabled button", &gallery.enabledButton->GetObject(), &theme.primaryButton.normal},
        {"held button", &gallery.heldButton->GetObject(), &theme.secondaryButton.pressed},
        {"disabled button", &gallery.disabledButton->GetObject(), &theme.premiumButton.disabled},
        {"first tab", &gallery.tabs->buttons[0]->GetObject(), &theme.secondaryButton.normal},
        {"selected tab", &gallery.tabs->buttons[1]->GetObject(), &theme.primaryButton.normal},
        {"third tab", &gallery.tabs->buttons[2]->GetObject(), &theme.secondaryButton.normal},
    };
    for (const Case& c : cases) {
        const engine::Color p = Pixel(BodyPoint(*c.object));
        EXPECT_TRUE(InLook(p, *c.look)) << c.what << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
    EXPECT_EQ(gallery.tabs->SelectedButton(), 1);

    // Only the toggle that is on shows its "ON" in the positive colour.
    const engine::Color positive = theme.colors.positive;
    const auto isPositive = [positive](engine::Color p, engine::Vec2) { return p == positive; };
    const engine::Rect onToggle = gallery.toggles[0]->button->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect offToggle = gallery.toggles[1]->button->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GT(CountPixels(onToggle, isPositive), 20);
    EXPECT_EQ(CountPixels(offToggle, isPositive), 0);

    // A slider shows its end position from the start: the knob at the right end and the track
    // lit when on, the knob at the left end on an unlit track when off.
    const bool sliderOn[] = {true, false};
    for (int i = 0; i < 2; ++i) {
        const bool on = sliderOn[i];
        const SliderToggleButton* slider = gallery.sliders[i];
        EXPECT_EQ(slider->State(), on);
        const engine::Rect box = slider->GetObject().GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Vec2 left{box.x + box.h / 2, box.Center().y}, right{box.Right() - box.h / 2, box.Center().y};
        EXPECT_EQ(Pixel(on ? right : left), theme.colors.text) << "the knob of slider " << i;
        EXPECT_EQ(Pixel(on ? left : right), on ? positive : theme.colors.hullShade) << "the track of slider " << i;
    }

    // Enabling the disabled button brings back its normal look.
    gallery.disabledButton->SetState(true);
    Render();
    EXPECT_TRUE(InLook(Pixel(BodyPoint(gallery.disabledButton->GetObject())), theme.premiumButton.normal));
}

TEST_F(GameWidgetsTest, ProgressBarsAreFilledToTheirFractionsAndNoFurther) {
    ASSERT_NE(target, nullptr);
    stepper.Step(FramesToPicture);
    Render();
    const engine::Palette& c = engine::CurrentTheme().colors;
    EXPECT_FLOAT_EQ(gallery.simpleBar->Progress(), GameWidgetGallery::SimpleBarFraction) << "the easing has ended";

    // Each part of a bar, as fractions of its width, and its colour; two pixels of slack at the
    // part's edges.
    struct Part {
        const char* what;
        engine::Rect bar;
        float from, to;
        engine::Color color;
    };
    const Part parts[] = {
        {"simple fill", gallery.simpleBarBox, 0, 0.6f, c.positive},
        {"simple track", gallery.simpleBarBox, 0.6f, 1, c.hullShade},
        {"detailed value", gallery.detailedBarBox, 0, 0.4f, c.accent},
        {"detailed increment", gallery.detailedBarBox, 0.4f, 0.9f, c.credits},
        {"detailed track", gallery.detailedBarBox, 0.9f, 1, c.hullShade},
    };
    for (const Part& part : parts) {
        const engine::Rect inside{part.bar.x + part.from * part.bar.w + 2, part.bar.y + 2,
                                  (part.to - part.from) * part.bar.w - 4, part.bar.h - 4};
        const int wrong = CountPixels(inside, [&part](engine::Color p, engine::Vec2) { return p != part.color; });
        EXPECT_EQ(wrong, 0) << part.what;
    }

    // Moving the bars moves the pictures with them.
    gallery.simpleBar->SetProgress(0.25f, false);
    gallery.detailedBar->SetProgress(GameWidgetGallery::DetailedMax);
    Render();
    EXPECT_EQ(Pixel({gallery.simpleBarBox.x + 0.2f * gallery.simpleBarBox.w, gallery.simpleBarBox.Center().y}), c.positive);
    EXPECT_EQ(Pixel({gallery.simpleBarBox.x + 0.3f * gallery.simpleBarBox.w, gallery.simpleBarBox.Center().y}), c.hullShade);
    EXPECT_EQ(Pixel({gallery.detailedBarBox.Right() - 3, gallery.detailedBarBox.Center().y}), c.accent)
        << "a full bar, its increment clamped under it";
}

TEST_F(GameWidgetsTest, LocalisedLinesRedrawInTheNewLanguageAndBack) {
    ASSERT_NE(target, nullptr);
    stepper.Step(2);
    Render();
    const std::vector<engine::Color> english[] = {PixelsOf(gallery.localizedLineBoxes[0]),
                                                  PixelsOf(gallery.localizedLineBoxes[1])};
    EXPECT_EQ(gallery.localizedLines[0]->Shown(), "1.50M per flight");
    EXPECT_EQ(gallery.localizedLines[1]->Shown(), "Flight time: 01h 00m 05s");

    ASSERT_TRUE(LanguageManager::Instance().SetLanguage(SupportedLanguages::DE));
    stepper.Step();
    Render("gallery_widgets_de.png");
    EXPECT_EQ(gallery.localizedLines[0]->Shown(), "1.50M pro Flug");
    EXPECT_EQ(gallery.localizedLines[1]->Shown(), "Flugzeit: 01h 00m 05s");
    for (int i = 0; i < 2; ++i) {
        const std::vector<engine::Color> german = PixelsOf(gallery.localizedLineBoxes[i]);
        int changed = 0;
        for (std::size_t p = 0; p < german.size(); ++p) changed += german[p] != english[i][p];
        EXPECT_GT(changed, 100) << "line " << i << " still shows its English text";
        EXPECT_GT(LightPixels(gallery.localizedLineBoxes[i]), 150) << "line " << i << " is drawn";
    }

    ASSERT_TRUE(LanguageManager::Instance().SetLanguage(SupportedLanguages::EN));
    stepper.Step();
    Render();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(PixelsOf(gallery.localizedLineBoxes[i]), english[i]) << "line " << i;
}

TEST_F(GameWidgetsTest, HudEffectsShowWhileTheyPlayAndLeaveNothingBehind) {
    ASSERT_NE(target, nullptr);
    const engine::Palette& c = engine::CurrentTheme().colors;
    const engine::Color credits = c.credits;
    const engine::Rect counter = gallery.counterBox;
    const engine::Rect text = gallery.flyingTextStart;
    // Credits-coloured pixels away from the counter: icons in flight and the flying text.
    const auto creditsOutside = [&](const engine::Rect& except) {
        return CountPixels(gallery.effectsBox, [&](engine::Color p, engine::Vec2 at) {
            return p == credits && !counter.Contains(at) && !except.Contains(at);
        });
    };
    const engine::Rect boostBox{gallery.effectsBox.Right() - 170, gallery.effectsBox.y + 20, 160,
                                gallery.effectsBox.h - 40};
    const engine::Color premium = engine::CurrentTheme().premiumButton.normal.bottom;
    const auto boostPixels = [&] {
        return CountPixels(boostBox, [&](engine::Color p, engine::Vec2) {
            return std::abs(p.r - premium.r) < 40 && std::abs(p.g - premium.g) < 40 && std::abs(p.b - premium.b) < 40;
        });
    };
    stepper.Step();
    Render();
    const int boostAtStart = boostPixels();

    stepper.Step(FramesToPicture - 1);
    Render();
    ASSERT_EQ(gallery.particles->LiveParticles().size(), 20u);
    const engine::Rect risen{text.x, text.y - 30, text.w, text.h + 30};
    EXPECT_GT(creditsOutside(risen), 100) << "icons in flight";
    EXPECT_GT(CountPixels(risen, [&](engine::Color p, engine::Vec2) { return p == credits; }), 100) << "the credits text";
    EXPECT_GT(boostPixels(), boostAtStart + 500) << "the boost banner has popped in";

    // Two and a half seconds on, every icon has reached the counter, the text has faded and the
    // banner is gone.
    stepper.Step(150);
    Render();
    EXPECT_TRUE(gallery.particles->LiveParticles().empty());
    EXPECT_EQ(creditsOutside({}), 0);
    EXPECT_LT(boostPixels(), 20);
}

}  // namespace
