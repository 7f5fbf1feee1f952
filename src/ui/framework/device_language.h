#pragma once
// The language the device is set to, as a lower-case ISO 639-1 code ("de"), or "" when the device
// does not say. A service in the engine's style: `CurrentDeviceLanguage()` gives the process-wide
// one, `SetDeviceLanguage` replaces it (null restores the default); the app installs the display
// settings' answer, tests a FixedDeviceLanguage.

#include <memory>
#include <string>

class DeviceLanguage {
public:
    virtual ~DeviceLanguage() = default;
    virtual std::string LanguageCode() = 0;
};

// A device set to one language for good.
class FixedDeviceLanguage final : public DeviceLanguage {
public:
    explicit FixedDeviceLanguage(std::string code) : code_(std::move(code)) {}
    std::string LanguageCode() override { return code_; }

private:
    std::string code_;
};

// The desktop's language from its locale variables, first set of LC_ALL, LC_MESSAGES and LANG:
// "de_DE.UTF-8" gives "de"; "C", "POSIX" and nothing give "".
class LocaleDeviceLanguage final : public DeviceLanguage {
public:
    std::string LanguageCode() override;
};

// The process-wide device language; a LocaleDeviceLanguage until one is set.
DeviceLanguage& CurrentDeviceLanguage();
void SetDeviceLanguage(std::shared_ptr<DeviceLanguage> language);
