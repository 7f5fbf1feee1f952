/*
 * Cuts a line into tokens in a single left-to-right pass and defines the character sets that
 * decide where unquoted words and references end. The first character of a token picks its kind,
 * and quoted text goes through one reader that resolves escapes, whether it stands alone or
 * follows an @. A failure records one message with its column and drops the tokens found so far.
 * The character tests are callable from outside, so a printer can tell which ids survive without
 * quotes.
 */
#include "script_text_lexer.h"

namespace {

bool IsAlphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Lexer {
public:
    explicit Lexer(std::string_view line) : line_(line) {}

    TextResult<std::vector<ScriptToken>> Run() {
        std::vector<ScriptToken> tokens;
        while (true) {
            while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
            const std::size_t column = pos_ + 1;
            if (pos_ == line_.size()) {
                // The list always ends with an End token, even for a blank line, so the parser can
                // look ahead without an emptiness check. Its column is one past the last
                // character: 3 for the line `ab`.
                tokens.push_back({ScriptTokenKind::End, {}, column});
                return TextResult<std::vector<ScriptToken>>::Ok(std::move(tokens));
            }
            const char c = line_[pos_];
            ScriptToken token{ScriptTokenKind::End, {}, column};
            if (c == '[' || c == ']' || c == ',' || c == '=') {
                token.kind = c == '[' ? ScriptTokenKind::Open
                             : c == ']' ? ScriptTokenKind::Close
                             : c == ',' ? ScriptTokenKind::Comma
                                        : ScriptTokenKind::Equals;
                token.text = std::string(1, c);
                ++pos_;
            } else if (c == '"') {
                token.kind = ScriptTokenKind::String;
                // ReadQuoted has already put its message into error_, so Failure passes it on
                // unchanged.
                if (!ReadQuoted(token.text)) return Failure();
            } else if (c == '@') {
                token.kind = ScriptTokenKind::Reference;
                ++pos_;
                if (pos_ < line_.size() && line_[pos_] == '"') {
                    if (!ReadQuoted(token.text)) return Failure();
                } else {
                    const std::size_t start = pos_;
                    while (pos_ < line_.size() && IsScriptBareReferenceChar(line_[pos_])) ++pos_;
                    // A bare @ is refused, so an empty reference has to be written @"".
                    if (pos_ == start) return Fail(column, "\"@\" must be followed by an id or a quoted id");
                    token.text = std::string(line_.substr(start, pos_ - start));
                }
            } else if (IsScriptWordChar(c)) {
                token.kind = ScriptTokenKind::Word;
                const std::size_t start = pos_;
                while (pos_ < line_.size() && IsScriptWordChar(line_[pos_])) ++pos_;
                token.text = std::string(line_.substr(start, pos_ - start));
            } else {
                return Fail(column, "unexpected character " + Shown(c));
            }
            tokens.push_back(std::move(token));
        }
    }

private:
    static std::string Shown(char c) {
        // The cast keeps bytes from 0x80 up from being negative where char is signed, which would
        // break the range test and the digit lookup.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
        static constexpr char kDigits[] = "0123456789abcdef";
        return std::string("byte 0x") + kDigits[byte >> 4] + kDigits[byte & 15];
    }

    TextResult<std::vector<ScriptToken>> Fail(std::size_t column, const std::string& why) {
        error_ = "column " + std::to_string(column) + ": " + why;
        return Failure();
    }
    TextResult<std::vector<ScriptToken>> Failure() { return TextResult<std::vector<ScriptToken>>::Fail(error_); }

    // Reads "..." from the opening quote at the position.
    bool ReadQuoted(std::string& text) {
        const std::size_t open = pos_ + 1;
        ++pos_;
        while (pos_ < line_.size()) {
            const char c = line_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                text += c;
                continue;
            }
            // A backslash at the very end has nothing to escape and is reported as an unclosed
            // string.
            if (pos_ == line_.size()) break;
            // pos_ already stands after the backslash, so as a 1-based column it names the
            // backslash itself: with the backslash at index 4, pos_ is 5 and so is the column.
            const std::size_t escapeColumn = pos_;
            const char escape = line_[pos_++];
            switch (escape) {
                case '"': text += '"'; break;
                case '\\': text += '\\'; break;
                case 'n': text += '\n'; break;
                case 'r': text += '\r'; break;
                case 't': text += '\t'; break;
                case 'x': {
                    const int high = pos_ < line_.size() ? HexDigit(line_[pos_]) : -1;
                    const int low = pos_ + 1 < line_.size() ? HexDigit(line_[pos_ + 1]) : -1;
                    if (high < 0 || low < 0) {
                        error_ = "column " + std::to_string(escapeColumn) + ": \\x must be followed by two hex digits";
                        return false;
                    }
                    // Adds exactly one byte, so `\x41` gives 4 * 16 + 1 = 65, an `A`, and a
                    // character outside ASCII takes several escapes.
                    text += static_cast<char>(high * 16 + low);
                    pos_ += 2;
                    break;
                }
                default:
                    error_ = "column " + std::to_string(escapeColumn) + ": unknown escape \\" + std::string(1, escape);
                    return false;
            }
        }
        error_ = "column " + std::to_string(open) + ": the string is not closed";
        return false;
    }

    std::string_view line_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

// Signs and the dot belong to words so that numbers such as -12 or 1e+100 come out as one token.
bool IsScriptWordChar(char c) {
    return IsAlphanumeric(c) || c == '_' || c == '.' || c == '+' || c == '-';
}

bool IsScriptBareReferenceChar(char c) {
    return IsAlphanumeric(c) || c == '_' || c == '.' || c == ':' || c == '/' || c == '+' || c == '#' || c == '-';
}

TextResult<std::vector<ScriptToken>> LexScriptText(std::string_view line) {
    return Lexer(line).Run();
}

// The default case covers words and punctuation, whose text the lexer fills in; strings and
// references are named only by kind.
std::string DescribeToken(const ScriptToken& token) {
    switch (token.kind) {
        case ScriptTokenKind::End: return "end of line";
        case ScriptTokenKind::String: return "a string";
        case ScriptTokenKind::Reference: return "a reference";
        default: return "\"" + token.text + "\"";
    }
}
