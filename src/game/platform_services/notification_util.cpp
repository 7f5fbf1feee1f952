/*
 * Hands local notifications to the platform's notification service and reads back the name the app
 * was launched with. Each operation fetches the current service anew and does nothing further when
 * it is null. Reading the launch name and forgetting it are separate calls, so a caller that wants
 * a tap reported once must make both.
 */
#include "game/platform_services/notification_util.h"

#include "foundation/logger.h"
#include "platform/notification_service.h"

namespace {

Logger& Log() {
    // Built on first use, so logging does not depend on the order in which static objects are
    // initialised.
    static Logger log("Notifications");
    return log;
}

}  // namespace

void NotificationUtil::ScheduleNotification(std::int32_t seconds, std::int32_t id, const std::string& channel,
                                            const std::string& title, const std::string& text, const std::string& name,
                                            const std::string& buttonText, const NotificationStyle& style) {
    // Logged ahead of the service check, so the request is visible even where nothing can be
    // scheduled.
    Log().Info("Scheduling Notification with id: " + std::to_string(id) + " in " + std::to_string(seconds) + " seconds.");
    platform::NotificationService* system = platform::CurrentNotificationService();
    if (!system) return;
    system->ScheduleNotification({.seconds = seconds,
                                  .id = id,
                                  .channel = channel,
                                  .title = title,
                                  .text = text,
                                  .name = name,
                                  .buttonText = buttonText,
                                  .smallIcon = style.SmallIcon(),
                                  .largeIcon = style.LargeIcon(),
                                  .backgroundImage = style.BackgroundImage(),
                                  .buttonImage = style.ButtonImage(),
                                  .customLayout = style.AndroidCustomLayout()});
}

void NotificationUtil::ScheduleNotification(std::int32_t seconds, std::int32_t id, const std::string& channel,
                                            const std::string& title, const std::string& text, const std::string& name,
                                            const NotificationStyle& style) {
    ScheduleNotification(seconds, id, channel, title, text, name, std::string(), style);
}

void NotificationUtil::CancelAllNotifications() {
    Log().Info("Clearing all scheduled Notifications.");
    // Goes through the replaceable manager, so an instance installed by a test sees the cancel
    // too. CancelAllWithSystem bypasses the manager and talks to the service directly.
    NotificationManager::Instance().CancelAll();
}

void NotificationUtil::CancelAllWithSystem() {
    if (platform::NotificationService* system = platform::CurrentNotificationService()) system->CancelAllNotifications();
}

bool NotificationUtil::TryGetLastClickedNotificationName(std::string& name) {
    // Cleared first, so a false result never leaves the caller's old text in place.
    name.clear();
    const platform::NotificationService* system = platform::CurrentNotificationService();
    if (!system) return false;
    const std::optional<std::string> launchedFrom = system->LaunchExtra(LaunchNameExtra);
    if (!launchedFrom) return false;
    name = *launchedFrom;
    // An extra that is present but empty counts as no tap.
    return !name.empty();
}

void NotificationUtil::ClearLastClickedNotificationFlag() {
    if (platform::NotificationService* system = platform::CurrentNotificationService()) system->RemoveLaunchExtra(LaunchNameExtra);
}
