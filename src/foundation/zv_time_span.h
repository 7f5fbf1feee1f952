#pragma once
// A duration as config assets hold it: days, hours, minutes and seconds, each any int32 (negative
// and out-of-range parts simply add up).

#include <cstdint>

#include "engine/system/date_time.h"

namespace engine {
class AssetReader;
}

struct ZVTimeSpan {
    std::int32_t days = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;

    // The parts added up; a sum beyond the tick range saturates at its limits.
    engine::TimeSpan Timespan() const;

    // In an asset: {"days": 0, "hours": 1, "minutes": 30, "seconds": 0}.
    void Read(engine::AssetReader& reader);
};
