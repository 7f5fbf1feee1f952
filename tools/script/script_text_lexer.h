#pragma once
// Splits one line of the text form into tokens.
//
//   word       letters, digits and _ . + -   (class and field names, numbers, true, false, null)
//   string     "..." with the escapes \" \\ \n \r \t and \xHH (one byte)
//   reference  @ followed by letters, digits and _ . : / + # -, or by a string: @"any id"
//   [ ] , =
//
// Blanks (spaces and tabs) separate tokens and are otherwise ignored.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "script_text_result.h"

enum class ScriptTokenKind { Word, String, Reference, Open, Close, Comma, Equals, End };

struct ScriptToken {
    ScriptTokenKind kind;
    std::string text;     // a word as written; a string's or reference's text with escapes resolved
    std::size_t column;   // 1-based
};

TextResult<std::vector<ScriptToken>> LexScriptText(std::string_view line);

// How a token is shown in a message: the word, the quoted string, "end of line".
std::string DescribeToken(const ScriptToken& token);

// The characters a word, or a reference written without quotes, may hold.
bool IsScriptWordChar(char c);
bool IsScriptBareReferenceChar(char c);
