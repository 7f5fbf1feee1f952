/*
 * Escapes text byte by byte in a single pass, so a multi-byte UTF-8 character becomes several
 * escapes in a row.
 */
#include "engine/system/url_escape.h"

namespace engine {

namespace {

bool IsKeptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '*';
}

}  // namespace

std::string UrlEscape(std::string_view text, BlankEscape blank) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would index outside the hex
        // table.
        const auto c = static_cast<unsigned char>(ch);
        if (IsKeptAsIs(c)) {
            escaped += ch;
        } else if (c == ' ' && blank == BlankEscape::Plus) {
            escaped += '+';
        } else {
            escaped += '%';
            // High four bits first: byte 0xC3 gives hex[12] and hex[3], "%C3".
            escaped += hex[c >> 4];
            escaped += hex[c & 0xF];
        }
    }
    return escaped;
}

}  // namespace engine
