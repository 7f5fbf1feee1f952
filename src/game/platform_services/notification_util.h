#pragma once
// The operating system's local notifications, reached through the device's notification service;
// where the platform has none, each call only logs. Main thread only.

#include <cstdint>
#include <string>

#include "game/balancing/notification_style.h"
#include "game/platform_services/notification_manager.h"

class NotificationUtil {
public:
    static constexpr const char* LaunchNameExtra = "ZV_NOTIFICATION_NAME";

    // Logs "Scheduling Notification with id: …" and hands the notification to the system.
    static void ScheduleNotification(std::int32_t seconds, std::int32_t id, const std::string& channel,
                                     const std::string& title, const std::string& text, const std::string& name,
                                     const std::string& buttonText, const NotificationStyle& style);
    static void ScheduleNotification(std::int32_t seconds, std::int32_t id, const std::string& channel,
                                     const std::string& title, const std::string& text, const std::string& name,
                                     const NotificationStyle& style);
    // Logs "Clearing all scheduled Notifications." and cancels every scheduled notification.
    static void CancelAllNotifications();
    // The operating system part of the cancel, without the log line.
    static void CancelAllWithSystem();
    // True with the name the launch carries when the app was started by a tapped notification.
    static bool TryGetLastClickedNotificationName(std::string& name);
    // Forgets that launch's name, so that it is reported once.
    static void ClearLastClickedNotificationFlag();

    static bool NotificationAllowed() { return true; }
    static void RegisterForNoticiations() {}
};
