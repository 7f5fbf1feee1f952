/*
 * Converts between UTC and local time with the current zone's offset, subtracted towards UTC and
 * added towards local: at +2 h, 10:00 local is 08:00 UTC.
 */
#include "engine/system/date_time.h"

#include "engine/system/time_zone.h"

namespace engine {

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    return Utc(ticks - CurrentTimeZone().OffsetAtLocal(ticks).ticks);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return Local(ticks + CurrentTimeZone().OffsetAtUtc(ticks).ticks);
}

}  // namespace engine
