#pragma once
// What a tower's crew config does: the price of each hire and the random candidates. A candidate
// is drawn in this order: tier and perks (GenerateRandomPerks), a character (GetRandomCharacter),
// a name for the character's species and gender (GenerateRandomName).

#include <cstdint>
#include <string>
#include <string_view>

#include "game/balancing/crew_member_drop_config.h"
#include "game/crew/crew_member_perk_roll.h"

class CrewMemberDrop {
public:
    // The price of the tower's n-th hire (the hiring screen passes the crew count + 1): the
    // listed exception for max(n, 1), else costBase x costFactor ^ (n - 1), the exponent 0 below
    // the second hire.
    static double GetCost(const CrewMemberDropConfig& config, std::int32_t crewMemberNumber);

    static CrewMemberPerkSet GenerateRandomPerks(const CrewMemberDropConfig& config, std::int32_t& tier) {
        return CrewMemberPerkRoll::GenerateRandomPerks(config.rarities, tier);
    }
    // Null for a config without characters.
    static const CrewMemberCharacterConfig* GetRandomCharacter(const CrewMemberDropConfig& config);
    static std::string GenerateRandomName(const CrewMemberDropConfig& config, CrewMemberSpecies species,
                                          CrewMemberGender gender);
    static const CrewMemberCharacterConfig* GetCharacterById(const CrewMemberDropConfig& config, std::string_view id);
};
