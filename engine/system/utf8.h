#pragma once
// Well-formed UTF-8: the shortest form of each code point, no surrogates, nothing above U+10FFFF.
// What the game stores, sends and shows is UTF-8; these tell where text from outside is not.

#include <cstddef>
#include <string_view>

namespace engine {

// The length of the well-formed UTF-8 sequence that starts at `at` (shortest form, no
// surrogates, at most U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

}  // namespace engine
