#pragma once
// What the start-up, the lifecycle and the tower hub ask of the platform adapters, the consent
// state and the local settings. This build registers no ad library; the games service, the local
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

class ClientBuildConfigManager {
public:
    // The short hash of the commit this build was made from.
    static std::string BuildHash();
};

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

// One ad network's adapter as the rewarded-ads facade drives it.
class IZorvekAdLibrary {
public:
    virtual ~IZorvekAdLibrary() = default;

    // A rewarded video is loaded and can be shown now.
    virtual bool RewardedAdAvailable() const = 0;
    // Shows it; the callback comes once, true when the player earned the reward.
    virtual void ShowRewardedAd(std::function<void(bool)> rewardCallback) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Lower values are asked first.
    virtual int GetPriority() const = 0;
};

// Rewarded videos through the ad libraries registered under "Ads" (none in this build, so no
// video is ever available in play; tests register their own).
class RewardedAdsManager {
public:
    static RewardedAdsManager& Instance();
    static void ResetInstance();

    // Null is ignored; the list stays sorted by ascending priority.
    void RegisterAdLibrary(std::shared_ptr<IZorvekAdLibrary> library);
    // Shows the video of the first library in priority order that has one ready; the callback
    // gets that library's answer. With none ready it gets false at once, before this returns.
    // `context` names the caller's placement and is not passed on.
    void ShowRewardedAd(const std::string& context, std::function<void(bool)> callback);

    void SetUserId(const std::string& id) { userId = id; }
    void SetUserConsent(bool consent) { userConsent = consent; }
    void SetDoNotSell(bool doNotSell) { this->doNotSell = doNotSell; }
    void SetAgeRestrictedUser(bool restricted) { ageRestrictedUser = restricted; }
    // Runs the "Ads" initializers and calls back once all have completed.
    void Initialize(std::function<void()> callback);
    // True when a registered library has a rewarded video ready.
    bool IsRewardedAdAvailable() const;

    const std::string& UserId() const { return userId; }
    std::optional<bool> UserConsent() const { return userConsent; }
    std::optional<bool> DoNotSell() const { return doNotSell; }
    std::optional<bool> AgeRestrictedUser() const { return ageRestrictedUser; }

private:
    std::vector<std::shared_ptr<IZorvekAdLibrary>> adLibraries;
    std::string userId;
    std::optional<bool> userConsent;
    std::optional<bool> doNotSell;
    std::optional<bool> ageRestrictedUser;
};
