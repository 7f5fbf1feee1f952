#pragma once
// One perk slot of a crew rarity tier: the perks it may roll, each with its chance and value range.

#include <string_view>

#include "engine/assets/asset_reader.h"
#include "foundation/generic_list.h"
#include "statedb/partitions/crew_member_perk_types.h"

struct CrewMemberPerkEntry {
    CrewMemberPerkTypes type = CrewMemberPerkTypes::None;
    float chance = 0;
    float minValue = 0;  // a fraction for percentage perks (0.1 is 10 %), whole levels otherwise
    float maxValue = 0;

    void Read(engine::AssetReader& reader) {
        reader.Field("type", type);
        reader.Field("chance", chance);
        reader.Field("minValue", minValue);
        reader.Field("maxValue", maxValue);
    }
};

class CrewMemberPerkEntryList : public GenericList<CrewMemberPerkEntry> {};

struct CrewMemberPerksConfig {
    static constexpr std::string_view AssetFolder = "crew/perks";

    CrewMemberPerkEntryList perks;

    void Read(engine::AssetReader& reader) { reader.Field("perks", perks.data); }
};
