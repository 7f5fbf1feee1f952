/*
 * Draws and looks up characters in a config list and gathers the distinct species and genders
 * found there. The character pointers it returns are borrowed from the list's entries, not copies.
 */
#include "game/crew/crew_member_characters.h"

#include <algorithm>

#include "engine/system/random.h"

const CrewMemberCharacterConfig* CrewMemberCharacters::GetRandomCharacter(const CrewMemberCharacterConfigList& characters) {
    if (characters.Count() == 0) return nullptr;
    // The count is passed as the upper bound and must be excluded by NextInt: three characters
    // give index 0, 1 or 2.
    const int index = engine::Random().NextInt(0, static_cast<int>(characters.Count()));
    // Null entries take part in the draw, so null can also come from a list that is not empty.
    return characters.data[static_cast<std::size_t>(index)].Get();
}

const CrewMemberCharacterConfig* CrewMemberCharacters::GetCharacterById(const CrewMemberCharacterConfigList& characters,
                                                                        std::string_view id) {
    for (const auto& character : characters) {
        if (character && character->id == id) return character.Get();
    }
    return nullptr;
}

std::vector<CrewMemberSpecies> CrewMemberCharacters::GetSpecies(const CrewMemberCharacterConfigList& characters) {
    std::vector<CrewMemberSpecies> species;
    for (const auto& character : characters) {
        // Searching the result so far keeps the order of first appearance: Human, Alien, Human
        // gives Human, Alien.
        if (character && std::find(species.begin(), species.end(), character->species) == species.end()) {
            species.push_back(character->species);
        }
    }
    return species;
}

std::vector<CrewMemberGender> CrewMemberCharacters::GetGenders(const CrewMemberCharacterConfigList& characters,
                                                               CrewMemberSpecies species) {
    std::vector<CrewMemberGender> genders;
    for (const auto& character : characters) {
        if (character && character->species == species &&
            std::find(genders.begin(), genders.end(), character->gender) == genders.end()) {
            genders.push_back(character->gender);
        }
    }
    return genders;
}
