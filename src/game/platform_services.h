#pragma once
// What the start-up, the lifecycle and the tower hub ask of the platform adapters, the consent
// state and the local settings. This build registers no tracking library, keeps
// notifications in memory and never signs in to the games service.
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
#include "game/balancing/notification_style.h"

// The operating system's local notifications, as the notification service sees them.
class NotificationManager {
public:
    struct Notification {
        std::int32_t id = 0;
        std::int32_t seconds = 0;  // delay from now
        std::string title;
        std::string text;
        std::string buttonText;
        std::string name;
        const NotificationStyle* style = nullptr;  // passed through unchanged
    };

    // A notification handed to the operating system, and when it falls due.
    struct Scheduled {
        Notification notification;
        engine::DateTime due;
    };

    virtual ~NotificationManager() = default;
    static NotificationManager& Instance();
    static void SetInstance(std::shared_ptr<NotificationManager> manager);

    // Schedules each at now plus its delay and keeps the schedule (name and due time of each).
    // Here the operating system is a list in memory, and each is logged.
    virtual void ScheduleNotifications(const std::vector<Notification>& notifications);
    // Cancels everything scheduled with the operating system; the saved schedule stays, so an
    // open shortly after a notification fell due can still be told apart.
    virtual void CancelAll();
    // True with the name of the notification the player tapped to open the app; otherwise true
    // with the name of a saved one that fell due within the last 5 minutes; otherwise false.
    // Nothing is ever tapped on this machine.
    virtual bool TryGetLastClickedNotificationName(std::string& name);

    // What the operating system holds now.
    const std::vector<Scheduled>& Pending() const { return pending; }

protected:
    std::vector<Scheduled> pending;
    std::vector<Scheduled> savedSchedule;
};

class NotificationUtil {
public:
    // Logs "Clearing all scheduled Notifications." and cancels every scheduled notification.
    static void CancelAllNotifications();
};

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

// Attribution tracking through the libraries registered under "Tracking" (none in this build).
class TrackingHub {
public:
    static TrackingHub& Instance();
    static void ResetInstance();

    // Stores the consent and marks it as given.
    void SetUserConsent(bool consent) { userConsent = consent; }
    std::optional<bool> UserConsent() const { return userConsent; }
    // Runs the "Tracking" initializers; the callback comes once all have completed.
    void Initialize(std::function<void()> callback);
    // Raises IAPPurchased with the three values.
    void TrackIAPPurchase(const std::string& productId, float price, const std::string& currency);

    engine::Event<std::string, float, std::string> IAPPurchased;

private:
    std::optional<bool> userConsent;
};

// The platform games service. The player is never signed in on this machine, so submissions and
// unlocks reach no service; the last score submitted is kept in memory.
class GooglePlayPlugin {
public:
    struct LeaderboardScore {
        std::string leaderboardId;
        std::int64_t score = 0;
    };

    static GooglePlayPlugin& Instance();

    bool IsSignedIn() const { return false; }
    std::string IdToken() const { return {}; }
    // Switches automatic sign-in off and signs out; the callback comes at once.
    void SignOut(std::function<void()> callback);
    bool AutomaticSignIn() const { return automaticSignIn; }
    void SubmitLeaderboard(const std::string& leaderboardId, std::int64_t score);
    void UnlockAchievement(const std::string& achievementId);
    const std::optional<LeaderboardScore>& LastSubmittedScore() const { return lastSubmittedScore; }

private:
    bool automaticSignIn = true;
    std::optional<LeaderboardScore> lastSubmittedScore;
};
