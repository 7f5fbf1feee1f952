/*
 * Writes a date as a version followed by day, month and year, and reads it back in that order. The
 * numbers are not checked against the calendar.
 */
#include "foundation/zorvek_date.h"

#include <string>

namespace {
constexpr std::int32_t streamVersion = 1;
}

void ZorvekDate::Serialize(DataStream& stream) const {
    stream.Write(streamVersion);
    stream.Write(Day);
    stream.Write(Month);
    stream.Write(Year);
}

SerializationResult ZorvekDate::Deserialize(DataStream& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return SerializationResult::Failure("Could not deserialize ZorvekDate: the data ends early");
    if (version != streamVersion) {
        stream.MarkFailed();
        return SerializationResult::Failure("Could not deserialize ZorvekDate with streamVersion: " + std::to_string(version));
    }
    // One check after the three reads is enough, since the locals reach the fields only when all
    // of them succeeded.
    const std::int32_t day = stream.ReadInt();
    const std::int32_t month = stream.ReadInt();
    const std::int32_t year = stream.ReadInt();
    if (stream.Failed()) return SerializationResult::Failure("Could not deserialize ZorvekDate: the data ends early");
    Day = day;
    Month = month;
    Year = year;
    return SerializationResult::Success();
}
