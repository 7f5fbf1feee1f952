/*
 * Keeps the scheduled notifications as one JSON array in memory and writes the whole array back to
 * the device folder after each change. The constructor loads that array and takes the launch name,
 * which lives only in memory, so a later start has it only when given it again.
 */
#include "platform/local_notification_service.h"

#include "engine/system/clock.h"
#include "engine/system/engine_log.h"
#include "platform/utc_text.h"

namespace platform {

namespace {

constexpr const char* Sdk = "notifications";

}  // namespace

LocalNotificationService::LocalNotificationService(DeviceFolder& device, std::optional<std::string> launchedFrom)
    : device(device) {
    if (launchedFrom) launchExtras[LaunchNameExtra] = std::move(*launchedFrom);
    // With no result, or one that is not an array, the list keeps its initial empty array, which
    // the later push_back builds on.
    if (std::optional<nlohmann::json> file = device.ReadJson(FileName)) {
        if (file->is_array()) {
            scheduled = std::move(*file);
        } else {
            engine::WriteLog(engine::LogChannel::Error,
                             std::string("The device file ") + FileName + " is not a list; using an empty one");
        }
    }
}

void LocalNotificationService::ScheduleNotification(const NotificationRequest& notification) {
    device.RecordCall(Sdk, "ScheduleNotification",
                      {{"id", notification.id}, {"name", notification.name}, {"seconds", notification.seconds}});
    // The delay becomes a fixed UTC time here: 3600 seconds asked for at 08:00:00Z is due at
    // 09:00:00Z.
    const engine::DateTime due = engine::UtcNow() + engine::TimeSpan::FromSeconds(notification.seconds);
    // An id already in the list is not replaced; both entries stay.
    scheduled.push_back({{"id", notification.id},
                         {"channel", notification.channel},
                         {"title", notification.title},
                         {"text", notification.text},
                         {"name", notification.name},
                         {"due", UtcText(due)}});
    device.WriteJson(FileName, scheduled);
}

void LocalNotificationService::CancelAllNotifications() {
    device.RecordCall(Sdk, "CancelAllNotifications");
    scheduled = nlohmann::json::array();
    device.WriteJson(FileName, scheduled);
}

std::optional<std::string> LocalNotificationService::LaunchExtra(const std::string& key) const {
    const auto found = launchExtras.find(key);
    if (found == launchExtras.end()) return std::nullopt;
    return found->second;
}

void LocalNotificationService::RemoveLaunchExtra(const std::string& key) {
    if (launchExtras.erase(key) > 0) device.RecordCall(Sdk, "RemoveLaunchExtra", {{"key", key}});
}

}  // namespace platform
