// Which reminders a pause schedules and when, in the device's local time.

#include <gtest/gtest.h>

#include <limits>

#include "engine/system/time_zone.h"
#include "game/lifecycle/notification_planner.h"

namespace {

using Notification = NotificationManager::Notification;

// Date arithmetic is in ticks, so hours added to a raw date value need this factor.
constexpr std::int64_t Hour = engine::TicksPerHour;

// 2021-03-31T12:00 local, the last day of a month.
constexpr engine::DateTime MonthEndNoon = engine::DateTime::Local(637527456000000000 + 12 * Hour);

// The rule looks at the local time at which a delay ends. From 12:00, 11.5 h ends at 23:30, so the
// delay grows to 20 h and ends at 08:00. An end after midnight moves to 08:00 of that same day,
// one before midnight to the next day, across month and year ends too.
TEST(DaytimeRule, DelaysEndingInTheNightMoveToEightInTheMorning) {
    struct Case {
        const char* name;
        engine::DateTime now;
        double seconds;
        std::int32_t expected;
    };
    const double toNextEight = 20 * 3600;  // 12:00 to 08:00 of the next day
    const Case cases[] = {
        {"23:30 goes to 08:00 of the next day", MonthEndNoon, 11.5 * 3600, static_cast<std::int32_t>(toNextEight)},
        {"22:59 stays", MonthEndNoon, 10 * 3600 + 59 * 60, 10 * 3600 + 59 * 60},
        {"03:00 goes to 08:00 of the same day", MonthEndNoon, 15 * 3600, static_cast<std::int32_t>(toNextEight)},
        {"23:10 on the last of the month goes to the first", MonthEndNoon, 11 * 3600 + 600, static_cast<std::int32_t>(toNextEight)},
        {"07:59:59 goes to 08:00", MonthEndNoon, toNextEight - 1, static_cast<std::int32_t>(toNextEight)},
        {"08:00 stays", MonthEndNoon, toNextEight, static_cast<std::int32_t>(toNextEight)},
        {"a fraction is dropped", MonthEndNoon, 3600.9, 3600},
        // 2021-12-31T22:00 local, two hours to midnight: 23:30 goes to 2022-01-01T08:00.
        {"23:30 on New Year's Eve goes into the next year", engine::DateTime::Local(637765056000000000 + 22 * Hour),
         1.5 * 3600, 10 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NotificationPlanner::checkAndConvertToDaytime(c.seconds, c.now), c.expected);
    }
}

// An int32 holds about 2.147e9 seconds. Delays of 3e9 either way give no value instead of a
// wrapped one.
TEST(DaytimeRule, DelaysBeyondInt32SecondsAreRefused) {
    EXPECT_EQ(NotificationPlanner::checkAndConvertToDaytime(3e9, MonthEndNoon), std::nullopt);
    EXPECT_EQ(NotificationPlanner::checkAndConvertToDaytime(-3e9, MonthEndNoon), std::nullopt);
}

// Starts each test at 12:00 local with full energy, no reminders and empty condition lists. An
// empty list counts as met, so everything is unlocked until a test calls Lock.
class PlannerTest : public ::testing::Test {
protected:
    PlannerTest() {
        // The device is two hours ahead of UTC; the plan works in its local time.
        engine::SetTimeZone(std::make_shared<engine::FixedOffsetTimeZone>(engine::TimeSpan{2 * Hour}));
        facts.utcNow = engine::DateTime::Utc(637501896000000000);  // 2021-03-01T10:00Z, 12:00 local
        facts.title = "SpaceTowers";
        facts.energy = {.precise = 5, .maximum = 5, .restorePerSecond = 1.0 / 1800, .secondsToNextUnit = 0};
    }
    // The time zone is global, so it is reset to keep the two-hour offset out of later tests.
    ~PlannerTest() override { engine::SetTimeZone(nullptr); }

    // The order of calls matters: the position in this list gives the reminder its name.
    void AddDaily(std::int32_t days, std::int32_t hours) {
        NotificationEntry entry;
        entry.time = {.days = days, .hours = hours};
        balancing.notifications.notifications.data.push_back(entry);
    }
    // A condition of a kind that cannot be resolved never holds, so adding one locks whatever the
    // list guards.
    static void Lock(ConditionList& list) { list.conditions.emplace_back(NullableString("not a stored condition"), ScriptObjects{}); }

    std::vector<Notification> Plan() { return NotificationPlanner::Plan(balancing, facts); }

