#pragma once
// The crew perks and their fixed properties. A percentage perk's value is a fraction (0.25 is 25
// percent); any other perk's value is a whole number.

#include <cstdint>
#include <string>

enum class CrewMemberPerkTypes : std::int32_t {
    None = 0,
    Income = 1,
    OfflineIncome = 2,
    Duration = 3,
    ExtraLootChance = 4,
    BonusLevel = 5,
};

class CrewMemberPerkTypesExtension {
public:
    static bool isPercentage(CrewMemberPerkTypes type);
    // Lower is better.
    static bool isNegative(CrewMemberPerkTypes type);
    // "+25%", "-10%", "+3": a sign for values >= 0, the value rounded half to even.
    static std::string formatValueString(CrewMemberPerkTypes type, float value);
};
