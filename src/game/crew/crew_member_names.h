#pragma once
// Names for new crew members: a first name from the list of the member's species and gender, a
// blank and a last initial.

#include <array>
#include <string>
#include <string_view>

#include "game/balancing/crew_member_names_config.h"

class CrewMemberNames {
public:
    // "A." to "Z.".
    static const std::array<std::string, 26>& LastNames();

    // A first name drawn from the first list of that species and gender (empty when there is no
    // such list or it holds no name), a blank, and a drawn last initial. Draws, in order: the
    // first name (only when there are names to draw from), then the initial.
    static std::string GenerateRandomName(const CrewMemberNamesConfigList& names, CrewMemberSpecies species,
                                          CrewMemberGender gender);
    static bool ContainsSpeciesGender(const CrewMemberNamesConfigList& names, CrewMemberSpecies species,
                                      CrewMemberGender gender);
    // A uniformly drawn first name of the list; empty when it holds none.
    static std::string GetRandomName(const CrewMemberNamesConfig& names);

private:
    static const CrewMemberNamesConfig* Find(const CrewMemberNamesConfigList& names, CrewMemberSpecies species,
                                             CrewMemberGender gender);
};
