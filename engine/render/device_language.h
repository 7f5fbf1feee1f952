#pragma once
// The language the device is set to. On this desktop build it comes from the locale variables
// (LC_ALL, then LC_MESSAGES, then LANG, the first one set and not empty), and can be overridden,
// for example by a command-line flag or a test.

#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,  // a language the game does not offer, or no locale at all
    English,
    German,
    French,
    Italian,
    Spanish,
    Russian,
    Portuguese,
    Japanese,
    Korean,
};

// Reads the language part of a POSIX locale name ("de_DE.UTF-8", "pt_BR", "ja", "C"): Unknown
// for any language not in the list and for "C" and "POSIX".
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The override when one is set, else the locale variables' language.
SystemLanguage DeviceLanguage();
// Sets or (with nullopt) clears the override.
void SetDeviceLanguageOverride(std::optional<SystemLanguage> language);

}  // namespace engine
