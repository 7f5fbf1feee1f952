/*
 * Settles the current language once, on the first request, and answers from memory afterwards.
 * Detection lets the stored byte override the device language and then checks the result against
 * the config. A choice by the player bypasses detection: it is written to disk, made current and
 * announced to listeners. The shared manager sits in a service slot that builds it from the config
 * asset when needed.
 */
#include "ui/framework/language_manager.h"

#include "engine/assets/asset_loader.h"
#include "engine/files/file_system.h"
#include "engine/system/service_slot.h"
#include "foundation/logger.h"
#include "engine/render/device_language.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace {

constexpr const char* languageFile = "lang.dat";

struct DeviceLanguageEntry {
    engine::SystemLanguage device;
    SupportedLanguages language;
};

// The device reports no region here, so Spanish and Portuguese each lead to one fixed variant. The
// array size is written out and must grow with the table.
constexpr std::array<DeviceLanguageEntry, 9> languageLUT = {{
    {engine::SystemLanguage::English, SupportedLanguages::EN},
    {engine::SystemLanguage::German, SupportedLanguages::DE},
    {engine::SystemLanguage::French, SupportedLanguages::FR},
    {engine::SystemLanguage::Italian, SupportedLanguages::IT},
    {engine::SystemLanguage::Spanish, SupportedLanguages::ES_ES},
    {engine::SystemLanguage::Russian, SupportedLanguages::RU},
    {engine::SystemLanguage::Portuguese, SupportedLanguages::PT_BR},
    {engine::SystemLanguage::Japanese, SupportedLanguages::JA},
    {engine::SystemLanguage::Korean, SupportedLanguages::KO},
}};

// Built on first use, so it does not depend on the order in which statics of other source files
// are initialised.
Logger& Log() {
    static Logger logger("LanguageManager");
    return logger;
}

std::shared_ptr<LanguageManager> MakeDefaultManager() {
    const engine::AssetResult<LanguageConfig> loaded =
        engine::Assets().Load<LanguageConfig>(std::string(LanguageConfig::AssetId));
    if (!loaded) {
        Log().Error("Cannot load the language config, offering English only: " + loaded.error);
        return std::make_shared<LanguageManager>(LanguageConfig{{SupportedLanguages::EN}});
    }
    return std::make_shared<LanguageManager>(*loaded.asset);
}

engine::ServiceSlot<LanguageManager>& Slot() {
    static engine::ServiceSlot<LanguageManager> slot(&MakeDefaultManager);
    return slot;
}

}  // namespace

LanguageManager::LanguageManager(LanguageConfig config) : config_(std::move(config)) {}

LanguageManager& LanguageManager::Instance() { return Slot().Get(); }

void LanguageManager::SetInstance(std::shared_ptr<LanguageManager> manager) { Slot().Set(std::move(manager)); }

SupportedLanguages LanguageManager::FromDeviceLanguage(engine::SystemLanguage device) {
    for (const DeviceLanguageEntry& entry : languageLUT) {
        if (entry.device == device) return entry.language;
    }
    return SupportedLanguages::EN;
}

SupportedLanguages LanguageManager::Language() {
    if (languageDetected_) return currentLanguage_;

    currentLanguage_ = FromDeviceLanguage(engine::DeviceLanguage());

    // Read after the device language so that a stored choice wins; when the file cannot be read,
    // the device language stands.
    if (const std::optional<engine::Bytes> stored = engine::Files().ReadAll(languageFile)) {
        // An empty file holds no language at all, which no config offers.
        currentLanguage_ = stored->empty() ? static_cast<SupportedLanguages>(-1)
                                           : static_cast<SupportedLanguages>(stored->front());
    }

    // Checks both sources alike: a Korean device, or a stored byte that matches no listed value,
    // ends up as English. English itself is not checked, so it is the answer even with an empty
    // list. The replacement is not written back, so the stored byte survives and counts again once
    // the config offers it.
    if (!IsOffered(currentLanguage_)) currentLanguage_ = SupportedLanguages::EN;
    languageDetected_ = true;
    return currentLanguage_;
}

bool LanguageManager::SetLanguage(SupportedLanguages language) {
    const std::array<std::uint8_t, 1> stored = {static_cast<std::uint8_t>(language)};
    const bool written = engine::Files().WriteOver(languageFile, stored);
    if (!written) Log().Warn("Could not store the language choice in lang.dat.");

    // Set even after a failed write. Marking the language as detected keeps a later Language()
    // call from reading the file and replacing this choice.
    currentLanguage_ = language;
    languageDetected_ = true;
    // Raised last, so a listener that asks for Language() already gets the new one.
    LanguageChanged.Invoke();
    return written;
}

bool LanguageManager::IsOffered(SupportedLanguages language) const {
    return std::find(config_.supportedLanguageList.begin(), config_.supportedLanguageList.end(), language) !=
           config_.supportedLanguageList.end();
}
