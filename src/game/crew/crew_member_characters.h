#pragma once
// Lookups and the draw over the characters a tower's crew is made of.

#include <string_view>
#include <vector>

#include "game/balancing/crew_member_character_config.h"

class CrewMemberCharacters {
public:
    // A uniformly drawn character (one draw); null for a list without characters.
    static const CrewMemberCharacterConfig* GetRandomCharacter(const CrewMemberCharacterConfigList& characters);
    // The first character with that id, or null.
    static const CrewMemberCharacterConfig* GetCharacterById(const CrewMemberCharacterConfigList& characters,
                                                             std::string_view id);
    // The distinct species, in list order.
    static std::vector<CrewMemberSpecies> GetSpecies(const CrewMemberCharacterConfigList& characters);
    // The distinct genders among the characters of a species, in list order.
    static std::vector<CrewMemberGender> GetGenders(const CrewMemberCharacterConfigList& characters,
                                                    CrewMemberSpecies species);
};
