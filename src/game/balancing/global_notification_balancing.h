#pragma once
// The local notifications: the daily reminders, the mini-game energy reminders and the tutorial
// reminder, with the conditions under which they are scheduled.

#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/system/date_time.h"
#include "foundation/generic_list.h"
#include "foundation/zv_time_span.h"
#include "game/balancing/notification_style.h"
#include "game/balancing/notification_text_balancing.h"
#include "script/condition_list.h"

struct NotificationEntry {
    ZVTimeSpan time;  // days from today and the local time of day
    engine::AssetRef<NotificationTextBalancing> text;

    // The delay from now to the device's local date-time `time.days` calendar days ahead at
    // `time`'s hours:minutes:seconds; negative when that time of day has passed on day 0. Across a
    // change of the zone's offset (summer time) it is the real time until then, so a reminder set
    // for 10:00 rings at 10:00 on the clock of that day.
    engine::TimeSpan Time() const;
    // The same delay counted from `utcNow`.
    engine::TimeSpan Time(engine::DateTime utcNow) const;
    // In the current language; "" without a text asset.
    std::string Title() const { return text ? text->Title() : std::string(); }
    std::string Text() const { return text ? text->Text() : std::string(); }

    void Read(engine::AssetReader& reader) {
        reader.Field("time", time);
        reader.Field("text", text);
    }
};

class NotificationEntryList : public GenericList<NotificationEntry> {};

struct GlobalNotificationBalancing {
    engine::AssetRef<NotificationStyle> defaultStyle;
    mutable ConditionList condition;  // decodes its conditions on first evaluation
    NotificationEntryList notifications;
    engine::AssetRef<NotificationTextBalancing> minigameEnergyFullNotification;
    engine::AssetRef<NotificationTextBalancing> minigameUseEnergyReminder;
    ZVTimeSpan tutorialNotificationDelay;
    engine::AssetRef<NotificationTextBalancing> tutorialNotificationText;
    mutable ConditionList tutorialNotificationCondition;

    const NotificationStyle* DefaultStyle() const { return defaultStyle.Get(); }
    bool IsUnlocked() const { return condition.Evaluate(); }
    // A new list with the daily reminders in order.
    std::vector<NotificationEntry> Notificatons() const { return notifications.data; }
    const NotificationTextBalancing* MinigameEnergyFullNotification() const { return minigameEnergyFullNotification.Get(); }
    const NotificationTextBalancing* MinigameUseEnergyReminder() const { return minigameUseEnergyReminder.Get(); }
    engine::TimeSpan TutorialNotificationDelay() const { return tutorialNotificationDelay.Timespan(); }
    const NotificationTextBalancing* TutorialNotificationText() const { return tutorialNotificationText.Get(); }
    bool ShouldShowTutorialNotification() const { return tutorialNotificationCondition.Evaluate(); }

    void Read(engine::AssetReader& reader) {
        reader.Field("defaultStyle", defaultStyle);
        reader.Field("condition", condition);
        reader.Field("notifications", notifications.data);
        reader.Field("minigameEnergyFullNotification", minigameEnergyFullNotification);
        reader.Field("minigameUseEnergyReminder", minigameUseEnergyReminder);
        reader.Field("tutorialNotificationDelay", tutorialNotificationDelay);
        reader.Field("tutorialNotificationText", tutorialNotificationText);
        reader.Field("tutorialNotificationCondition", tutorialNotificationCondition);
    }
};
