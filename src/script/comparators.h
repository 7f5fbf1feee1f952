#pragma once
// The three comparators every stored condition uses. Their values are stored as int32, so an
// evaluation takes the raw int32: a value outside the enumeration answers false. `a` is always the
// observed value and `b` the stored one.

#include <cstdint>
#include <string_view>

enum class BooleanComparator : std::int32_t { isTrue = 0, isFalse = 1 };

enum class NumericComparator : std::int32_t {
    less = 0,
    lessOrEqual = 1,
    equals = 2,
    greaterOrEqual = 3,
    greater = 4,
};

enum class VersionComparator : std::int32_t {
    less = 0,
    lessOrEqual = 1,
    equals = 2,
    greaterOrEqual = 3,
    greater = 4,
};

struct BooleanComparatorExtension {
    static bool eval(std::int32_t type, bool value);
};

struct NumericComparatorExtension {
    static bool eval(std::int32_t type, std::int32_t a, std::int32_t b);
    static bool eval(std::int32_t type, double a, double b);
};

struct VersionComparatorExtension {
    // Both texts are versions of two to four dot-separated non-negative integers; when either does
    // not parse, every relation is false. A missing third or fourth part ranks below any present
    // one, so "1.2" is below "1.2.0".
    static bool eval(std::int32_t type, std::string_view a, std::string_view b);
};
