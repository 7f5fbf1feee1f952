/*
 * Keeps the device settings and the consent state behind two replaceable slots, each with a
 * factory for an in-memory default. The free functions at the end are the way in: the getters
 * return whatever the slot holds, the setters pass ownership of a replacement to it. Callers see
 * only the interfaces, so they work the same with a default or an installed implementation.
 */
#include "game/platform_services.h"

#include "engine/system/service_slot.h"
#include "foundation/library_base.h"
#include "foundation/logger.h"

namespace {

class EverythingOn final : public IDeviceSettings {
public:
    bool SleepMode() const override { return true; }
    bool Music() const override { return true; }
    bool SFX() const override { return true; }
};

// Consent for one run, never stored: what the start-up sees before the app installs the record.
class ConsentForThisRun final : public IConsentState {
public:
    bool Accepted() const override { return accepted; }
    bool AcceptedPersonalAds() const override { return personalAds; }
    bool AcceptedAnalytics() const override { return analytics; }
    bool AcceptedAge() const override { return age; }
    // With nothing stored, an answer exists exactly when accepted is set. An answer turned down
    // for age leaves this as it was.
    bool HasSavedConfig() const override { return accepted; }

    void AcceptAllDSGVO() override { accepted = personalAds = analytics = age = true; }
    // Without age it returns before touching a flag, so an earlier acceptance stays in force. With
    // age, refusing both choices still finishes the consent: (false, false, true) leaves accepted
    // and age true, the other two false.
    bool AcceptDSGVO(bool acceptedPersonalAds, bool acceptedAnalytics, bool acceptedAge) override {
        if (!acceptedAge) {
            static Logger log("DSGVOManager_v2");
            log.Error("Cannot accept when age is not over 16!");
            return false;
        }
        personalAds = acceptedPersonalAds;
        analytics = acceptedAnalytics;
        age = accepted = true;
        return true;
    }

private:
    bool accepted = false;
    bool personalAds = false;
    bool analytics = false;
    bool age = false;
};

engine::ServiceSlot<IDeviceSettings>& DeviceSettingsSlot() {
    // A function-local static is built on the first call, so the slot is ready even for a caller
    // that runs during static initialisation.
    static engine::ServiceSlot<IDeviceSettings> slot([] { return std::make_shared<EverythingOn>(); });
    return slot;
}

engine::ServiceSlot<IConsentState>& ConsentSlot() {
    static engine::ServiceSlot<IConsentState> slot([] { return std::make_shared<ConsentForThisRun>(); });
    return slot;
}

template <class T>
std::unique_ptr<T>& Single() {
    static std::unique_ptr<T> instance;
    return instance;
}

template <class T>
T& SingleInstance() {
    std::unique_ptr<T>& instance = Single<T>();
    if (!instance) instance = std::make_unique<T>();
    return *instance;
}

}  // namespace

IDeviceSettings& DeviceSettings() { return DeviceSettingsSlot().Get(); }
void SetDeviceSettings(std::shared_ptr<IDeviceSettings> settings) { DeviceSettingsSlot().Set(std::move(settings)); }

IConsentState& ConsentState() { return ConsentSlot().Get(); }
void SetConsentState(std::shared_ptr<IConsentState> consent) { ConsentSlot().Set(std::move(consent)); }
