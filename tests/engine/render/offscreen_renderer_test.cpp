/*
 * Renders draw lists into an off-screen target and reads pixels back to check fills, blending,
 * clipping, text, images, scaling and PNG output. A test fills a DrawList, calls Render with a
 * background colour, then samples single pixels or counts those that differ from the background.
 * Each Render starts again from that colour, so one target can serve several lists in a row. The
 * fixture's target has scale 1, which makes layout units and pixels coincide.
 */
#include "engine/render/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/image_store.h"
#include "engine/render/text_layout.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

// Differs from the colours the tests draw, so an untouched pixel can be told from a painted one.
constexpr Color Background = Color::Rgb(0x101828);

class OffscreenRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        target = OffscreenRenderer::Create(200, 120, 1, &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use target
        // without checking it.
        ASSERT_NE(target, nullptr) << error;
    }

    // The point must lie inside the target: outside it PixelAt gives an empty optional, and
    // value() throws.
    Color At(int x, int y) const { return target->PixelAt(x, y).value(); }

    // Pixels in the rectangle that differ from the background.
    int InkIn(const Rect& area) const {
        // Right and bottom edges are excluded, so {0, 60, 200, 60} covers rows 60 to 119. The
        // count means something only after a Render with Background; the comparison is exact, so
        // faint edge pixels count too.
        int ink = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Bottom()); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Right()); ++x)
                if (At(x, y) != Background) ++ink;
        return ink;
    }

    std::unique_ptr<OffscreenRenderer> target;
};

TEST_F(OffscreenRendererTest, FillsTheRectangleAndNothingAroundIt) {
    DrawList list;
    list.AddRect({40, 30, 60, 40}, Color::Rgb(0xE04020));
    target->Render(list, Background);
    EXPECT_EQ(At(70, 50), Color::Rgb(0xE04020));
    EXPECT_EQ(At(40, 30), Color::Rgb(0xE04020));
    // The rectangle covers x 40 to 99 and y 30 to 69. This is its last pixel; x = 100 and y = 70
    // are already outside.
    EXPECT_EQ(At(99, 69), Color::Rgb(0xE04020));
    EXPECT_EQ(At(39, 50), Background);
    EXPECT_EQ(At(100, 50), Background);
    EXPECT_EQ(At(70, 70), Background);
}

TEST_F(OffscreenRendererTest, LaterCommandsCoverEarlierOnes) {
    DrawList list;
    list.AddRect({0, 0, 100, 100}, Color::Rgb(0x0000FF));
    list.AddRect({25, 25, 50, 50}, Color::Rgb(0x00FF00), 8);
    target->Render(list, Background);
    EXPECT_EQ(At(50, 50), Color::Rgb(0x00FF00));
    EXPECT_EQ(At(10, 10), Color::Rgb(0x0000FF));
    // The rounded corner leaves the square's corner pixel to the colour below.
    EXPECT_EQ(At(25, 25), Color::Rgb(0x0000FF));
    // With a radius of 8 the straight part of the top edge starts at x = 25 + 8 = 33.
    EXPECT_EQ(At(33, 25), Color::Rgb(0x00FF00));
}

