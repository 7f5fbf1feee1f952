#include "game/platform_services.h"

#include <algorithm>

#include "engine/system/build_commit.h"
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

LocalSettingsManager& LocalSettingsManager::Instance() { return SingleInstance<LocalSettingsManager>(); }
void LocalSettingsManager::ResetInstance() { Single<LocalSettingsManager>().reset(); }

std::string ClientBuildConfigManager::BuildHash() { return std::string(engine::BuildCommitHash()); }

DSGVOManager_v2& DSGVOManager_v2::Instance() { return SingleInstance<DSGVOManager_v2>(); }
void DSGVOManager_v2::ResetInstance() { Single<DSGVOManager_v2>().reset(); }

void DSGVOManager_v2::AcceptAllDSGVO() {
    accepted = acceptedPersonalAds = acceptedAnalytics = acceptedAge = true;
    savedConfig = true;
}

bool DSGVOManager_v2::AcceptDSGVO(bool personalAds, bool analytics, bool age) {
    if (!age) {
        static Logger log("DSGVOManager_v2");
        log.Error("Cannot accept when age is not over 16!");
        return false;
    }
    acceptedPersonalAds = personalAds;
    acceptedAnalytics = analytics;
    acceptedAge = true;
    accepted = true;
    savedConfig = true;
    return true;
}

void DSGVOScreen_v2::Init(std::shared_ptr<ScreenData> data) { config = std::dynamic_pointer_cast<Config>(data); }

void DSGVOScreen_v2::OnShow(bool firstTime) {
    if (firstTime && config) config->CallClosedCallback(true);
}

void DSGVOManageScreen_v2::Init(std::shared_ptr<ScreenData> data) { config = std::dynamic_pointer_cast<Config>(data); }

void DSGVOManageScreen_v2::OnShow(bool firstTime) {
    if (firstTime && config) config->CallClosedCallback({.Back = false, .PersonalAds = true, .Analytics = true, .OverAge16 = true});
}

RewardedAdsManager& RewardedAdsManager::Instance() { return SingleInstance<RewardedAdsManager>(); }
void RewardedAdsManager::ResetInstance() { Single<RewardedAdsManager>().reset(); }

void RewardedAdsManager::Initialize(std::function<void()> callback) {
    LibraryBase::InitializeLibsByTag("Ads", std::move(callback));
}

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
