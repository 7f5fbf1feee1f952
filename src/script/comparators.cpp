/*
 * Evaluates the stored comparisons for booleans, numbers and versions. Numbers and versions share
 * Relate, which switches on the raw relation value; versions are first parsed to four integers,
 * whose array comparison goes part by part from the left. An unknown relation or a version that
 * does not parse gives false, so a false result does not prove that the opposite relation holds.
 */
#include "script/comparators.h"

#include <array>
#include <charconv>
#include <optional>

namespace {

// For doubles, equals is exact, and a NaN on either side makes every relation false.
template <class T>
bool Relate(std::int32_t type, const T& a, const T& b) {
    switch (static_cast<NumericComparator>(type)) {
        case NumericComparator::less: return a < b;
        case NumericComparator::lessOrEqual: return a <= b;
        case NumericComparator::equals: return a == b;
        case NumericComparator::greaterOrEqual: return a >= b;
        case NumericComparator::greater: return a > b;
    }
    return false;
}

// Parts of a version; an absent third or fourth part is -1 so that it ranks below 0.
using VersionParts = std::array<std::int32_t, 4>;

std::optional<VersionParts> ParseVersion(std::string_view text) {
    VersionParts parts{-1, -1, -1, -1};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // The count is full when a fifth part follows, as in "1.2.3.4.5". The empty test refuses
        // "", "1..2" and "1.", where `start` equals the length and substr yields an empty part.
        if (count == parts.size() || part.empty()) return std::nullopt;
        // from_chars would take a leading minus, and a negative part could then pass for the -1 of
        // an absent one.
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
        }
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        parts[count++] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return parts;
}

}  // namespace

bool BooleanComparatorExtension::eval(std::int32_t type, bool value) {
    switch (static_cast<BooleanComparator>(type)) {
        case BooleanComparator::isTrue: return value;
        case BooleanComparator::isFalse: return !value;
    }
    return false;
}

bool NumericComparatorExtension::eval(std::int32_t type, std::int32_t a, std::int32_t b) {
    return Relate(type, a, b);
}

bool NumericComparatorExtension::eval(std::int32_t type, double a, double b) {
    return Relate(type, a, b);
}

bool VersionComparatorExtension::eval(std::int32_t type, std::string_view a, std::string_view b) {
    const auto observed = ParseVersion(a);
    const auto stored = ParseVersion(b);
    if (!observed || !stored) return false;
    // The version relations share the numeric values one for one.
    return Relate(type, *observed, *stored);
}
