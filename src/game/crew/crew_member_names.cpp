/*
 * Builds a name from a drawn first name and a drawn initial, with one shared Pick doing both
 * draws. Find supplies the list for a species and gender, and both the generator and the
 * containment test rely on it.
 */
#include "game/crew/crew_member_names.h"

#include "engine/system/random.h"

namespace {

std::string Pick(const auto& list) {
    // Returning here keeps NextInt from being called with an empty range and uses up no random
    // number.
    if (list.empty()) return {};
    return list[static_cast<std::size_t>(engine::Random().NextInt(0, static_cast<int>(list.size())))];
}

}  // namespace

const std::array<std::string, 26>& CrewMemberNames::LastNames() {
    static const std::array<std::string, 26> initials = [] {
        std::array<std::string, 26> built;
        for (std::size_t i = 0; i < built.size(); ++i) built[i] = std::string(1, static_cast<char>('A' + i)) + ".";
        return built;
    }();
    return initials;
}

const CrewMemberNamesConfig* CrewMemberNames::Find(const CrewMemberNamesConfigList& names, CrewMemberSpecies species,
                                                   CrewMemberGender gender) {
    for (const auto& config : names) {
        if (config && config->species == species && config->gender == gender) return config.Get();
    }
    return nullptr;
}

std::string CrewMemberNames::GenerateRandomName(const CrewMemberNamesConfigList& names, CrewMemberSpecies species,
                                                CrewMemberGender gender) {
    const CrewMemberNamesConfig* config = Find(names, species, gender);
    // Drawn in its own statement because the operands of + have no fixed evaluation order, and the
    // first name must be drawn before the initial. Without a matching list the result starts with
    // the blank, as in " K.".
    const std::string firstName = config ? GetRandomName(*config) : std::string();
    return firstName + " " + Pick(LastNames());
}

bool CrewMemberNames::ContainsSpeciesGender(const CrewMemberNamesConfigList& names, CrewMemberSpecies species,
                                            CrewMemberGender gender) {
    return Find(names, species, gender) != nullptr;
}

std::string CrewMemberNames::GetRandomName(const CrewMemberNamesConfig& names) {
    return Pick(names.names);
}
