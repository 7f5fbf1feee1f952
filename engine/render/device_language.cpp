/*
 * Turns a POSIX locale name into one of the offered languages and decides which language the
 * device reports. An override, held in a function-local static, wins over the environment. Without
 * one, the variables are read again on each call, so nothing is remembered between calls.
 */
#include "engine/render/device_language.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> language;
    return language;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // The language code ends at the territory, codeset or modifier ("de_DE.UTF-8@euro").
    const auto end = locale.find_first_of("_-.@");
    // With no separator, end is npos and substr keeps the whole name: "ja" stays "ja", while
    // "pt_BR" gives "pt".
    std::string code(locale.substr(0, end));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Entry {
        std::string_view code;
        SystemLanguage language;
    };
    static constexpr Entry table[] = {
        {"en", SystemLanguage::English},  {"de", SystemLanguage::German},   {"fr", SystemLanguage::French},
        {"it", SystemLanguage::Italian},  {"es", SystemLanguage::Spanish},  {"ru", SystemLanguage::Russian},
        {"pt", SystemLanguage::Portuguese}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
    };
    for (const auto& entry : table)
        if (code == entry.code) return entry.language;
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage() {
    if (Override()) return *Override();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides, even if its language is Unknown: LC_ALL=C hides
        // LANG=de_DE.
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void SetDeviceLanguageOverride(std::optional<SystemLanguage> language) { Override() = language; }

}  // namespace engine
