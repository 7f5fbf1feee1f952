#pragma once
// Escaping of text for URL queries and form posts: the UTF-8 bytes of the text, with ASCII
// letters, digits and "-", "_", ".", "*" kept and every other byte written as "%" and two
// upper-case hexadecimal digits. Only the blank has two spellings.

#include <string>
#include <string_view>

namespace engine {

enum class BlankEscape {
    Plus,       // "+", as form posts write it
    Percent20,  // "%20", as mail links and signed bodies need it
};

std::string UrlEscape(std::string_view text, BlankEscape blank = BlankEscape::Plus);

}  // namespace engine
