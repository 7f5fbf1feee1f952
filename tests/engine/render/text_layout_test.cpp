/*
 * Lays out text with real fonts and checks the lines, fragments, bounds and link areas that
 * TextLayouter returns. Exact glyph widths depend on the fonts, so results are compared with each
 * other, with the box, or within a tolerance. Most tests go through the fixture's Layout and turn
 * the fragments back into lines with Lines. The final test uses a FontLibrary of its own, so its
 * bad paths are set on that library alone.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include "engine/render/utf8.h"

namespace engine {
namespace {

// These tests use the system fonts the renderer ships with (DejaVu Sans, Noto Sans CJK).
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayout Layout(const TextRun& run, float scale = 1) { return layouter.Layout(run, scale); }

    // The text of each line, fragments of one line joined.
    static std::vector<std::string> Lines(const TextLayout& layout) {
        // Sized from lineCount and not from the fragments, so a line without any text still shows
        // up as an empty string.
        std::vector<std::string> lines(layout.lineCount);
        // Joining relies on the fragments of a line coming in reading order; at() throws if a
        // fragment names a line beyond lineCount.
        for (const auto& fragment : layout.fragments) lines.at(fragment.line) += fragment.text;
        return lines;
    }

    TextLayouter layouter;
};

TEST_F(TextLayoutTest, MeasureFollowsTheTextAndItsSize) {
    const Vec2 narrow = layouter.Measure({.text = "iiii", .size = 20});
    const Vec2 wide = layouter.Measure({.text = "WWWW", .size = 20});
    const Vec2 large = layouter.Measure({.text = "WWWW", .size = 40});
    EXPECT_GT(narrow.x, 0);
    EXPECT_GT(wide.x, narrow.x);
    // Twice the size gives about twice the width; the tolerance allows for glyph widths that do
    // not scale exactly.
    EXPECT_NEAR(large.x, 2 * wide.x, wide.x * 0.15f);
    EXPECT_GT(large.y, 1.7f * wide.y);
    // Empty text has no height either, rather than the height of one blank line.
    EXPECT_EQ(layouter.Measure({.text = "", .size = 20}), (Vec2{0, 0}));
}

TEST_F(TextLayoutTest, WrapsBetweenWordsInsideTheBox) {
    // The box spans x from 10 to 210, and the check below allows half a pixel more. Its height of
    // 0 does not limit the number of lines.
    const TextRun run{.text = "Upgrade this floor to earn more credits per second", .size = 20, .box = {10, 10, 200, 0}};
    const TextLayout layout = Layout(run);
    const auto lines = Lines(layout);
    ASSERT_GT(lines.size(), 1u);
    for (const auto& fragment : layout.fragments) EXPECT_LE(fragment.rect.Right(), 210.5f) << fragment.text;
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        // The blank at a line break belongs to neither line, so putting one blank back between
        // lines must restore the text.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, run.text);
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxIsCutBetweenCharacters) {
    const TextLayout layout = Layout({.text = "Raumstationsverwaltungsoberfläche", .size = 20, .box = {0, 0, 120, 0}});
    const auto lines = Lines(layout);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    // There is no blank to break at, so nothing is dropped at a cut and the pieces join without a
    // separator.
    for (const auto& line : lines) joined += line;
    EXPECT_EQ(joined, "Raumstationsverwaltungsoberfläche");  // no character lost or broken
    for (const auto& fragment : layout.fragments) EXPECT_LE(fragment.rect.w, 120.5f);
}

TEST_F(TextLayoutTest, OnlyLineBreaksSplitWhenWrappingIsOff) {
    const std::string text = "one two three four five six seven eight";
    EXPECT_EQ(Layout({.text = text, .size = 20, .box = {0, 0, 50, 0}, .wrap = false}).lineCount, 1);
    // Wrapping is left on here, but a box of zero width sets no limit.
    EXPECT_EQ(Layout({.text = text, .size = 20, .box = {0, 0, 0, 0}}).lineCount, 1);
    const TextLayout breaks = Layout({.text = "a\n\nb\n", .size = 20});
    // Three line breaks make four lines: the double break leaves an empty one, and the last break
    // opens another after "b".
    EXPECT_EQ(breaks.lineCount, 4);
    EXPECT_EQ(Lines(breaks), (std::vector<std::string>{"a", "", "b", ""}));
}

TEST_F(TextLayoutTest, AlignsLinesInsideTheBox) {
    const Rect box{100, 200, 300, 100};
    const TextRun base{.text = "Hi", .size = 20, .box = box};
    // The base run sets no alignment, so this also pins the defaults to left and top.
    const Rect topLeft = Layout(base).bounds;
    TextRun centred = base;
    centred.horizontalAlign = HorizontalAlign::Center;
    centred.verticalAlign = VerticalAlign::Middle;
    TextRun bottomRight = base;
    bottomRight.horizontalAlign = HorizontalAlign::Right;
    bottomRight.verticalAlign = VerticalAlign::Bottom;

    EXPECT_EQ(topLeft.x, box.x);
    EXPECT_EQ(topLeft.y, box.y);
    const Rect middle = Layout(centred).bounds;
    // Centre and far edges depend on the measured text size, so they get half a pixel of
    // tolerance; the top left corner is exact.
    EXPECT_NEAR(middle.Center().x, box.Center().x, 0.5f);
    EXPECT_NEAR(middle.Center().y, box.Center().y, 0.5f);
    const Rect corner = Layout(bottomRight).bounds;
    EXPECT_NEAR(corner.Right(), box.Right(), 0.5f);
    EXPECT_NEAR(corner.Bottom(), box.Bottom(), 0.5f);
}

TEST_F(TextLayoutTest, LinkHitTestFindsTheLinkUnderThePoint) {
    const TextRun run{.text = "Read our <link=\"terms\">terms</link> or <link=\"privacy\">privacy rules</link>",
                      .size = 20,
                      .box = {0, 0, 400, 0},
                      .rich = true};
    const TextLayout layout = Layout(run);
    ASSERT_EQ(layout.linkIds, (std::vector<std::string>{"terms", "privacy"}));
    // Each link fits on one line here and so has one area; a link that wraps has more.
    ASSERT_EQ(layout.linkAreas.size(), 2u);
    EXPECT_EQ(layout.LinkAt(layout.linkAreas[0].rect.Center()), 0);
    EXPECT_EQ(layout.LinkAt(layout.linkAreas[1].rect.Center()), 1);
    const Rect& read = layout.fragments.front().rect;
    // Two units into the first fragment, which is the plain text before the first link.
    EXPECT_EQ(layout.LinkAt({read.x + 2, read.Center().y}), -1);
    // Points just outside the text miss as well: first to the right of it, then straight below a
    // link.
    EXPECT_EQ(layout.LinkAt({layout.bounds.Right() + 5, layout.bounds.Center().y}), -1);
    EXPECT_EQ(layout.LinkAt({layout.linkAreas[0].rect.Center().x, layout.bounds.Bottom() + 5}), -1);
}

TEST_F(TextLayoutTest, LinkBrokenOverTwoLinesIsHitOnBoth) {
    const TextRun run{.text = "Tap <link=\"shop\">open the premium shop now</link>",
                      .size = 20,
                      .box = {0, 0, 140, 0},
                      .rich = true};
    const TextLayout layout = Layout(run);
    ASSERT_GE(layout.lineCount, 2);
    ASSERT_GE(layout.linkAreas.size(), 2u);
    // LinkAt returns the index of the link, not of the area, so both parts of the one link give 0.
    for (const auto& area : layout.linkAreas) EXPECT_EQ(layout.LinkAt(area.rect.Center()), 0);
    EXPECT_LT(layout.linkAreas[0].rect.y, layout.linkAreas.back().rect.y);
}

TEST_F(TextLayoutTest, CharactersMissingFromTheFaceFallBackToOneThatHasThem) {
    const TextLayout mixed = Layout({.text = "Rank: 船長 선장", .size = 20, .face = FontFace::Sans});
    std::vector<FontFace> faces;
    for (const auto& fragment : mixed.fragments) faces.push_back(fragment.face);
    // A new fragment starts where the face changes. The blank between the two CJK words must
    // therefore not switch back to Sans, or there would be more than two.
    ASSERT_EQ(mixed.fragments.size(), 2u) << "Latin in Sans, then the ideographs and Hangul in one CJK face";
    EXPECT_EQ(faces[0], FontFace::Sans);
    // Which CJK face is picked is left open; it only has to differ from Sans.
    EXPECT_NE(faces[1], FontFace::Sans);

    const TextLayout korean = Layout({.text = "선장 Rank", .size = 20, .face = FontFace::Korean});
    // The Korean face also has the Latin letters, so the requested face is kept for the whole
    // text.
    for (const auto& fragment : korean.fragments) EXPECT_EQ(fragment.face, FontFace::Korean) << fragment.text;
    const TextLayout japanese = Layout({.text = "船長です", .size = 20, .face = FontFace::Japanese});
    for (const auto& fragment : japanese.fragments) EXPECT_EQ(fragment.face, FontFace::Japanese);
}

TEST_F(TextLayoutTest, JapaneseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
    const std::string text = "宇宙のタワーを建てて、船を呼びましょう。毎日ボーナスがもらえます。";
    const TextLayout layout = Layout({.text = text, .size = 20, .face = FontFace::Japanese, .box = {0, 0, 100, 0}});
    const auto lines = Lines(layout);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const auto& line : lines) {
        // The line is decoded first because these marks take three bytes each in UTF-8, so a
        // single char could not be compared with them.
        const char32_t first = DecodeUtf8(line).front();
        EXPECT_NE(first, U'、') << line;
        EXPECT_NE(first, U'。') << line;
        joined += line;
    }
    // The text has no blanks, so the lines joined directly must give it back unchanged.
    EXPECT_EQ(joined, text);
}

TEST_F(TextLayoutTest, ScaledLayoutIsTheSameTextAtMorePixels) {
    const TextRun run{.text = "Claim floor", .size = 20, .box = {10, 20, 300, 40}};
    const Rect one = Layout(run, 1).bounds;
    const Rect two = Layout(run, 2).bounds;
    // The scale applies to the box as well as the font: the corner (10, 20) lands on (20, 40).
    EXPECT_EQ(two.x, 20);
    EXPECT_EQ(two.y, 40);
    EXPECT_NEAR(two.w, 2 * one.w, one.w * 0.1f);
    EXPECT_NEAR(two.h, 2 * one.h, one.h * 0.1f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TextLayoutFontsTest, MissingFontFilesLeaveTextOutAndSaySoInsteadOfFailing) {
    FontLibrary fonts;
    const FontFaceFiles nowhere{{"/nonexistent/font.ttf", 0}, {"/nonexistent/font-bold.ttf", 0}};
    fonts.SetFiles(FontFace::Japanese, nowhere);
    // The layouter is given the library once and must notice the files set on it further down,
    // even after it has laid out text.
    TextLayouter layouter(fonts);
    // A face that cannot be opened is replaced by one that can.
    const TextLayout replaced = layouter.Layout({.text = "Hello", .size = 20, .face = FontFace::Japanese});
    EXPECT_FALSE(replaced.missingFonts);
    ASSERT_EQ(replaced.fragments.size(), 1u);
    EXPECT_EQ(replaced.fragments[0].face, FontFace::Sans);

    // Japanese already points nowhere, so after this no face is left to fall back to.
    for (const FontFace face : {FontFace::Sans, FontFace::Korean}) fonts.SetFiles(face, nowhere);
    const TextLayout none = layouter.Layout({.text = "Hello", .size = 20});
    EXPECT_TRUE(none.missingFonts);
    EXPECT_TRUE(none.fragments.empty());
    EXPECT_TRUE(none.bounds.IsEmpty());
}

}  // namespace
}  // namespace engine
