#pragma once
// The game's local notifications: scheduled when the app goes to the background, and the saved
// schedule that tells, at the next start or resume, whether the app was opened from one.
//
// Saved schedule: the twin hashed record "NotificationScheduleData", little-endian, no version:
// int32 count, then per entry the name (string) and the due time (date-time, int64 UTC ticks), in
// the order scheduled. No intact copy reads as an empty schedule.
//
// Replaceable (SetInstance) so that tests can record what the game asks for; SetInstance(nullptr)
// restores the default. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/date_time.h"
#include "game/balancing/notification_style.h"

class NotificationManager {
public:
    static constexpr const char* ScheduleFileName = "NotificationScheduleData";

    struct Notification {
        std::int32_t id = 0;
        std::int32_t seconds = 0;  // delay from now
        std::string title;
        std::string text;
        std::string buttonText;
        std::string name;
        const NotificationStyle* style = nullptr;  // passed through unchanged
    };

    // A saved schedule's entry: a notification's name and when it falls due.
    using ScheduleEntry = std::pair<std::string, engine::DateTime>;

    virtual ~NotificationManager() = default;
    static NotificationManager& Instance();
    static void SetInstance(std::shared_ptr<NotificationManager> manager);

    // Hands each to the operating system, on a channel named after the product, and saves the
    // names and due times as the whole schedule. The names in one call are distinct.
    virtual void ScheduleNotifications(const std::vector<Notification>& notifications);
    // Cancels every notification scheduled with the operating system; the saved schedule stays.
    virtual void CancelAll();
    // True with the name of the notification the player tapped to open the app (then forgotten);
    // otherwise true with the first saved one, in schedule order, that fell due at most 5 minutes
    // ago; otherwise false. Any check that finds no tap empties the saved schedule.
    virtual bool TryGetLastClickedNotificationName(std::string& name);

    // The saved schedule, and its payload as stored.
    static std::vector<ScheduleEntry> LoadSchedule();
    static std::vector<std::uint8_t> EncodeSchedule(const std::vector<ScheduleEntry>& entries);
    // Nullopt when the payload does not hold a whole schedule.
    static std::optional<std::vector<ScheduleEntry>> DecodeSchedule(const std::vector<std::uint8_t>& payload);

private:
    static void saveSchedule(const std::vector<ScheduleEntry>& entries);
};
