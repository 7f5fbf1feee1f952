#pragma once
// UTF-8 to code points and back. Malformed bytes decode to U+FFFD one byte at a time, so broken
// text still shows where it broke instead of vanishing.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
