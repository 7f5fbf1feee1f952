#pragma once
// The current language of the game's texts: the player's stored choice, else the device's
// language, else English, and never one the LanguageConfig does not offer. The player's choice is
// kept in "lang.dat" in the data folder (one byte, the SupportedLanguages value) and read once per
// run, the first time the language is asked for.
//
//   LanguageManager::Instance().Language();              // the language to show texts in
//   LanguageManager::Instance().SetLanguage(SupportedLanguages::FR);   // the language picker
//   auto listening = LanguageManager::Instance().LanguageChanged.Subscribe(...);
//
// Main thread only.

#include "engine/render/device_language.h"
#include "engine/core/event.h"
#include "ui/framework/language_config.h"
#include "ui/framework/supported_languages.h"

#include <memory>
#include <string_view>
#include <vector>

class LanguageManager {
public:
    explicit LanguageManager(LanguageConfig config);

    // The process-wide manager, made on first use with the asset "LanguageConfig" (English alone
    // when the asset cannot be loaded; the error is logged). SetInstance replaces it (tests, the
    // app at start); null makes a fresh one on next use.
    static LanguageManager& Instance();
    static void SetInstance(std::shared_ptr<LanguageManager> manager);

    // The current language. The first call detects it: the device language through the language
    // table, then the byte of "lang.dat" when the file can be read (an empty file counts as no
    // language), then English in place of a language the config does not offer.
    SupportedLanguages Language();

    // Makes `language` current, stores it as the first byte of "lang.dat" and raises
    // LanguageChanged. Answers false when "lang.dat" could not be written: the language is still
    // current for this run, but the next start will not know it. The config's list is not
    // consulted here; the next start's detection does that.
    bool SetLanguage(SupportedLanguages language);

    // A copy of the config's list, in its order.
    std::vector<SupportedLanguages> SupportedLanguageList() const { return config_.supportedLanguageList; }

    // Raised by every SetLanguage, after the language is current.
    engine::Event<> LanguageChanged;

    // The language a device language maps to: each of the nine to its own, anything else to English.
    static SupportedLanguages FromDeviceLanguage(engine::SystemLanguage device);

private:
    bool IsOffered(SupportedLanguages language) const;

    LanguageConfig config_;
    bool languageDetected_ = false;
    SupportedLanguages currentLanguage_ = SupportedLanguages::EN;
};
