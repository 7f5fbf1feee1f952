#include "ui/framework/placeholder_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PlaceholderTextTest, FillsNumberedPlaceholdersWithTheirValues) {
    const struct {
        const char* text;
        std::vector<std::string> values;
        const char* expected;
    } cases[] = {
        {"Level ##1##", {"12"}, "Level 12"},
        {"##1##", {"1.50M"}, "1.50M"},
        {"##2## of ##1##", {"3", "10"}, "10 of 3"},
        {"##1## + ##1##", {"a"}, "a + a"},
        {"##1##-##2##-##3##-##4##", {"a", "b", "c", "d"}, "a-b-c-d"},
        // Placeholders past the values given stay as written.
        {"##1## and ##2##", {"x"}, "x and ##2##"},
        {"no placeholder", {"x", "y"}, "no placeholder"},
        {"##5## ##0## #1## ##1#", {"x", "y", "z", "w"}, "##5## ##0## #1## ##1#"},
        {"###1###", {"x"}, "#x#"},
        {"", {"x"}, ""},
        {"##1##", {""}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillPlaceholders(c.text, c.values), c.expected) << c.text;
    }
}

// A player's name that looks like a placeholder is shown as the player wrote it.
TEST(PlaceholderTextTest, AValueIsNeverFilledInTurn) {
    const std::vector<std::string> values = {"##2##", "secret"};
    EXPECT_EQ(FillPlaceholders("Hello ##1##, ##2##", values), "Hello ##2##, secret");
}

}  // namespace
