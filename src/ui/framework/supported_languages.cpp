/*
 * Maps language values to names and back through one table in which a name's position is its
 * enumerator's value.
 */
#include "ui/framework/supported_languages.h"

#include <array>

namespace {

// Must follow the enumerator order: ES_ES is 4 and reads names[4]. A list that is too short still
// compiles and leaves empty names at the end.
constexpr std::array<std::string_view, SupportedLanguagesCount> names = {
    "EN", "DE", "FR", "IT", "ES_ES", "RU", "PT_BR", "JA", "KO",
};

}  // namespace

bool IsKnownLanguage(SupportedLanguages language) {
    const auto value = static_cast<std::int32_t>(language);
    return value >= 0 && value < SupportedLanguagesCount;
}

std::string_view LanguageName(SupportedLanguages language) {
    if (!IsKnownLanguage(language)) return {};
    return names[static_cast<std::size_t>(language)];
}

std::optional<SupportedLanguages> LanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<SupportedLanguages>(i);
    }
    return std::nullopt;
}
