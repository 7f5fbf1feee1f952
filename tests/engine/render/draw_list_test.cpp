/*
 * Checks that a DrawList records shapes in order and gives each one the clip and alpha in force
 * when it was added. Pushes and pops affect later commands and leave recorded ones as they are, so
 * the tests push, add and pop first and inspect Commands() at the end. The last test covers the
 * parsing of hex colours.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DrawListTest, KeepsCommandsInDrawingOrderWithTheirOwnFields) {
    DrawList list;
    list.AddRect({0, 0, 100, 50}, colors::Black, 6);
    list.AddText({.text = "Play", .size = 20, .box = {10, 10, 80, 30}});
    list.AddCircle({5, 5}, 3, colors::White);

    ASSERT_EQ(list.Commands().size(), 3u);
    // get_if gives null when the command holds another shape, so the pointer is asserted before
    // use.
    const auto* panel = std::get_if<FillRectCommand>(&list.Commands()[0].shape);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rect, (Rect{0, 0, 100, 50}));
    EXPECT_EQ(panel->radius, 6);
    const auto* label = std::get_if<TextCommand>(&list.Commands()[1].shape);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->run.text, "Play");
    const auto* dot = std::get_if<EllipseCommand>(&list.Commands()[2].shape);
    ASSERT_NE(dot, nullptr);
    // A circle is stored as an ellipse with equal radii.
    EXPECT_EQ(dot->radii, (Vec2{3, 3}));
    EXPECT_EQ(list.All<TextCommand>().size(), 1u);
}

TEST(DrawListTest, NestedClipsIntersectAndEndWithTheirPop) {
    DrawList list;
    list.AddRect({0, 0, 10, 10}, colors::White);
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 20, 100, 100});
    list.AddRect({0, 0, 10, 10}, colors::White);
    EXPECT_TRUE(list.PopClip());
    list.AddRect({0, 0, 10, 10}, colors::White);
    EXPECT_TRUE(list.PopClip());
    list.AddRect({0, 0, 10, 10}, colors::White);
    EXPECT_FALSE(list.PopClip());

    const auto& commands = list.Commands();
    EXPECT_FALSE(commands[0].clip.has_value());
    // Rectangles are x, y, width, height. The inner clip spans x 50 to 150 and y 20 to 120; cut at
    // 100 by the outer one, 50 by 80 remains.
    EXPECT_EQ(commands[1].clip, (Rect{50, 20, 50, 80}));
    EXPECT_EQ(commands[2].clip, (Rect{0, 0, 100, 100}));
    EXPECT_FALSE(commands[3].clip.has_value());
}

TEST(DrawListTest, DisjointClipsLeaveAnEmptyClipRatherThanNone) {
    DrawList list;
    list.PushClip({0, 0, 10, 10});
    list.PushClip({20, 20, 10, 10});
    list.AddRect({0, 0, 50, 50}, colors::White);
    // No clip means unrestricted drawing, so an empty intersection has to stay present as an empty
    // rectangle, or the shape would appear in full.
    ASSERT_TRUE(list.Commands()[0].clip.has_value());
    EXPECT_TRUE(list.Commands()[0].clip->IsEmpty());
}

TEST(DrawListTest, AlphaMultipliesThroughNestingAndLeavesColoursAsGiven) {
    DrawList list;
    list.PushAlpha(0.5f);
    list.PushAlpha(0.5f);
    list.AddRect({0, 0, 1, 1}, Color::Rgb(0x336699));
    list.PopAlpha();
    list.PushAlpha(2.0f);  // clamped to 1: cannot brighten past the parent
    list.AddRect({0, 0, 1, 1}, Color::Rgb(0x336699));
    list.PopAlpha();
    list.PopAlpha();
    list.AddRect({0, 0, 1, 1}, Color::Rgb(0x336699));
    EXPECT_FALSE(list.PopAlpha());

    const auto& commands = list.Commands();
    // 0.5 x 0.5 = 0.25 for the first shape. The second has 0.5 x 1, as its 2.0 was clamped.
    EXPECT_FLOAT_EQ(commands[0].alpha, 0.25f);
    EXPECT_FLOAT_EQ(commands[1].alpha, 0.5f);
    EXPECT_FLOAT_EQ(commands[2].alpha, 1.0f);
    EXPECT_EQ(std::get<FillRectCommand>(commands[0].shape).color, Color::Rgb(0x336699));
}

TEST(DrawListTest, ClearDropsCommandsAndOpenClipsAndAlphas) {
    DrawList list;
    list.PushClip({0, 0, 5, 5});
    list.PushAlpha(0.1f);
    list.AddRect({0, 0, 1, 1}, colors::White);
    // Clear is called with a clip and an alpha still open; neither may leak into the next shape.
    list.Clear();
    list.AddRect({0, 0, 1, 1}, colors::White);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_FALSE(list.Commands()[0].clip.has_value());
    EXPECT_FLOAT_EQ(list.Commands()[0].alpha, 1.0f);
}

TEST(ColorTest, ParsesHexWithAndWithoutAlphaAndRejectsTheRest) {
    EXPECT_EQ(Color::ParseHex("#FF8000"), (Color{255, 128, 0, 255}));
    // A fourth pair is alpha, here hex 40 = 64; without it alpha is 255.
    EXPECT_EQ(Color::ParseHex("#ff800040"), (Color{255, 128, 0, 64}));
    for (const char* bad : {"", "#", "FF8000", "#FF800", "#FF80000", "#GG8000", "#ff8000ff00"})
        EXPECT_FALSE(Color::ParseHex(bad).has_value()) << bad;
}

}  // namespace
}  // namespace engine
