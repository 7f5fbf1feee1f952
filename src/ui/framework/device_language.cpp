/*
 * Holds the replaceable process-wide language service and its default, which reads the locale
 * variables.
 */
#include "ui/framework/device_language.h"

#include "engine/system/service_slot.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {

engine::ServiceSlot<DeviceLanguage>& Slot() {
    static engine::ServiceSlot<DeviceLanguage> slot([] { return std::make_shared<LocaleDeviceLanguage>(); });
    return slot;
}

}  // namespace

std::string LocaleDeviceLanguage::LanguageCode() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (!value || !*value) continue;
        const std::string_view locale = value;
        // The first non-empty variable decides: LC_ALL=C gives "" even when LANG names a language.
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "";
        // language[_territory][.codeset][@modifier]
        std::string code;
        for (char c : locale) {
            // Stops at the first non-letter, so "pt_BR.UTF-8" gives "pt".
            if (!std::isalpha(static_cast<unsigned char>(c))) break;
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return code;
    }
    return "";
}

DeviceLanguage& CurrentDeviceLanguage() { return Slot().Get(); }

void SetDeviceLanguage(std::shared_ptr<DeviceLanguage> language) { Slot().Set(std::move(language)); }
