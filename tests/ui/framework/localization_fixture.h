#pragma once
// Puts the language services of a test in place and takes them away again: the data folder on a
// scratch folder, a device language, and a manager offering the given languages.

#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "support/scratch_folder.h"
#include "engine/render/device_language.h"
#include "ui/framework/language_manager.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

class LocalizationScope {
public:
    LocalizationScope() { engine::SetFiles(std::make_shared<engine::DiskFileSystem>(dataFolder.Path())); }
    ~LocalizationScope() {
        engine::SetFiles(nullptr);
        engine::SetDeviceLanguageOverride(std::nullopt);
        LanguageManager::SetInstance(nullptr);
    }
    LocalizationScope(const LocalizationScope&) = delete;
    LocalizationScope& operator=(const LocalizationScope&) = delete;

    // The device's locale, as its language code ("de"; "" for a device that says nothing).
    void SetDevice(const std::string& code) {
        engine::SetDeviceLanguageOverride(engine::SystemLanguageFromLocale(code));
    }

    void WriteLangDat(const std::string& bytes) const {
        std::ofstream(dataFolder.File("lang.dat"), std::ios::binary) << bytes;
    }

    // A fresh manager as at the start of a run, installed as the process-wide one.
    LanguageManager& StartRun(std::vector<SupportedLanguages> offered) {
        auto manager = std::make_shared<LanguageManager>(LanguageConfig{std::move(offered)});
        LanguageManager::SetInstance(manager);
        return *manager;
    }

    ScratchFolder dataFolder;
};

inline std::vector<SupportedLanguages> AllLanguages() {
    std::vector<SupportedLanguages> all;
    for (int value = 0; value < SupportedLanguagesCount; ++value) all.push_back(static_cast<SupportedLanguages>(value));
    return all;
}
