/*
 * Draws buttons into a DrawList and inspects the recorded commands, then checks that SetTheme
 * changes what CurrentTheme returns. All returns the commands of one kind in drawing order, so
 * index 0 is the normal button and index 1 the disabled one.
 */
#include "engine/render/theme.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ThemeTest, ButtonIsAPanelWithItsLabelCentredInTheStateColour) {
    const Theme theme = DefaultTheme();
    DrawList list;
    const Rect rect{20, 800, 500, theme.buttonHeight};
    DrawButton(list, rect, theme.primaryButton, ButtonState::Normal, "Upgrade");
    DrawButton(list, rect, theme.primaryButton, ButtonState::Disabled, "Upgrade");

    const auto bodies = list.All<GradientRectCommand>();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]->rect, rect);
    EXPECT_EQ(bodies[0]->from, theme.primaryButton.normal.top);
    EXPECT_EQ(bodies[1]->from, theme.primaryButton.disabled.top);
    const auto labels = list.All<TextCommand>();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->run.box, rect);
    EXPECT_EQ(labels[0]->run.horizontalAlign, HorizontalAlign::Center);
    EXPECT_EQ(labels[0]->run.verticalAlign, VerticalAlign::Middle);
    EXPECT_EQ(labels[0]->run.color, theme.primaryButton.text);
    EXPECT_EQ(labels[1]->run.color, theme.primaryButton.disabledText);
    // The shadow lies below the body, drawn first.
    const auto* shadow = std::get_if<FillRectCommand>(&list.Commands()[0].shape);
    ASSERT_NE(shadow, nullptr);
    // Y grows downwards, so a larger y puts the shadow lower.
    EXPECT_GT(shadow->rect.y, rect.y);
}

TEST(ThemeTest, SetThemeRestylesWhatCurrentThemeReturns) {
    Theme theme = DefaultTheme();
    theme.colors.accent = Color::Rgb(0x123456);
    SetTheme(theme);
    EXPECT_EQ(CurrentTheme().colors.accent, Color::Rgb(0x123456));
    // The theme is shared by the whole process, so the default goes back in for later tests.
    SetTheme(DefaultTheme());
    EXPECT_EQ(CurrentTheme().colors.accent, DefaultTheme().colors.accent);
}

}  // namespace
}  // namespace engine
