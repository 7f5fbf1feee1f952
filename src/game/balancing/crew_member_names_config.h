/*
 * Ties one pool of names to one species and gender, as an asset that Read fills. A list of
 * references lets a config combine several pools.
 */
#pragma once
// The first names crew members of one species and gender are drawn from.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "foundation/generic_list.h"
#include "game/balancing/crew_member_species.h"

struct CrewMemberNamesConfig {
    static constexpr std::string_view AssetFolder = "crew/names";

    // Until Read runs, the pool counts as human and male, with no names in it.
    CrewMemberSpecies species = CrewMemberSpecies::Human;
    CrewMemberGender gender = CrewMemberGender::Male;
    std::vector<std::string> names;

    void Read(engine::AssetReader& reader) {
        reader.Field("species", species);
        reader.Field("gender", gender);
        reader.Field("names", names);
    }
};

class CrewMemberNamesConfigList : public GenericList<engine::AssetRef<CrewMemberNamesConfig>> {};
