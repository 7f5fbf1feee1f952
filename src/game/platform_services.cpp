#include "game/platform_services.h"

#include <algorithm>

#include "engine/system/service_slot.h"
#include "foundation/library_base.h"
#include "foundation/logger.h"
#include "game/economy/time_manager.h"

namespace {

Logger& NotificationLog() {
    static Logger log("NotificationManager");
    return log;
}

engine::ServiceSlot<NotificationManager>& NotificationSlot() {
    static engine::ServiceSlot<NotificationManager> slot([] { return std::make_shared<NotificationManager>(); });
    return slot;
}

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
    bool HasSavedConfig() const override { return accepted; }

    void AcceptAllDSGVO() override { accepted = personalAds = analytics = age = true; }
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

// A saved notification that fell due this recently counts as the reason the app was opened.
constexpr engine::TimeSpan RecentOpenWindow = engine::TimeSpan::FromSeconds(5 * 60);

}  // namespace

NotificationManager& NotificationManager::Instance() { return NotificationSlot().Get(); }

void NotificationManager::SetInstance(std::shared_ptr<NotificationManager> manager) {
    NotificationSlot().Set(std::move(manager));
}

void NotificationManager::ScheduleNotifications(const std::vector<Notification>& notifications) {
    const engine::DateTime now = TimeManager::UtcNow();
    savedSchedule.clear();
    for (const Notification& notification : notifications) {
        const engine::DateTime due = now + engine::TimeSpan::FromSeconds(notification.seconds);
        NotificationLog().Info("Scheduled " + notification.name + " in " + std::to_string(notification.seconds) + " s");
        pending.push_back({notification, due});
        savedSchedule.push_back({notification, due});
    }
}

void NotificationManager::CancelAll() { pending.clear(); }

bool NotificationManager::TryGetLastClickedNotificationName(std::string& name) {
    const engine::DateTime now = TimeManager::UtcNow();
    for (const Scheduled& saved : savedSchedule) {
        if (saved.due <= now && now - saved.due <= RecentOpenWindow) {
            name = saved.notification.name;
            NotificationLog().Info("Tracked open within 5min on " + name);
            return true;
        }
    }
    return false;
}

void NotificationUtil::CancelAllNotifications() {
    static Logger log("NotificationUtil");
    log.Info("Clearing all scheduled Notifications.");
    NotificationManager::Instance().CancelAll();
}

IDeviceSettings& DeviceSettings() { return DeviceSettingsSlot().Get(); }
void SetDeviceSettings(std::shared_ptr<IDeviceSettings> settings) { DeviceSettingsSlot().Set(std::move(settings)); }

IConsentState& ConsentState() { return ConsentSlot().Get(); }
void SetConsentState(std::shared_ptr<IConsentState> consent) { ConsentSlot().Set(std::move(consent)); }

TrackingHub& TrackingHub::Instance() { return SingleInstance<TrackingHub>(); }
void TrackingHub::ResetInstance() { Single<TrackingHub>().reset(); }

void TrackingHub::Initialize(std::function<void()> callback) {
    LibraryBase::InitializeLibsByTag("Tracking", std::move(callback));
}

void TrackingHub::TrackIAPPurchase(const std::string& productId, float price, const std::string& currency) {
    IAPPurchased.Invoke(productId, price, currency);
}

GooglePlayPlugin& GooglePlayPlugin::Instance() {
    static GooglePlayPlugin plugin;
    return plugin;
}

void GooglePlayPlugin::SignOut(std::function<void()> callback) {
    automaticSignIn = false;
    if (callback) callback();
}

void GooglePlayPlugin::SubmitLeaderboard(const std::string& leaderboardId, std::int64_t score) {
    lastSubmittedScore = LeaderboardScore{leaderboardId, score};
}

void GooglePlayPlugin::UnlockAchievement(const std::string&) {}
