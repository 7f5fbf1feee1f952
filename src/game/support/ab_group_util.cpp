/*
 * Reads the player's stored group from the statistics partition and draws a random one from a
 * fixed set; drawing stores nothing.
 */
#include "game/support/ab_group_util.h"

#include <set>

#include "engine/system/random.h"
#include "statedb/transaction_db_manager.h"

namespace {

const std::set<std::string>& availableGroups() {
    // A set keeps the names distinct and sorted, which fixes the order AvailableGroups returns.
    static const std::set<std::string> groups{"gameplay_v22_ref"};
    return groups;
}

}  // namespace

NullableString ABGroupUtil::ABGroup() {
    TransactionDBManager& database = TransactionDBManager::Instance();
    if (!database.IsReady()) return std::string(NoGroup);
    return database.Statistics().meta.ABGroup();
}

std::vector<std::string> ABGroupUtil::AvailableGroups() {
    return {availableGroups().begin(), availableGroups().end()};
}

std::string ABGroupUtil::GetRandomABGroup() {
    const std::vector<std::string> groups = AvailableGroups();
    if (groups.empty()) return std::string(NoGroup);
    // The size is the exclusive upper bound: with one group the draw is index 0.
    const int index = engine::Random().NextInt(0, static_cast<int>(groups.size()));
    return groups[static_cast<std::size_t>(index)];
}
