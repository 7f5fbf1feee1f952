/*
 * Computes the reminders from the balancing and a snapshot of the player's state, with the current
 * time passed in rather than read here. With notifications unlocked, Plan adds the daily entries
 * and then at most one energy reminder; otherwise it considers the tutorial reminder alone. Delays
 * are worked out as double seconds, and each passes through WholeSeconds before it enters the plan
 * as an int32. Energy and tutorial delays also go through checkAndConvertToDaytime, while daily
 * entries keep the time of day they were given.
 */
#include "game/lifecycle/notification_planner.h"

#include <cmath>
#include <limits>

#include "statedb/partitions/inventory_currencies.h"

namespace {

// Whole seconds (fraction dropped) as int32; none beyond its range, so a reminder that far ahead
// is left out rather than scheduled at a wrapped delay.
std::optional<std::int32_t> WholeSeconds(double seconds) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (!std::isfinite(seconds)) return std::nullopt;
    // Truncated before the range test, so 2147483647.9 still fits as 2147483647.
    const double whole = std::trunc(seconds);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(whole);
}

std::int32_t HourOf(engine::DateTime local) {
    return static_cast<std::int32_t>(local.TimeOfDay().ticks / engine::TicksPerHour);
}

engine::DateTime StartOfDay(engine::DateTime local) { return local - local.TimeOfDay(); }

constexpr engine::TimeSpan EightOClock{8 * engine::TicksPerHour};
constexpr double UseEnergyDelaySeconds = 7200;
constexpr double AfterFullEnergySeconds = 900;

// A missing text gives an empty string; the reminder itself is still planned.
std::string TextOf(const NotificationTextBalancing* text) { return text ? text->Text() : std::string(); }

}  // namespace

NotificationPlanner::Energy NotificationPlanner::Energy::Of(const InventoryCurrencies& currencies, engine::DateTime utcNow) {
    return {.precise = currencies.GetEnergyPrecise(utcNow),
            .maximum = currencies.MaxEnergyRestore(),
            .restorePerSecond = currencies.EnergyRestorePerSecond(),
            .secondsToNextUnit = currencies.GetTimeToNextEnergy(utcNow).TotalSeconds()};
}

// Works from local midnight. At 20:00, an entry of 1 day and 18:30:00 gives 86400 + 66600 − 72000
// = 81000 seconds, which is 22.5 hours ahead.
double NotificationPlanner::EntryDelaySeconds(const ZVTimeSpan& time, engine::DateTime localNow) {
    const double timeOfDay = static_cast<double>(time.hours) * 3600.0 + static_cast<double>(time.minutes) * 60.0 +
                             static_cast<double>(time.seconds);
    const double dayStart = static_cast<double>(StartOfDay(localNow).ticks) / engine::TicksPerSecond +
                            static_cast<double>(time.days) * 86400.0;
    return dayStart + timeOfDay - static_cast<double>(localNow.ticks) / engine::TicksPerSecond;
}

std::optional<std::int32_t> NotificationPlanner::checkAndConvertToDaytime(double seconds, engine::DateTime localNow) {
    // Checked before it becomes ticks: a delay that does not fit in int32 seconds is never scheduled.
    if (!WholeSeconds(seconds)) return std::nullopt;
    engine::DateTime end = localNow + engine::TimeSpan::FromSeconds(seconds);
    const std::int32_t hour = HourOf(end);
    // Two hours from 21:30 end at 23:30 and move to 08:00 of the next day, a delay of 37800
    // seconds. Two hours from 22:30 end at 00:30, already on the new day, so they move to 08:00 of
    // that same day, a delay of 34200 seconds.
    if (hour == 23) {
        end = StartOfDay(end).AddDays(1) + EightOClock;
    } else if (hour <= 7) {
        end = StartOfDay(end) + EightOClock;
    }
    // The move to 08:00 can add up to nine hours, so the range is tested again on the final delay.
    return WholeSeconds((end - localNow).TotalSeconds());
}

std::vector<NotificationManager::Notification> NotificationPlanner::Plan(const GlobalBalancing& balancing,
                                                                         const Facts& facts) {
    const GlobalNotificationBalancing& notifications = balancing.Notifications();
    const engine::DateTime localNow = facts.utcNow.ToLocalTime();
    std::vector<NotificationManager::Notification> plan;

    if (notifications.IsUnlocked()) {
        // Ids run without gaps over the entries actually planned, while names follow the position
        // in the list: if the first entry has passed, "D2" gets id 0.
        std::int32_t runningId = 0;
        const std::vector<NotificationEntry> entries = notifications.Notificatons();
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const double delay = EntryDelaySeconds(entries[index].time, localNow);
            if (delay <= 0) continue;
            const std::optional<std::int32_t> seconds = WholeSeconds(delay);
            if (!seconds) continue;
            std::string name = "D";
            name += std::to_string(index + 1);
            plan.push_back({.id = runningId++,
                            .seconds = *seconds,
                            .title = facts.title,
                            .text = entries[index].Text(),
                            .buttonText = {},
                            .name = std::move(name),
                            .style = notifications.DefaultStyle()});
        }

        if (facts.abGroup == MiniGameGroup && balancing.MiniGame().IsUnlocked()) {
            // Whole units only: at 19.8 of 20 the energy does not yet count as full.
            const double energy = std::floor(facts.energy.precise);
            const std::int32_t maxEnergy = facts.energy.maximum;
            const double restorePerSecond = facts.energy.restorePerSecond;
            std::optional<double> rawDelay;
            std::string name;
            std::string text;
            if (energy >= maxEnergy) {
                rawDelay = UseEnergyDelaySeconds;
                name = "minigame_use_energy";
                text = TextOf(notifications.MinigameUseEnergyReminder());
            } else if (restorePerSecond > 0) {
                // Energy that never regenerates is never full again: no reminder at all.
                rawDelay = std::floor(facts.energy.secondsToNextUnit +
                                      (maxEnergy - energy - 1) / restorePerSecond + AfterFullEnergySeconds);
                name = "minigame_energy_reminder";
                text = TextOf(notifications.MinigameEnergyFullNotification());
            }
            if (rawDelay) {
                if (const std::optional<std::int32_t> seconds = checkAndConvertToDaytime(*rawDelay, localNow)) {
                    // Takes the first id after the daily reminders. It is the last entry of this
                    // branch, so the counter need not advance.
                    plan.push_back({.id = runningId,
                                    .seconds = *seconds,
                                    .title = facts.title,
                                    .text = text,
                                    .buttonText = {},
                                    .name = name,
                                    .style = notifications.DefaultStyle()});
                }
            }
        }
        // The tutorial reminder below is for locked notifications, so an unlocked plan ends here
        // even when it is empty.
        return plan;
    }

    if (notifications.ShouldShowTutorialNotification()) {
        const std::optional<std::int32_t> whole = WholeSeconds(notifications.TutorialNotificationDelay().TotalSeconds());
        const std::optional<std::int32_t> seconds = whole ? checkAndConvertToDaytime(*whole, localNow) : std::nullopt;
        if (seconds) {
            // The plan is still empty on this path, so id 0 is free.
            plan.push_back({.id = 0,
                            .seconds = *seconds,
                            .title = facts.title,
                            .text = TextOf(notifications.TutorialNotificationText()),
                            .buttonText = {},
                            .name = "tutorial",
                            .style = notifications.DefaultStyle()});
        }
    }
    return plan;
}
