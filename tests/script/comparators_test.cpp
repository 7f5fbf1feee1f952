#include <gtest/gtest.h>

#include "script/comparators.h"

namespace {

constexpr std::int32_t kLess = 0, kLessOrEqual = 1, kEquals = 2, kGreaterOrEqual = 3, kGreater = 4;

TEST(BooleanComparator, IsTrueKeepsIsFalseNegatesAnyOtherValueIsFalse) {
    EXPECT_TRUE(BooleanComparatorExtension::eval(0, true));
    EXPECT_FALSE(BooleanComparatorExtension::eval(0, false));
    EXPECT_FALSE(BooleanComparatorExtension::eval(1, true));
    EXPECT_TRUE(BooleanComparatorExtension::eval(1, false));
    for (std::int32_t outside : {2, -1, 1000}) {
        EXPECT_FALSE(BooleanComparatorExtension::eval(outside, true)) << outside;
        EXPECT_FALSE(BooleanComparatorExtension::eval(outside, false)) << outside;
    }
}

TEST(NumericComparator, ComparesObservedAgainstStoredInBothVariants) {
    struct Case {
        std::int32_t type;
        std::int32_t a, b;
        bool expected;
    };
    const Case cases[] = {
        {kLess, 1, 2, true},           {kLess, 2, 2, false},          {kLessOrEqual, 2, 2, true},
        {kLessOrEqual, 3, 2, false},   {kEquals, 2, 2, true},         {kEquals, 1, 2, false},
        {kGreaterOrEqual, 2, 2, true}, {kGreaterOrEqual, 1, 2, false}, {kGreater, 3, 2, true},
        {kGreater, 2, 2, false},       {5, 2, 2, false},              {-1, 1, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumericComparatorExtension::eval(c.type, c.a, c.b), c.expected)
            << "int " << c.type << " " << c.a << " " << c.b;
        EXPECT_EQ(NumericComparatorExtension::eval(c.type, double(c.a), double(c.b)), c.expected)
            << "double " << c.type << " " << c.a << " " << c.b;
    }
    // The double variant compares exactly: a balance of 100.0 is at least 100.
    EXPECT_TRUE(NumericComparatorExtension::eval(kGreaterOrEqual, 100.0, 100.0));
    EXPECT_FALSE(NumericComparatorExtension::eval(kGreaterOrEqual, 99.999999, 100.0));
}

TEST(VersionComparator, ComparesPartByPartWithMissingPartsLowest) {
    struct Case {
        std::int32_t type;
        const char* a;
        const char* b;
        bool expected;
    };
    const Case cases[] = {
        {kGreater, "1.10", "1.9", true},  // numeric, not textual
        {kLess, "1.9", "1.10", true},
        {kLess, "1.2", "1.2.0", true},  // a missing part is below a present 0
        {kEquals, "1.2", "1.2.0", false},
        {kGreater, "1.2.0.0", "1.2.0", true},
        {kEquals, "2.0.1", "2.0.1", true},
        {kLessOrEqual, "2.0.1", "2.0.1", true},
        {kGreaterOrEqual, "2.0.1", "2.0.2", false},
        {kGreater, "10.0", "9.99.99.99", true},
        {7, "1.0", "1.0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionComparatorExtension::eval(c.type, c.a, c.b), c.expected)
            << c.type << " " << c.a << " " << c.b;
    }
}

TEST(VersionComparator, TextThatIsNotAVersionMakesEveryRelationFalse) {
    const char* invalid[] = {"1.2.x", "1", "1.2.3.4.5", "", "1..2", "1.-2", "-1.2", " 1.2", "1.2 ", "a.b", "1.99999999999"};
    for (const char* text : invalid) {
        for (std::int32_t type = kLess; type <= kGreater; ++type) {
            EXPECT_FALSE(VersionComparatorExtension::eval(type, text, "1.2")) << '"' << text << "\" " << type;
            EXPECT_FALSE(VersionComparatorExtension::eval(type, "1.2", text)) << '"' << text << "\" " << type;
        }
    }
}

}  // namespace
