/*
 * Classifies perks by set lookup and formats a perk's value with its sign and unit.
 */
#include "statedb/partitions/crew_member_perk_types.h"

#include <cmath>
#include <set>

namespace {

// The set is built on first use, so callers running during static initialization find it ready.
const std::set<CrewMemberPerkTypes>& PercentagePerks() {
    static const std::set<CrewMemberPerkTypes> perks{CrewMemberPerkTypes::Income, CrewMemberPerkTypes::OfflineIncome,
                                                     CrewMemberPerkTypes::Duration,
                                                     CrewMemberPerkTypes::ExtraLootChance};
    return perks;
}

// Duration is in both sets: it is shown as a percentage and counts as negative.
const std::set<CrewMemberPerkTypes>& NegativePerks() {
    static const std::set<CrewMemberPerkTypes> perks{CrewMemberPerkTypes::Duration};
    return perks;
}

}  // namespace

bool CrewMemberPerkTypesExtension::isPercentage(CrewMemberPerkTypes type) {
    return PercentagePerks().contains(type);
}

bool CrewMemberPerkTypesExtension::isNegative(CrewMemberPerkTypes type) {
    return NegativePerks().contains(type);
}

// Only the plus is added here; a minus comes from the number itself. An Income of 0.125 scales to
// 12.5 and gives "+12%", a Duration of -0.25 gives "-25%". isNegative plays no part.
std::string CrewMemberPerkTypesExtension::formatValueString(CrewMemberPerkTypes type, float value) {
    const std::string sign = value >= 0 ? "+" : "";
    // The scaling happens in single precision, as the value is stored; nearbyint rounds half to
    // even under the default rounding mode.
    const float shown = isPercentage(type) ? value * 100.0f : value;
    const auto rounded = static_cast<long long>(std::nearbyint(static_cast<double>(shown)));
    return sign + std::to_string(rounded) + (isPercentage(type) ? "%" : "");
}
