/*
 * Feeds markup to RichText::Parse and checks the spans, link ids and plain text that come back.
 * Span and Bold build expected spans from default fields, so a test sets only the style it cares
 * about. Tags that are understood disappear from the text and change the style of the spans after
 * them, while other text in angle brackets stays readable.
 */
#include "engine/render/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

RichSpan Span(std::string text) {
    RichSpan span;
    span.text = std::move(text);
    return span;
}

RichSpan Bold(std::string text) {
    RichSpan span = Span(std::move(text));
    span.bold = true;
    return span;
}

TEST(RichTextTest, StylesNestAndEndWithTheirClosingTag) {
    const RichText text = RichText::Parse("a<b>b<color=#ff0000>c<size=40>d</size>e</color></b>f");
    // The size is asserted, not just expected, because the checks below index into the vector.
    ASSERT_EQ(text.spans.size(), 6u);
    EXPECT_EQ(text.spans[0], Span("a"));
    EXPECT_EQ(text.spans[1], Bold("b"));
    EXPECT_EQ(text.spans[2].text, "c");
    EXPECT_TRUE(text.spans[2].bold);
    EXPECT_EQ(text.spans[2].color, Color::Rgb(0xff0000));
    // Size is optional: "c" comes before the size tag and "e" after its end, so both have none,
    // while "d" has 40.
    EXPECT_FALSE(text.spans[2].size.has_value());
    EXPECT_EQ(text.spans[3].size, 40.0f);
    EXPECT_EQ(text.spans[3].color, Color::Rgb(0xff0000));
    EXPECT_EQ(text.spans[4].text, "e");
    EXPECT_FALSE(text.spans[4].size.has_value());
    EXPECT_EQ(text.spans[5], Span("f"));
    EXPECT_EQ(text.PlainText(), "abcdef");
}

TEST(RichTextTest, InnerColourWinsAndOuterReturnsAfterIt) {
    // The outer value is bare and the inner one quoted; both forms are accepted.
    const RichText text = RichText::Parse("<color=#112233>x<color=\"#445566\">y</color>z</color>");
    ASSERT_EQ(text.spans.size(), 3u);
    EXPECT_EQ(text.spans[0].color, Color::Rgb(0x112233));
    EXPECT_EQ(text.spans[1].color, Color::Rgb(0x445566));
    EXPECT_EQ(text.spans[2].color, Color::Rgb(0x112233));
}

TEST(RichTextTest, LinksAreNumberedInOrderAndCarryTheirIds) {
    const RichText text =
        RichText::Parse("Read the <link=\"https://example.org/terms?a=1&b=2\">terms</link> and <link='privacy'>"
                        "<b>privacy</b> policy</link>.");
    ASSERT_EQ(text.linkIds.size(), 2u);
    // The quoted id is kept whole, including its = and & characters.
    EXPECT_EQ(text.linkIds[0], "https://example.org/terms?a=1&b=2");
    EXPECT_EQ(text.linkIds[1], "privacy");
    ASSERT_EQ(text.spans.size(), 6u);
    EXPECT_EQ(text.spans[1].text, "terms");
    // A span's link is a zero-based index into linkIds, with -1 for text outside links.
    EXPECT_EQ(text.spans[1].link, 0);
    EXPECT_EQ(text.spans[2].link, -1);
    EXPECT_EQ(text.spans[3].text, "privacy");
    EXPECT_EQ(text.spans[3].link, 1);
    EXPECT_TRUE(text.spans[3].bold);
    // The end of the bold tag splits the second link into two spans, and both keep index 1.
    EXPECT_EQ(text.spans[4].text, " policy");
    EXPECT_EQ(text.spans[4].link, 1);
    EXPECT_EQ(text.spans[5].text, ".");
}

TEST(RichTextTest, WhatIsNotOneOfTheTagsStaysAsWritten) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    const Case cases[] = {
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<i>x</i>", "<i>x</i>"},
        {"<color=red>x</color>", "<color=red>x"},  // bad value: the tag is text; the close has nothing open
        {"<size=-3>x", "<size=-3>x"},
        {"<size=big>x", "<size=big>x"},
        {"<link>x</link>", "<link>x"},
        {"<b=1>x", "<b=1>x"},
        {"x</b></color>", "x"},
        {"<b", "<b"},
        {"a <b>b", "a b"},  // an open tag needs no close
    };
    // PlainText is enough to tell the cases apart: an accepted tag vanishes from it, a refused one
    // shows.
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.markup).PlainText(), c.shown) << c.markup;
}

TEST(RichTextTest, DecimalSizesAndEightDigitColoursAreRead) {
    const RichText text = RichText::Parse("<size=12.5><color=#ffffff80>x");
    ASSERT_EQ(text.spans.size(), 1u);
    EXPECT_EQ(text.spans[0].size, 12.5f);
    // The last two digits are the alpha value: 0x80 is 128.
    EXPECT_EQ(text.spans[0].color, (Color{255, 255, 255, 128}));
}

TEST(RichTextTest, PlainTextIsOneSpanWithMarkupKept) {
    const RichText text = RichText::Plain("<b>not bold</b>");
    ASSERT_EQ(text.spans.size(), 1u);
    EXPECT_EQ(text.spans[0], Span("<b>not bold</b>"));
    // Empty markup gives no span at all, not one with empty text.
    EXPECT_TRUE(RichText::Parse("").spans.empty());
}

}  // namespace
}  // namespace engine
