/*
 * Stores a timeframe as its own version and flag followed by two complete dates, each written and
 * read by `ZorvekDate` with a version of its own. Start comes before End in both directions.
 */
#include "foundation/zorvek_timeframe.h"

#include <string>

namespace {
constexpr std::int32_t streamVersion = 1;
}

void ZorvekTimeframe::Serialize(DataStream& stream) const {
    stream.Write(streamVersion);
    stream.Write(IsLocalTime);
    Start.Serialize(stream);
    End.Serialize(stream);
}

SerializationResult ZorvekTimeframe::Deserialize(DataStream& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return SerializationResult::Failure("Could not deserialize ZorvekTimeframe: the data ends early");
    if (version != streamVersion) {
        stream.MarkFailed();
        return SerializationResult::Failure("Could not deserialize ZorvekTimeframe with streamVersion: " +
                                            std::to_string(version));
    }
    const bool isLocalTime = stream.ReadBool();
    if (stream.Failed()) return SerializationResult::Failure("Could not deserialize ZorvekTimeframe: the data ends early");
    ZorvekDate start;
    ZorvekDate end;
    // A date that fails returns its own message. Both are read into locals, so a good start with a
    // bad end changes nothing here.
    if (SerializationResult result = start.Deserialize(stream); !result) return result;
    if (SerializationResult result = end.Deserialize(stream); !result) return result;
    IsLocalTime = isLocalTime;
    Start = start;
    End = end;
    return SerializationResult::Success();
}
