#pragma once
// What the start-up, the lifecycle and the tower hub ask of the platform adapters, the consent
// state and the local settings. The rewarded ads, the build config, the games service, the local
// notifications and the tracking hub have headers of their own, included here.
// Replaceable services (SetInstance) let tests put recording doubles in place; SetInstance(nullptr)
// restores the default. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/system/date_time.h"
#include "game/ads/rewarded_ads_manager.h"
#include "game/build_config/client_build_config_manager.h"
#include "game/platform_services/google_play_plugin.h"
#include "game/platform_services/notification_manager.h"
#include "game/platform_services/notification_util.h"
#include "game/tracking_hub.h"

// What the start-up reads of the device's local settings. The local settings implement it and are
// installed where the app starts; until then (and in tests that install nothing) everything is on.
class IDeviceSettings {
public:
    virtual ~IDeviceSettings() = default;

    // The screen may sleep as the system is set up; false keeps it awake.
    virtual bool SleepMode() const = 0;
    virtual bool Music() const = 0;
    virtual bool SFX() const = 0;
};

IDeviceSettings& DeviceSettings();
// Replaces them; null restores the default (everything on).
void SetDeviceSettings(std::shared_ptr<IDeviceSettings> settings);

// The player's data-protection consent as the start-up reads and gives it. The stored consent
// record implements it and is installed where the app starts; until then (and in tests that
// install nothing) consent is kept in memory for the run.
class IConsentState {
public:
    virtual ~IConsentState() = default;

    // Consent has been given; the consent flow is finished.
    virtual bool Accepted() const = 0;
    virtual bool AcceptedPersonalAds() const = 0;
    virtual bool AcceptedAnalytics() const = 0;
    virtual bool AcceptedAge() const = 0;
    // A consent answer exists: a record was found, or the player answered in this run.
    virtual bool HasSavedConfig() const = 0;

    // Sets every flag and saves.
    virtual void AcceptAllDSGVO() = 0;
    // Stores the two choices, sets age and Accepted and saves. Without age nothing changes: the
    // error "Cannot accept when age is not over 16!" is logged and false returned.
    virtual bool AcceptDSGVO(bool personalAds, bool analytics, bool age) = 0;
};

IConsentState& ConsentState();
// Replaces it; null restores the default (nothing given yet, kept in memory).
void SetConsentState(std::shared_ptr<IConsentState> consent);
