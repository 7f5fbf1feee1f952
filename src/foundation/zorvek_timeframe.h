#pragma once
// A span of calendar dates of a config value. Stored form: int32 version 1, bool IsLocalTime,
// the ZorvekDate Start, the ZorvekDate End.

#include "foundation/data_stream_serializable.h"
#include "foundation/zorvek_date.h"

class ZorvekTimeframe : public IDataStreamSerializable {
public:
    ZorvekDate Start;
    ZorvekDate End;
    bool IsLocalTime = false;

    void Serialize(DataStream& stream) const override;
    // Fails, leaving the timeframe as it was, on a version other than 1 (its own or a date's) or
    // on data that ends early.
    SerializationResult Deserialize(DataStream& stream) override;

    friend bool operator==(const ZorvekTimeframe& a, const ZorvekTimeframe& b) {
        return a.Start == b.Start && a.End == b.End && a.IsLocalTime == b.IsLocalTime;
    }
};
