/*
 * Copies the text character by character and swaps in a value wherever a complete placeholder with
 * a usable number starts.
 */
#include "ui/framework/placeholder_text.h"

std::string FillPlaceholders(std::string_view text, std::span<const std::string> values) {
    std::string result;
    result.reserve(text.size());
    std::size_t position = 0;
    // For "Level ##1##" with "12", the match starts at position 6, the digit is at 8, and position
    // moves on to 11, the end. The length test must come before the second compare, which throws
    // when its start lies past the end.
    while (position < text.size()) {
        // A placeholder is "##", one digit from 1 to the number of values, "##".
        if (text.compare(position, 2, "##") == 0 && position + 5 <= text.size() &&
            text.compare(position + 3, 2, "##") == 0) {
            const char digit = text[position + 2];
            const int number = digit - '0';
            if (digit >= '1' && number <= static_cast<int>(values.size())) {
                result += values[static_cast<std::size_t>(number - 1)];
                position += 5;
                continue;
            }
        }
        result += text[position];
        ++position;
    }
    return result;
}
