#pragma once
// What the start-up, the lifecycle and the tower hub ask of the platform adapters, the consent
// state and the local settings. This build registers no ad or tracking library, keeps consent and
// notifications in memory, never signs in to the games service and has every local setting on.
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
#include "game/balancing/notification_style.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/screen_config.h"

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

// The player's device settings.
class LocalSettingsManager {
public:
    static LocalSettingsManager& Instance();
    static void ResetInstance();

    bool SleepMode() const { return sleepMode; }
    bool Music() const { return music; }
    bool SFX() const { return sfx; }

    bool sleepMode = true;  // the screen may sleep as the system is set up
    bool music = true;
    bool sfx = true;
};

class ClientBuildConfigManager {
public:
    // The short hash of the commit this build was made from.
    static std::string BuildHash();
};

// The data-protection consent, kept in memory only: this build sends nothing anywhere.
class DSGVOManager_v2 {
public:
    static DSGVOManager_v2& Instance();
    static void ResetInstance();

    bool Accepted() const { return accepted; }
    bool AcceptedPersonalAds() const { return acceptedPersonalAds; }
    bool AcceptedAnalytics() const { return acceptedAnalytics; }
    bool AcceptedAge() const { return acceptedAge; }
    // A consent record is stored.
    bool HasSavedConfig() const { return savedConfig; }

    // Sets every flag and saves.
    void AcceptAllDSGVO();
    // Stores the two choices, sets age and Accepted and saves. Without age nothing changes: the
    // error "Cannot accept when age is not over 16!" is logged and false returned.
    bool AcceptDSGVO(bool personalAds, bool analytics, bool age);

private:
    bool accepted = false;
    bool acceptedPersonalAds = false;
    bool acceptedAnalytics = false;
    bool acceptedAge = false;
    bool savedConfig = false;
};

// The first consent screen: true accepts all, false opens the choices. This build's screen
// answers true as soon as it is shown.
class DSGVOScreen_v2 : public IScreen {
public:
    class Config : public TypedScreenConfig<bool> {};

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override {}
    void FadeIn(engine::Action callback) override { callback(); }
    void FadeOut(engine::Action callback) override { callback(); }

private:
    std::shared_ptr<Config> config;
};

// The consent choices. Confirming needs the age box checked. This build's screen confirms every
// box as soon as it is shown.
class DSGVOManageScreen_v2 : public IScreen {
public:
    struct Result {
        bool Back = false;
        bool PersonalAds = false;
        bool Analytics = false;
        bool OverAge16 = false;
    };
    class Config : public TypedScreenConfig<Result> {};

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override {}
    void FadeIn(engine::Action callback) override { callback(); }
    void FadeOut(engine::Action callback) override { callback(); }

private:
    std::shared_ptr<Config> config;
};

// Rewarded videos through the ad libraries registered under "Ads" (none in this build).
class RewardedAdsManager {
public:
    static RewardedAdsManager& Instance();
    static void ResetInstance();

    void SetUserId(const std::string& id) { userId = id; }
    void SetUserConsent(bool consent) { userConsent = consent; }
    void SetDoNotSell(bool doNotSell) { this->doNotSell = doNotSell; }
    void SetAgeRestrictedUser(bool restricted) { ageRestrictedUser = restricted; }
    // Runs the "Ads" initializers and calls back once all have completed.
    void Initialize(std::function<void()> callback);
    // True when a registered library has a rewarded video ready; no library is registered.
    bool IsRewardedAdAvailable() const { return false; }

    const std::string& UserId() const { return userId; }
    std::optional<bool> UserConsent() const { return userConsent; }
    std::optional<bool> DoNotSell() const { return doNotSell; }
    std::optional<bool> AgeRestrictedUser() const { return ageRestrictedUser; }

private:
    std::string userId;
    std::optional<bool> userConsent;
    std::optional<bool> doNotSell;
    std::optional<bool> ageRestrictedUser;
};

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
