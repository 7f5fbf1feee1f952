#pragma once
// The operating system's local notifications as the game's adapter calls them: schedule one after
// a delay, cancel every one the app scheduled, and the string extras of the launch that started
// the app (a tapped notification starts it with "ZV_NOTIFICATION_NAME" = its name).
//
// On this machine the service is a local stand-in (LocalNotificationService) over the device
// folder; without a device folder there is none (the "other platform" branch). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct NotificationRequest {
    std::int32_t seconds = 0;  // delay from now
    std::int32_t id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string name;
    std::string buttonText;
    std::string smallIcon;
    std::string largeIcon;
    std::string backgroundImage;
    std::string buttonImage;
    std::string customLayout;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void ScheduleNotification(const NotificationRequest& notification) = 0;
    virtual void CancelAllNotifications() = 0;

    // The launch's string extra of that key; nullopt when it has none (or it was removed).
    virtual std::optional<std::string> LaunchExtra(const std::string& key) const = 0;
    virtual void RemoveLaunchExtra(const std::string& key) = 0;
};

// The notification service of this device, or null where there is none.
NotificationService* CurrentNotificationService();
// The app at start, tests around a case; null: none.
void SetNotificationService(std::shared_ptr<NotificationService> service);

}  // namespace platform