TEST_F(OffscreenRendererTest, TranslucentShapesBlendWithWhatIsBelow) {
    struct Case {
        const char* what;
        std::function<void(DrawList&)> draw;
    };
    // The cases reach the same half-transparent white by different routes: through the colour or
    // the list's alpha, and through plain, rounded, elliptical and polygon shapes. The sample
    // points below lie inside every one of them.
    const Case cases[] = {
        {"colour alpha", [](DrawList& l) { l.AddRect({0, 0, 200, 120}, Color{255, 255, 255, 128}); }},
        {"list alpha",
         [](DrawList& l) {
             l.PushAlpha(0.5f);
             l.AddRect({0, 0, 200, 120}, colors::White);
             l.PopAlpha();
         }},
        {"rounded", [](DrawList& l) { l.AddRect({0, 0, 200, 120}, Color{255, 255, 255, 128}, 10); }},
        {"ellipse", [](DrawList& l) { l.AddEllipse({100, 60}, {90, 50}, Color{255, 255, 255, 128}); }},
        {"polygon", [](DrawList& l) { l.AddPolygon({{20, 10}, {180, 10}, {180, 110}, {20, 110}}, Color{255, 255, 255, 128}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.AddRect({0, 0, 200, 120}, Color::Rgb(0x000000));
        c.draw(list);
        target->Render(list, Background);
        // Half white over black is mid grey everywhere inside, also where the triangles of a
        // shape meet (a seam drawn twice would be lighter).
        for (const Vec2 p : {Vec2{100, 60}, Vec2{60, 40}, Vec2{140, 80}, Vec2{100, 30}}) {
            const Color pixel = At(static_cast<int>(p.x), static_cast<int>(p.y));
            // Alpha 128/255 and 0.5 differ slightly and blending rounds, hence the tolerance of 3.
            EXPECT_NEAR(pixel.r, 128, 3) << p.x << "," << p.y;
        }
    }
}

TEST_F(OffscreenRendererTest, ClipRectangleCutsShapesAndText) {
    DrawList list;
    list.PushClip({50, 0, 50, 120});
    list.AddRect({0, 0, 200, 120}, Color::Rgb(0xFFFFFF));
    list.PopClip();
    list.PushClip({150, 0, 10, 10});
    // Both clips are still open when the list is rendered, which is fine because each command
    // carries its own clip. The red rectangle must show in neither clip area.
    list.PushClip({0, 100, 10, 10});  // disjoint with the outer clip: nothing at all
    list.AddRect({0, 0, 200, 120}, Color::Rgb(0xFF0000));
    target->Render(list, Background);
    EXPECT_EQ(At(49, 60), Background);
    EXPECT_EQ(At(50, 60), Color::Rgb(0xFFFFFF));
    EXPECT_EQ(At(99, 60), Color::Rgb(0xFFFFFF));
    EXPECT_EQ(At(100, 60), Background);
    EXPECT_EQ(InkIn({150, 0, 10, 10}), 0);
    EXPECT_EQ(At(5, 105), Background);

    // A new list starts without the commands and open clips of the previous one.
    DrawList round;
    round.PushClip({0, 0, 100, 120});
    // The circle spans x 50 to 150 and the clip ends at 100, so x = 120 is inside the circle but
    // must stay background.
    round.AddCircle({100, 60}, 50, colors::White);
    target->Render(round, Background);
    EXPECT_EQ(At(80, 60), colors::White);
    EXPECT_EQ(At(120, 60), Background);

    DrawList text;
    text.PushClip({0, 0, 200, 12});
    // The text box reaches down to row 100 while the clip ends at row 12. Some ink above that row
    // and none below shows that glyphs are cut as well.
    text.AddText({.text = "MMMM", .size = 40, .color = colors::White, .box = {10, 0, 180, 100}});
    target->Render(text, Background);
    EXPECT_GT(InkIn({0, 0, 200, 12}), 0);
    EXPECT_EQ(InkIn({0, 12, 200, 108}), 0);
}

TEST_F(OffscreenRendererTest, GradientRunsBetweenItsEdgeColours) {
    DrawList list;
    list.AddGradient({0, 0, 200, 100}, Color::Rgb(0x000000), Color::Rgb(0xFF0000), GradientDirection::Vertical);
    list.AddGradient({0, 100, 200, 20}, Color::Rgb(0x0000FF), Color::Rgb(0x00FF00), GradientDirection::Horizontal);
    target->Render(list, Background);
    // Red rises from 0 to 255 over 100 rows: about 6 at row 2, 128 at row 50 and 249 at row 97.
    // The bounds leave room for rounding.
    EXPECT_LT(At(100, 2).r, 15);
    EXPECT_NEAR(At(100, 50).r, 128, 6);
    EXPECT_GT(At(100, 97).r, 240);
    EXPECT_GT(At(2, 110).b, 240);
    EXPECT_GT(At(197, 110).g, 240);
}

TEST_F(OffscreenRendererTest, OutlinesAndRingsLeaveTheirInsideUntouched) {
    DrawList list;
    list.AddOutline({10, 10, 80, 80}, colors::White, 3, 6);
    list.AddCircle({150, 50}, 30, colors::White, 4);
    list.AddPolyline({{10, 110}, {190, 110}}, colors::White, 2);
    target->Render(list, Background);
    EXPECT_EQ(At(50, 11), colors::White);
    EXPECT_EQ(At(50, 50), Background);
    // This point is 28 away from the centre of a circle with radius 30, so it lies on the ring.
    EXPECT_EQ(At(150, 22), colors::White);
    EXPECT_EQ(At(150, 50), Background);
    EXPECT_EQ(At(100, 110), colors::White);
    EXPECT_EQ(At(100, 105), Background);
}

TEST_F(OffscreenRendererTest, TextIsDrawnInsideItsBoxInItsColour) {
    DrawList list;
    const Rect box{10, 10, 180, 40};
    list.AddText({.text = "Credits 1,250", .size = 24, .color = Color::Rgb(0xFFD040), .box = box});
    target->Render(list, Background);
    EXPECT_GT(InkIn(box), 100);
    // The box ends at row 50, so no ink may appear from row 60 down.
    EXPECT_EQ(InkIn({0, 60, 200, 60}), 0);
    // The strongest ink is the text colour itself, not white.
    int solid = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 190; ++x)
            if (At(x, y) == Color::Rgb(0xFFD040)) ++solid;
    // Glyph edges blend with the background, so exact matches come from fully covered pixels. A
    // low bound is enough and does not tie the test to exact glyph shapes.
    EXPECT_GT(solid, 20);
}

TEST_F(OffscreenRendererTest, JapaneseAndKoreanAreDrawnWithTheCjkFaces) {
    struct Case {
        const char* text;
        FontFace face;
    };
    const Case cases[] = {{"宇宙船の港", FontFace::Japanese}, {"우주 정거장", FontFace::Korean}};
    TextLayouter layouter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextRun run{.text = c.text, .size = 24, .color = colors::White, .face = c.face, .box = {10, 10, 180, 40}};
        const TextLayout layout = layouter.Layout(run);
        // Without this check an empty layout would pass the loop below without testing any face.
        ASSERT_FALSE(layout.fragments.empty());
        for (const auto& fragment : layout.fragments) EXPECT_EQ(fragment.face, c.face);
        DrawList list;
        list.AddText(run);
        target->Render(list, Background);
        // Each ideograph or syllable block is dense: a missing glyph box would leave far less ink.
        EXPECT_GT(InkIn(run.box), 300);
    }
}

TEST_F(OffscreenRendererTest, TextCacheKeepsOneTextureForRepeatedTextAndDropsUnusedOnes) {
    DrawList list;
    list.AddText({.text = "Level 12", .size = 20, .color = colors::White, .box = {0, 0, 100, 30}});
    list.AddText({.text = "Level 12", .size = 20, .color = Color::Rgb(0xFF0000), .box = {0, 40, 100, 30}});
    // Rendering twice shows that the texture is reused across frames as well as within one list.
    target->Render(list, Background);
    target->Render(list, Background);
    // A colour change needs no texture of its own, yet the second label shows its colour.
    EXPECT_EQ(target->Drawer().CachedTextCount(), 1u);
    bool red = false;
    for (int y = 40; y < 70 && !red; ++y)
        for (int x = 0; x < 100 && !red; ++x) red = At(x, y) == Color::Rgb(0xFF0000);
    EXPECT_TRUE(red);

    // A counter that changes every frame does not pile up textures.
    for (int frame = 0; frame < 600; ++frame) {
        // 600 different strings go through the cache, so without dropping unused entries the count
        // would end far above the limit below. The lower bound shows that the cache is not simply
        // emptied.
        DrawList counter;
        counter.AddText({.text = std::to_string(frame), .size = 20, .box = {0, 0, 100, 30}});
        target->Render(counter, Background);
    }
    EXPECT_LE(target->Drawer().CachedTextCount(), 260u);
    EXPECT_GT(target->Drawer().CachedTextCount(), 0u);
}

TEST_F(OffscreenRendererTest, ImagesAreStretchedAndTinted) {
    // Four bytes per pixel, row by row, with alpha last; the clear pixel is therefore the bottom
    // right one. Stretched to 40 by 40, each pixel covers a 20 by 20 quarter of the rectangle.
    const std::vector<std::uint8_t> pixels{255, 255, 255, 255, 255, 255, 255, 255,
                                           255, 255, 255, 255, 255, 255, 255, 0};  // 2x2, one clear
    const auto id = Images().AddRgba("test/white", 2, 2, pixels);
    ASSERT_TRUE(id.has_value());
    DrawList list;
    // The tint multiplies the image colour, so white pixels take on the tint exactly.
    list.AddImage(*id, {20, 20, 40, 40}, Color::Rgb(0x40C0FF));
    list.AddImage(TextureId{999999}, {100, 20, 40, 40});  // unknown: draws nothing
    target->Render(list, Background);
    EXPECT_EQ(At(30, 30), Color::Rgb(0x40C0FF));
    EXPECT_EQ(At(50, 50), Background);  // the clear pixel, stretched
    EXPECT_EQ(InkIn({100, 20, 40, 40}), 0);
    // A 2 by 2 image needs 16 bytes, so 15 are refused.
    EXPECT_FALSE(Images().AddRgba("test/short", 2, 2, std::vector<std::uint8_t>(15)).has_value());
    // The image store is reached through a global function and is not part of the fixture, so the
    // test removes its own entry.
    Images().Remove(*id);
}

TEST(OffscreenScaleTest, ScaleMultipliesThePixelsNotTheLayout) {
    auto target = OffscreenRenderer::Create(100, 50, 2);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->PixelWidth(), 200);
    EXPECT_EQ(target->PixelHeight(), 100);
    DrawList list;
    list.AddRect({50, 25, 50, 25}, colors::White);
    target->Render(list, colors::Black);
    // Layout point (50, 25) lands on pixel (100, 50). The white area starts exactly there and runs
    // to the last pixel, (199, 99).
    EXPECT_EQ(target->PixelAt(100, 50), colors::White);
    EXPECT_EQ(target->PixelAt(99, 50), colors::Black);
    EXPECT_EQ(target->PixelAt(199, 99), colors::White);
    // Pixel columns run from 0 to 199; beyond them the result is empty rather than a colour.
    EXPECT_FALSE(target->PixelAt(200, 0).has_value());
    EXPECT_EQ(OffscreenRenderer::Create(0, 10), nullptr);
}

TEST(OffscreenPngTest, WritesAPngThatReadsBackWithTheSamePixels) {
    ScratchFolder folder;
    auto target = OffscreenRenderer::Create(64, 32);
    ASSERT_NE(target, nullptr);
    DrawList list;
    list.AddRect({0, 0, 32, 32}, Color::Rgb(0x20A060));
    target->Render(list, Color::Rgb(0x000010));
    const std::string path = folder.File("frame.png");
    ASSERT_TRUE(target->SavePng(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 64);
    EXPECT_EQ(loaded->h, 32);
    // The loader may return another pixel layout. After conversion each pixel is one 32-bit value
    // with red, green and blue in the low 24 bits, and the mask below drops alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(rgba, nullptr);
    // Points at the top row, so the index is simply x: 10 is in the painted left half, 50 in the
    // background.
    const auto* row = static_cast<const Uint32*>(rgba->pixels);
    EXPECT_EQ(row[10] & 0xFFFFFF, 0x20A060u);
    EXPECT_EQ(row[50] & 0xFFFFFF, 0x000010u);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    // SavePng reports failure when the parent folder does not exist.
    EXPECT_FALSE(target->SavePng(folder.File("missing-folder/frame.png")));
}

}  // namespace
}  // namespace engine
