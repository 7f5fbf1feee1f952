#include "statedb/partitions/item_types.h"

#include <map>

namespace {

using engine::TicksPerDay;
using engine::TicksPerHour;
using engine::TicksPerMinute;
using engine::TimeSpan;

struct ItemFacts {
    bool boost = false;
    bool instantCredits = false;
    TimeSpan duration;
    GlobalBoostTypes boostType = GlobalBoostTypes::Unknown;
};

const std::map<ItemTypes, ItemFacts>& Table() {
    static const std::map<ItemTypes, ItemFacts> table{
        {ItemTypes::Boost_x2_1h, {true, false, {1 * TicksPerHour}, GlobalBoostTypes::Boost_x2_Item}},
        {ItemTypes::Boost_x2_12h, {true, false, {12 * TicksPerHour}, GlobalBoostTypes::Boost_x2_Item}},
        {ItemTypes::Boost_x5_7d, {true, false, {7 * TicksPerDay}, GlobalBoostTypes::Boost_x5_Item}},
        {ItemTypes::Boost_x10_2h, {true, false, {2 * TicksPerHour}, GlobalBoostTypes::Boost_x10_Item}},
        {ItemTypes::Boost_x10_12h, {true, false, {12 * TicksPerHour}, GlobalBoostTypes::Boost_x10_Item}},
        {ItemTypes::Boost_x100_30m, {true, false, {30 * TicksPerMinute}, GlobalBoostTypes::Boost_x100_Item}},
        {ItemTypes::Credits_1h, {false, true, {1 * TicksPerHour}, GlobalBoostTypes::Unknown}},
        {ItemTypes::Credits_3h, {false, true, {3 * TicksPerHour}, GlobalBoostTypes::Unknown}},
    };
    return table;
}

ItemFacts FactsOf(ItemTypes type) {
    auto it = Table().find(type);
    return it == Table().end() ? ItemFacts{} : it->second;
}

}  // namespace

TimeSpan ItemTypesExtension::Duration(ItemTypes type) { return FactsOf(type).duration; }
bool ItemTypesExtension::IsBoost(ItemTypes type) { return FactsOf(type).boost; }
bool ItemTypesExtension::IsInstantCredits(ItemTypes type) { return FactsOf(type).instantCredits; }

GlobalBoostTypes BoostItemHelper::GetBoostType(ItemTypes type) { return FactsOf(type).boostType; }
TimeSpan BoostItemHelper::GetBoostDuration(ItemTypes type) { return FactsOf(type).duration; }