    GlobalBalancing balancing;
    NotificationPlanner::Facts facts;
};

// Names count positions from 1 and include entries left out, so the second entry is D2 although it
// comes first in the plan. Ids count from 0 over scheduled reminders only. The last delay is 12 h
// to midnight, a full day and 23 h, which makes 59 h.
TEST_F(PlannerTest, DailyRemindersKeepTheirPositionInTheNameAndTakeTheNextFreeId) {
    AddDaily(0, 9);      // passed at 12:00 local: skipped
    AddDaily(0, 18);     // in 6 h
    AddDaily(1, 9);      // in 21 h
    // 30,000 days are about 2.59e9 seconds, above the int32 limit of about 2.147e9.
    AddDaily(30000, 9);  // does not fit in int32 seconds: left out
    AddDaily(2, 23);     // daily reminders are not moved out of the night
    const std::vector<Notification> plan = Plan();
    ASSERT_EQ(plan.size(), 3u);
    const struct {
        std::int32_t id;
        const char* name;
        std::int32_t seconds;
    } expected[] = {{0, "D2", 6 * 3600}, {1, "D3", 21 * 3600}, {2, "D5", 59 * 3600}};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan[i].id, expected[i].id);
        EXPECT_EQ(plan[i].name, expected[i].name);
        EXPECT_EQ(plan[i].seconds, expected[i].seconds);
        EXPECT_EQ(plan[i].title, "SpaceTowers");
        EXPECT_EQ(plan[i].buttonText, "");
    }
}

// Below the maximum, the delay is the wait for the next unit, 1800 s for each further whole unit
// and 900 s on top. At 2.5 of 5, unit 3 comes after 900 s and units 4 and 5 take 3600 s, so the
// reminder is due after 5400 s. All these delays end in the afternoon, so the night rule does not
// change them.
TEST_F(PlannerTest, EnergyReminderFollowsTheEnergyForTheMiniGameGroupOnly) {
    struct Case {
        const char* name;
        const char* group;
        NotificationPlanner::Energy energy;
        const char* expectedName;  // null: no energy reminder
        std::int32_t expectedSeconds;
    };
    const Case cases[] = {
        {"full: use it in two hours", "gameplay_v12_minigame", {5, 5, 1.0 / 1800, 0}, "minigame_use_energy", 7200},
        {"one unit short: a quarter hour after the next unit", "gameplay_v12_minigame", {4, 5, 1.0 / 1800, 1800},
         "minigame_energy_reminder", 1800 + 900},
        {"two and a half short: whole units count", "gameplay_v12_minigame", {2.5, 5, 1.0 / 1800, 900},
         "minigame_energy_reminder", 900 + 2 * 1800 + 900},
        {"no regeneration: never full again", "gameplay_v12_minigame", {4, 5, 0, 0}, nullptr, 0},
        {"another group", "control", {5, 5, 1.0 / 1800, 0}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        facts.abGroup = std::string(c.group);
        facts.energy = c.energy;
        AddDaily(1, 9);
        const std::vector<Notification> plan = Plan();
        // The list is emptied after planning so that each case plans exactly one daily reminder,
        // which takes id 0.
        balancing.notifications.notifications.data.clear();
        ASSERT_EQ(plan.size(), c.expectedName ? 2u : 1u);
        EXPECT_EQ(plan[0].name, "D1") << "daily reminders stay";
        // Without an energy reminder the plan has one entry, and reading the second would be out
        // of range.
        if (!c.expectedName) continue;
        EXPECT_EQ(plan[1].name, c.expectedName);
        EXPECT_EQ(plan[1].id, 1) << "the running id after the daily reminders";
        EXPECT_EQ(plan[1].seconds, c.expectedSeconds);
    }
}

TEST_F(PlannerTest, EnergyReminderIsMovedOutOfTheNight) {
    facts.abGroup = std::string("gameplay_v12_minigame");
    // Full energy asks for a reminder in two hours, which from 22:00 is midnight. Moving it to
    // 08:00 makes the delay 10 h.
    facts.utcNow = engine::DateTime::Utc(637501896000000000 + 10 * Hour);  // 22:00 local
    const std::vector<Notification> plan = Plan();
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].name, "minigame_use_energy");
    EXPECT_EQ(plan[0].seconds, 10 * 3600) << "midnight becomes 08:00";
}

TEST_F(PlannerTest, LockedMiniGameGivesNoEnergyReminder) {
    facts.abGroup = std::string("gameplay_v12_minigame");
    // The group matches and the energy is full, so the lock alone keeps the reminder out.
    Lock(balancing.miniGame.unlockCondition);
    EXPECT_TRUE(Plan().empty());
}

TEST_F(PlannerTest, LockedRemindersLeaveTheTutorialReminderWhenItsConditionHolds) {
    // This condition guards the daily reminders as a whole. The tutorial reminder stands in for
    // them and appears only while they are locked and its own condition holds.
    Lock(balancing.notifications.condition);
    AddDaily(1, 9);
    // Unlike daily reminders, this one follows the night rule: 12 h would end at midnight, so it
    // becomes 20 h.
    balancing.notifications.tutorialNotificationDelay = {.hours = 12};  // 00:00 local: moved to 08:00
    std::vector<Notification> plan = Plan();
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].name, "tutorial");
    EXPECT_EQ(plan[0].id, 0);
    EXPECT_EQ(plan[0].seconds, 20 * 3600);

    Lock(balancing.notifications.tutorialNotificationCondition);
    EXPECT_TRUE(Plan().empty()) << "locked and no tutorial reminder due: nothing";
}

}  // namespace
