#pragma once
// A calendar date of a config value. Stored form: int32 version 1, int32 Day, int32 Month,
// int32 Year.

#include <cstdint>

#include "foundation/data_stream_serializable.h"

class ZorvekDate : public IDataStreamSerializable {
public:
    std::int32_t Day = 1;
    std::int32_t Month = 1;
    std::int32_t Year = 1970;

    void Serialize(DataStream& stream) const override;
    // Fails, leaving the date as it was, on a version other than 1 or on data that ends early.
    SerializationResult Deserialize(DataStream& stream) override;

    friend bool operator==(const ZorvekDate& a, const ZorvekDate& b) {
        return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year;
    }
};
