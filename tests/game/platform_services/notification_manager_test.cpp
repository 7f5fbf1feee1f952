/*
 * Checks how a saved notification schedule answers the question of what opened the game, and how
 * scheduling feeds both that saved schedule and the device's list. A NotificationRun installs the
 * global file system, the clock and, on request, the notification service, and clears the manager
 * before a test saves a schedule and asks. Times are offsets from the fixed Now, so the
 * five-minute limit can be tested to the second. The run has to outlive the checks, because its
 * destructor takes the globals away again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "engine/system/clock.h"
#include "foundation/hashed_file_util.h"
#include "game/platform_services/notification_manager.h"
#include "game/platform_services/notification_util.h"
#include "platform/device_folder.h"
#include "platform/local_notification_service.h"
#include "support/recording_log.h"
#include "support/scratch_folder.h"

namespace {

using Entry = NotificationManager::ScheduleEntry;

// This is 2027-01-15 08:00:00 UTC, so an entry scheduled 3,600 seconds later reads 09:00:00Z in
// the device file.
const engine::DateTime Now = engine::DateTime::Utc(engine::UnixEpochTicks + 1'800'000'000LL * engine::TicksPerSecond);

engine::DateTime SecondsAgo(int seconds) { return Now - engine::TimeSpan::FromSeconds(seconds); }

// The data folder's files in a scratch folder, a manual clock at Now, and optionally the device's
// notifications stand-in (launched from a tapped notification when given a name).
class NotificationRun {
public:
    // launchedFrom is used only together with withDevice. The service is built from *device, so
    // the device folder object has to be made first.
    explicit NotificationRun(bool withDevice = false, std::optional<std::string> launchedFrom = std::nullopt) {
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(data.Path()));
        engine::SetClock(clock);
        NotificationManager::SetInstance(nullptr);
        if (withDevice) {
            device = std::make_unique<platform::DeviceFolder>(deviceFolder.Path());
            system = std::make_shared<platform::LocalNotificationService>(*device, std::move(launchedFrom));
            platform::SetNotificationService(system);
        }
    }
    ~NotificationRun() {
        // The globals are cleared in the body, before the members go and take the scratch folders
        // with them.
        platform::SetNotificationService(nullptr);
        engine::SetClock(nullptr);
        engine::SetFiles(nullptr);
    }

    void Save(const std::vector<Entry>& entries) const {
        ASSERT_TRUE(HashedFileUtil::SaveSecure(NotificationManager::ScheduleFileName, NotificationManager::EncodeSchedule(entries)));
    }
    // The outcome of one check: the name, or nullopt for false.
    static std::optional<std::string> Check() {
        // Starts non-empty so that the expectation below proves a failed lookup clears the name
        // instead of leaving it untouched.
        std::string name = "stale";
        if (!NotificationManager::Instance().TryGetLastClickedNotificationName(name)) {
            EXPECT_TRUE(name.empty());
            return std::nullopt;
        }
        return name;
    }

    ScratchFolder data;
    ScratchFolder deviceFolder;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(Now);
    // Declared before system and so destroyed after it, because the service was built on this
    // object.
    std::unique_ptr<platform::DeviceFolder> device;
    std::shared_ptr<platform::LocalNotificationService> system;
};

// The window includes both ends: 300 seconds ago and due now count, 301 seconds ago and one second
// ahead don't. With D1 200 seconds ago and D2 10 seconds ago both are inside, and D1 wins by its
// place in the list.
TEST(NotificationOpen, ASavedNotificationCountsForFiveMinutesAfterItFellDueAndTheFirstInOrderWins) {
    struct Case {
        const char* what;
        std::vector<Entry> schedule;
        std::optional<std::string> opened;
    };
    const Case cases[] = {
        {"exactly 5:00 ago", {{"D1", SecondsAgo(300)}}, "D1"},
        {"5:01 ago", {{"D1", SecondsAgo(301)}}, std::nullopt},
        {"due now", {{"D1", Now}}, "D1"},
        {"still to come", {{"D1", Now + engine::TimeSpan::FromSeconds(1)}}, std::nullopt},
        {"first in order, not the latest", {{"D1", SecondsAgo(200)}, {"D2", SecondsAgo(10)}}, "D1"},
        {"too old ones are passed over", {{"D1", SecondsAgo(900)}, {"tutorial", SecondsAgo(60)}}, "tutorial"},
        {"none", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        NotificationRun run;
        run.Save(c.schedule);
        RecordingLog log;
        EXPECT_EQ(NotificationRun::Check(), c.opened) << c.what;
        if (c.opened) EXPECT_TRUE(log.Contains("Tracked open within 5min on " + *c.opened)) << c.what;
        // The schedule is used up even when nothing matched: the entry one second ahead is dropped
        // too, so it can't match later.
        EXPECT_TRUE(NotificationManager::LoadSchedule().empty()) << c.what << ": consulted once";
        EXPECT_EQ(NotificationRun::Check(), std::nullopt) << c.what;
    }
}

TEST(NotificationOpen, DamagedSchedulesReadAsEmpty) {
    NotificationRun run;
    run.Save({{"D1", SecondsAgo(10)}});
    for (const char* file : {"NotificationScheduleData_A.dat", "NotificationScheduleData_B.dat"}) {
        // Opening for both reading and writing keeps the contents, so one byte changes and the
        // length stays the same. Both files are altered, leaving no intact one to read, and the
        // stream closes at the end of each pass, before the check.
        std::fstream bytes(run.data.Path() / file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(6);
        bytes.put('\x7f');
    }
    EXPECT_EQ(NotificationRun::Check(), std::nullopt);

    // Intact files whose payload is no schedule (a count beyond the bytes that follow).
    ASSERT_TRUE(HashedFileUtil::SaveSecure(NotificationManager::ScheduleFileName, std::vector<std::uint8_t>{5, 0, 0, 0, 1}));
    // SaveSecure has just written these bytes as a valid file, so here the decoding of the
    // schedule has to reject them, not the file check.
    EXPECT_EQ(NotificationRun::Check(), std::nullopt);
}

TEST(NotificationOpen, ATappedLaunchIsReportedOnceAndLeavesTheScheduleForTheNextCheck) {
    NotificationRun run(/*withDevice=*/true, "D2");
    // D2 isn't in the schedule, so the first answer can only come from the launch. D1 is 30
    // seconds old and inside the window, so the second check finds it once the tap has been used
    // up.
    run.Save({{"D1", SecondsAgo(30)}});
    RecordingLog log;
    EXPECT_EQ(NotificationRun::Check(), "D2");
    EXPECT_TRUE(log.Contains("Tracked click on D2"));
    EXPECT_EQ(NotificationManager::LoadSchedule().size(), 1u) << "a tap leaves the schedule as it was";
    EXPECT_EQ(NotificationRun::Check(), "D1") << "the tap is reported once; the schedule may still match";
}

