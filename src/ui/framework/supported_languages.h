#pragma once
// The languages the game's texts come in. The value is both the index into a text property's
// texts and the byte stored in "lang.dat", so the order is fixed.

#include <cstdint>
#include <optional>
#include <string_view>

enum class SupportedLanguages : std::int32_t {
    EN = 0,
    DE = 1,
    FR = 2,
    IT = 3,
    ES_ES = 4,
    RU = 5,
    PT_BR = 6,
    JA = 7,
    KO = 8,
};

inline constexpr int SupportedLanguagesCount = 9;

// True for the nine values above.
bool IsKnownLanguage(SupportedLanguages language);
// The enumerator's name ("ES_ES"), which also names the language's text file; empty for a value
// outside the enumeration.
std::string_view LanguageName(SupportedLanguages language);
std::optional<SupportedLanguages> LanguageFromName(std::string_view name);
