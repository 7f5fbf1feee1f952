#pragma once
// Which local notifications a pause schedules, and when, in the device's local time:
// - the daily reminders "D1", "D2", ... (each at its day offset and time of day; one whose time
//   has passed is skipped, and the next keeps its own position in its name);
// - for the A/B group "gameplay_v12_minigame" with the mini-game unlocked, one energy reminder:
//   "minigame_use_energy" two hours ahead when the energy is full, else
//   "minigame_energy_reminder" a quarter of an hour after it will be full again;
// - otherwise, when its condition holds, the tutorial reminder "tutorial".
// Energy and tutorial reminders are moved out of the night (23:00 to 07:59) to 08:00. A reminder
// whose delay does not fit in int32 seconds is left out, and so is the energy reminder when the
// energy does not regenerate; the others are still scheduled.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/date_time.h"
#include "foundation/data_stream.h"
#include "foundation/zv_time_span.h"
#include "game/balancing/global_balancing.h"
#include "game/platform_services.h"

class InventoryCurrencies;

class NotificationPlanner {
public:
    static constexpr const char* MiniGameGroup = "gameplay_v12_minigame";

    // The energy of the LIVE inventory at the time of planning.
    struct Energy {
        double precise = 0;  // with its fraction
        std::int32_t maximum = 0;
        double restorePerSecond = 0;
        double secondsToNextUnit = 0;

        static Energy Of(const InventoryCurrencies& currencies, engine::DateTime utcNow);
    };

    // What the player's state asks for at `utcNow`.
    struct Facts {
        NullableString abGroup;
        Energy energy;
        engine::DateTime utcNow;
        std::string title;  // the app's product name
    };

    // The notifications to hand to the notification service; empty when nothing is due.
    static std::vector<NotificationManager::Notification> Plan(const GlobalBalancing& balancing, const Facts& facts);

    // Seconds from `localNow` to the local time `time.days` days later at its time of day
    // (negative when that time has passed on the same day).
    static double EntryDelaySeconds(const ZVTimeSpan& time, engine::DateTime localNow);
    // `seconds` from `localNow`, moved out of the night: an end in the 23rd hour goes to 08:00 of
    // the next day, one at 07:59 or earlier to 08:00 of the same day. Whole seconds from
    // `localNow`; none when they do not fit in int32.
    static std::optional<std::int32_t> checkAndConvertToDaytime(double seconds, engine::DateTime localNow);
};
