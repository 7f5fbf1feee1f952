#pragma once
// Stored strings are UTF-8: the engine's reader replaces anything else, so the text form accepts
// only well-formed UTF-8 and prints it as it stands.

#include <cstddef>
#include <string_view>

// The length of the well-formed UTF-8 sequence that starts at `at` (shortest form, no
// surrogates, at most U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);
