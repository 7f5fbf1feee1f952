#include "ui/framework/language_manager.h"

#include "engine/assets/asset_loader.h"
#include "engine/files/file_system.h"
#include "engine/system/service_slot.h"
#include "foundation/logger.h"
#include "ui/framework/device_language.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace {

constexpr const char* languageFile = "lang.dat";

struct DeviceLanguageEntry {
    std::string_view code;
    SupportedLanguages language;
};

constexpr std::array<DeviceLanguageEntry, 9> languageLUT = {{
    {"en", SupportedLanguages::EN},
    {"de", SupportedLanguages::DE},
    {"fr", SupportedLanguages::FR},
    {"it", SupportedLanguages::IT},
    {"es", SupportedLanguages::ES_ES},
    {"ru", SupportedLanguages::RU},
    {"pt", SupportedLanguages::PT_BR},
    {"ja", SupportedLanguages::JA},
    {"ko", SupportedLanguages::KO},
}};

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

SupportedLanguages LanguageManager::FromDeviceLanguage(std::string_view code) {
    for (const DeviceLanguageEntry& entry : languageLUT) {
        if (entry.code == code) return entry.language;
    }
    return SupportedLanguages::EN;
}

SupportedLanguages LanguageManager::Language() {
    if (languageDetected_) return currentLanguage_;

    currentLanguage_ = FromDeviceLanguage(CurrentDeviceLanguage().LanguageCode());

    if (const std::optional<engine::Bytes> stored = engine::Files().ReadAll(languageFile)) {
        // An empty file holds no language at all, which no config offers.
        currentLanguage_ = stored->empty() ? static_cast<SupportedLanguages>(-1)
                                           : static_cast<SupportedLanguages>(stored->front());
    }

    if (!IsOffered(currentLanguage_)) currentLanguage_ = SupportedLanguages::EN;
    languageDetected_ = true;
    return currentLanguage_;
}

bool LanguageManager::SetLanguage(SupportedLanguages language) {
    const std::array<std::uint8_t, 1> stored = {static_cast<std::uint8_t>(language)};
    const bool written = engine::Files().WriteOver(languageFile, stored);
    if (!written) Log().Warn("Could not store the language choice in lang.dat.");

    currentLanguage_ = language;
    languageDetected_ = true;
    LanguageChanged.Invoke();
    return written;
}

bool LanguageManager::IsOffered(SupportedLanguages language) const {
    return std::find(config_.supportedLanguageList.begin(), config_.supportedLanguageList.end(), language) !=
           config_.supportedLanguageList.end();
}
