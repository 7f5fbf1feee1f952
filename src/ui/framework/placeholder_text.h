#pragma once
// Runtime values in localized texts: a text holds "##1##" to "##4##" where the values belong, and
// each placeholder is replaced by the value of its number.

#include <span>
#include <string>
#include <string_view>

// `text` with every "##n##" replaced by values[n - 1], for n up to values.size(); placeholders
// beyond the values given stay as written. The text is read once from left to right, so a value
// that itself holds "##2##" (a player's name, say) is shown as it is and never filled in turn.
std::string FillPlaceholders(std::string_view text, std::span<const std::string> values);
