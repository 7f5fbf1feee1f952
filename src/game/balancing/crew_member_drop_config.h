#pragma once
// A tower's crew hiring rules: the price of each hire, the rarity tiers with their perk slots, and
// the characters and names new crew members are drawn from.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "foundation/editor_lists.h"
#include "foundation/generic_list.h"
#include "game/balancing/crew_member_character_config.h"
#include "game/balancing/crew_member_names_config.h"
#include "game/balancing/crew_member_perks_config.h"

struct CrewMemberDropEntry {
    std::int32_t tier = 0;
    float chance = 0;  // share of all hires
    std::vector<engine::AssetRef<CrewMemberPerksConfig>> perks;  // one perk slot each

    void Read(engine::AssetReader& reader) {
        reader.Field("tier", tier);
        reader.Field("chance", chance);
        reader.Field("perks", perks);
    }
};

class CrewMemberDropEntryList : public GenericList<CrewMemberDropEntry> {};

struct CrewMemberDropConfig {
    static constexpr std::string_view AssetFolder = "crew/drop_configs";

    double costBase = 0;
    double costFactor = 0;
    IntDoublePairList costExceptions;  // hire number -> its fixed price
    CrewMemberDropEntryList rarities;
    CrewMemberCharacterConfigList characters;
    CrewMemberNamesConfigList names;

    void Read(engine::AssetReader& reader) {
        reader.Field("costBase", costBase);
        reader.Field("costFactor", costFactor);
        reader.Field("costExceptions", costExceptions.data);
        reader.Field("rarities", rarities.data);
        reader.Field("characters", characters.data);
        reader.Field("names", names.data);
    }
};
