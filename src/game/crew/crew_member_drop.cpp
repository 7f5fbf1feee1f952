/*
 * Prices a hire from the config and hands the candidate draws and lookups on to the character and
 * name helpers.
 */
#include "game/crew/crew_member_drop.h"

#include <cmath>

#include "game/crew/crew_member_characters.h"
#include "game/crew/crew_member_names.h"

double CrewMemberDrop::GetCost(const CrewMemberDropConfig& config, std::int32_t crewMemberNumber) {
    const std::int32_t key = crewMemberNumber < 2 ? 1 : crewMemberNumber;
    // The first exception with the key wins and replaces the formula outright, for that hire
    // alone.
    for (const IntDoublePair& exception : config.costExceptions) {
        if (exception.Key == key) return exception.Value;
    }
    // With costBase 100 and costFactor 2, hire 1 costs 100 and hire 3 costs 100 x 2^2 = 400.
    const double exponent = crewMemberNumber < 2 ? 0.0 : static_cast<double>(crewMemberNumber) - 1.0;
    return config.costBase * std::pow(config.costFactor, exponent);
}

const CrewMemberCharacterConfig* CrewMemberDrop::GetRandomCharacter(const CrewMemberDropConfig& config) {
    return CrewMemberCharacters::GetRandomCharacter(config.characters);
}

std::string CrewMemberDrop::GenerateRandomName(const CrewMemberDropConfig& config, CrewMemberSpecies species,
                                               CrewMemberGender gender) {
    return CrewMemberNames::GenerateRandomName(config.names, species, gender);
}

const CrewMemberCharacterConfig* CrewMemberDrop::GetCharacterById(const CrewMemberDropConfig& config, std::string_view id) {
    return CrewMemberCharacters::GetCharacterById(config.characters, id);
}
