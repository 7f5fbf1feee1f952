#pragma once
// Local notifications' stand-in: what the operating system would show is kept in
// "notifications.json" of the device folder, one object per notification in the order scheduled:
//
//   [{"id": 1, "channel": "Space Towers", "title": "…", "text": "…", "name": "D1",
//     "due": "2027-01-04T12:00:00Z"}]
//
// Cancelling empties it. Nothing ever rings; a launch from a tapped notification is given when the
// stand-in is made (the game's --launch-notification NAME). Each call is recorded with sdk
// "notifications". A file that cannot be read as that list gives a log line and an empty list.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device_folder.h"
#include "platform/notification_service.h"

namespace platform {

class LocalNotificationService final : public NotificationService {
public:
    static constexpr const char* FileName = "notifications.json";
    static constexpr const char* LaunchNameExtra = "ZV_NOTIFICATION_NAME";

    // `launchedFrom`: the name of the notification whose tap started the app, if any.
    LocalNotificationService(DeviceFolder& device, std::optional<std::string> launchedFrom);

    void ScheduleNotification(const NotificationRequest& notification) override;
    void CancelAllNotifications() override;
    std::optional<std::string> LaunchExtra(const std::string& key) const override;
    void RemoveLaunchExtra(const std::string& key) override;

    // What the operating system holds now, as written to the file.
    const nlohmann::json& Scheduled() const { return scheduled; }

private:
    DeviceFolder& device;
    nlohmann::json scheduled = nlohmann::json::array();
    std::map<std::string, std::string> launchExtras;
};

}  // namespace platform