TEST(NotificationSchedule, ScheduledNotificationsGoToTheDeviceAndTheSavedScheduleAndCancelEmptiesTheDevice) {
    NotificationRun run(/*withDevice=*/true);
    // The first request holds a pointer to this style, so it has to live through the call; the
    // second goes without one.
    const NotificationStyle style{.smallIcon = "icon_small"};
    NotificationManager::Instance().ScheduleNotifications({
        {.id = 1, .seconds = 3600, .title = "Space Towers", .text = "Come back", .name = "D1", .style = &style},
        {.id = 2, .seconds = 60, .title = "Energy", .text = "Full", .name = "minigame_energy_reminder"},
    });

    const std::vector<Entry> saved = NotificationManager::LoadSchedule();
    ASSERT_EQ(saved.size(), 2u);
    // Entries keep the order of the call, not of their due times: D1 is due in an hour yet stands
    // before the one due in a minute.
    EXPECT_EQ(saved[0], Entry("D1", Now + engine::TimeSpan::FromSeconds(3600)));
    EXPECT_EQ(saved[1], Entry("minigame_energy_reminder", Now + engine::TimeSpan::FromSeconds(60)));

    const nlohmann::json file = run.device->ReadJson(platform::LocalNotificationService::FileName).value();
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0]["name"], "D1");
    EXPECT_EQ(file[0]["id"], 1);
    EXPECT_EQ(file[0]["title"], "Space Towers");
    EXPECT_EQ(file[0]["text"], "Come back");
    EXPECT_EQ(file[0]["due"], "2027-01-15T09:00:00Z") << "1,800,003,600 Unix seconds";
    EXPECT_EQ(file[0]["channel"], engine::App().Facts().productName);

    NotificationUtil::CancelAllNotifications();
    // Cancelling has to leave a readable file with an empty list, since value() fails when there
    // is nothing to read.
    EXPECT_TRUE(run.device->ReadJson(platform::LocalNotificationService::FileName).value().empty());
    EXPECT_EQ(NotificationManager::LoadSchedule().size(), 2u) << "the saved schedule outlives the cancel";
}

TEST(NotificationSchedule, AMalformedDeviceFileGivesALogLineAndAnEmptyList) {
    // The first text is cut off and doesn't parse; the second is valid JSON, but an object where a
    // list is expected.
    for (const char* text : {"[{\"name\": ", "{\"name\": \"D1\"}"}) {
        ScratchFolder folder;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the service is made.
        std::ofstream(folder.Path() / platform::LocalNotificationService::FileName) << text;
        // The log exists before the service and is checked before Scheduled() is called, so the
        // line has to come from constructing the service.
        RecordingLog log;
        platform::DeviceFolder device(folder.Path());
        const platform::LocalNotificationService system(device, std::nullopt);
        EXPECT_TRUE(log.Contains("notifications.json")) << text;
        EXPECT_TRUE(system.Scheduled().empty()) << text;
    }
}

}  // namespace
