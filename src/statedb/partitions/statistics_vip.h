#pragma once
// The VIP bookkeeping: per subscription product the last daily-reward check, and the VIP offer
// prompt's last showing and count. The index keeps full date-time precision, the JSON list only
// whole seconds.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/system/date_time.h"
#include "foundation/data_stream.h"
#include "statedb/partitions/insertion_ordered_map.h"
#include "statedb/partitions/wrapping_math.h"

class JsonFieldWriter;

struct DailyRewardCheckEntry {
    NullableString id;  // the subscription product id
    std::int32_t lastCheck = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("id", id);
        fields("lastCheck", lastCheck);
    }
};

class StatisticsVip {
public:
    // The stored check of the product, or the minimum date-time (tick 0) when there is none.
    engine::DateTime GetLastDailyRewardCheck(const std::string& productId) const;
    void SetLastDailyRewardCheck(const std::string& productId, engine::DateTime dateTime);

    engine::DateTime LastPopup() const;
    void SetLastPopup(engine::DateTime dateTime);
    std::int32_t ShowCount() const { return showCount; }
    void IncShowCount() { showCount = WrappingAdd(showCount, 1); }

    // Blob version 1: the checks as (product id, date-time ticks), then lastPopup and showCount.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    // Empty when the JSON form can be used; otherwise what is wrong with it. A product named twice
    // has no single check, so such a list is refused.
    std::string ValidateJson() const;

    template <class Fields>
    void VisitFields(Fields& fields) {
        if constexpr (std::is_same_v<Fields, JsonFieldWriter>) {
            fields("dailyRewardChecks", ChecksForJson());
        } else {
            fields("dailyRewardChecks", dailyRewardChecks);
            lookup.Reset();
        }
        fields("lastPopup", lastPopup);
        fields("showCount", showCount);
    }

private:
    using Index = LazyIndex<std::string, engine::DateTime>;
    Index::Map& Lookup() const;
    std::vector<DailyRewardCheckEntry> ChecksForJson() const;

    std::vector<DailyRewardCheckEntry> dailyRewardChecks;
    std::int32_t lastPopup = 0;
    std::int32_t showCount = 0;
    Index lookup;
};
