/*
 * Hands local notifications to the system and remembers when each falls due, to work out later
 * which one brought the player back. ScheduleNotifications saves the names with their due times in
 * a hashed file. TryGetLastClickedNotificationName first asks for a recorded click and falls back
 * on that file, taking an entry that fell due shortly before now. EncodeSchedule and
 * DecodeSchedule define the file's payload and must change together.
 */
#include "game/platform_services/notification_manager.h"

#include "engine/system/application.h"
#include "engine/system/service_slot.h"
#include "foundation/data_stream.h"
#include "foundation/hashed_file_util.h"
#include "foundation/logger.h"
#include "game/economy/time_manager.h"
#include "game/platform_services/notification_util.h"

namespace {

Logger& Log() {
    static Logger log("Notifications");
    return log;
}

engine::ServiceSlot<NotificationManager>& Slot() {
    static engine::ServiceSlot<NotificationManager> slot([] { return std::make_shared<NotificationManager>(); });
    return slot;
}

// A saved notification that fell due this recently counts as the reason the app was opened.
constexpr double RecentOpenMinutes = 5.0;

// Every notification is handed over with a look; one made without gets the plain look.
const NotificationStyle& StyleOf(const NotificationManager::Notification& notification) {
    // Static because a reference to it is returned and has to outlive the call.
    static const NotificationStyle plain;
    return notification.style ? *notification.style : plain;
}

}  // namespace

NotificationManager& NotificationManager::Instance() { return Slot().Get(); }

void NotificationManager::SetInstance(std::shared_ptr<NotificationManager> manager) { Slot().Set(std::move(manager)); }

void NotificationManager::ScheduleNotifications(const std::vector<Notification>& notifications) {
    // Read once, so all due times count from the same moment: at 12:00:00, an entry with 3600
    // seconds is saved as due at 13:00:00.
    const engine::DateTime now = TimeManager::UtcNow();
    const std::string& channel = engine::App().Facts().productName;
    std::vector<ScheduleEntry> schedule;
    schedule.reserve(notifications.size());
    for (const Notification& notification : notifications) {
        NotificationUtil::ScheduleNotification(notification.seconds, notification.id, channel, notification.title,
                                               notification.text, notification.name, notification.buttonText,
                                               StyleOf(notification));
        schedule.emplace_back(notification.name, now + engine::TimeSpan::FromSeconds(notification.seconds));
    }
    // The new list replaces the saved one as a whole, so entries of an earlier call are no longer
    // considered. An empty input stores an empty schedule.
    saveSchedule(schedule);
}

// The saved schedule is not rewritten here; it stays until the next save replaces it.
void NotificationManager::CancelAll() { NotificationUtil::CancelAllWithSystem(); }

bool NotificationManager::TryGetLastClickedNotificationName(std::string& name) {
    // A recorded click is sure evidence and wins over the guess from due times. Its flag is
    // cleared so the same click is not reported twice; the saved schedule is left as it is on this
    // path.
    if (NotificationUtil::TryGetLastClickedNotificationName(name)) {
        NotificationUtil::ClearLastClickedNotificationFlag();
        Log().Info("Tracked click on " + name);
        return true;
    }
    const engine::DateTime now = TimeManager::UtcNow();
    const std::vector<ScheduleEntry> schedule = LoadSchedule();
    // The schedule is consulted once: whatever the outcome, it is gone afterwards.
    saveSchedule({});
    for (const auto& [entryName, due] : schedule) {
        // At 12:00, an entry due at 12:01 is still ahead and skipped, one due at 11:56 is 4
        // minutes old and taken, one due at 11:54 is too old. Exactly 5 minutes still counts. The
        // first match in saved order wins, not the most recent.
        if (due > now) continue;
        if ((now - due).TotalSeconds() / 60.0 > RecentOpenMinutes) continue;
        name = entryName;
        Log().Info("Tracked open within 5min on " + name);
        return true;
    }
    name.clear();
    return false;
}

// No payload and one that cannot be decoded both give an empty schedule, so the caller has no
// error to handle.
std::vector<NotificationManager::ScheduleEntry> NotificationManager::LoadSchedule() {
    const std::optional<engine::Bytes> payload = HashedFileUtil::LoadSecure(ScheduleFileName);
    if (!payload) return {};
    std::optional<std::vector<ScheduleEntry>> entries = DecodeSchedule(*payload);
    return entries ? std::move(*entries) : std::vector<ScheduleEntry>();
}

std::vector<std::uint8_t> NotificationManager::EncodeSchedule(const std::vector<ScheduleEntry>& entries) {
    MemoryStream buffer;
    DataStream stream(buffer);
    // The count goes first, because DecodeSchedule needs it to know how many name and due time
    // pairs follow.
    stream.Write(static_cast<std::int32_t>(entries.size()));
    for (const auto& [name, due] : entries) {
        stream.Write(std::string_view(name));
        stream.Write(due);
    }
    return buffer.TakeBytes();
}

std::optional<std::vector<NotificationManager::ScheduleEntry>> NotificationManager::DecodeSchedule(
    const std::vector<std::uint8_t>& payload) {
    MemoryStream buffer(payload);
    DataStream stream(buffer);
    // Each entry takes at least a marker byte and eight bytes of ticks.
    const std::int32_t count = stream.ReadCount(9);
    // Checked before the reserve below, so a count the stream failed to read does not size an
    // allocation.
    if (stream.Failed()) return std::nullopt;
    std::vector<ScheduleEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        NullableString name = stream.ReadString();
        const engine::DateTime due = stream.ReadDateTime();
        // One unreadable entry rejects the whole payload; the entries decoded before it are not
        // returned.
        if (stream.Failed()) return std::nullopt;
        // A null name is taken as an empty one, so the entry keeps its place and due time.
        entries.emplace_back(name.value_or(std::string()), due);
    }
    return entries;
}

void NotificationManager::saveSchedule(const std::vector<ScheduleEntry>& entries) {
    // A failure is logged and not passed on. ScheduleNotifications has already handed its
    // notifications over by then, so what is lost is only the later recognition by due time.
    if (!HashedFileUtil::SaveSecure(ScheduleFileName, EncodeSchedule(entries))) {
        Log().Error("The notification schedule could not be stored.");
    }
}
