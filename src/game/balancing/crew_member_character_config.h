/*
 * Describes one crew character as a loadable asset and defines a list of references to such
 * assets. A newly constructed config is a male human with empty strings until Read hands its
 * members to the reader.
 */
#pragma once
// A crew member's look: species, gender and the pictures (by image name).

#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"
#include "foundation/generic_list.h"
#include "game/balancing/crew_member_species.h"

struct CrewMemberCharacterConfig {
    static constexpr std::string_view AssetFolder = "crew/characters";

    std::string id;
    CrewMemberSpecies species = CrewMemberSpecies::Human;
    CrewMemberGender gender = CrewMemberGender::Male;
    std::string portrait;
    std::string figure;

    void Read(engine::AssetReader& reader) {
        reader.Field("id", id);
        reader.Field("species", species);
        reader.Field("gender", gender);
        reader.Field("portrait", portrait);
        reader.Field("figure", figure);
    }
};

// Holds references, not configs, so several lists can name the same character asset.
class CrewMemberCharacterConfigList : public GenericList<engine::AssetRef<CrewMemberCharacterConfig>> {};
