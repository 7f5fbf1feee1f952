#pragma once
// How each crew perk is shown: its icon and its name. The first entry of a type wins.

#include <vector>

#include "engine/ui/sprite.h"
#include "statedb/partitions/crew_member_perk_types.h"
#include "ui/framework/localizable_text_property.h"

struct CrewMemberPerkUIEntry {
    CrewMemberPerkTypes type = CrewMemberPerkTypes::None;
    engine::SpriteRef icon;
    LocalizableTextProperty name;
};

struct CrewMemberPerkUIConfig {
    std::vector<CrewMemberPerkUIEntry> perkList;

    // The first entry of the type, or null.
    const CrewMemberPerkUIEntry* GetPerkUI(CrewMemberPerkTypes type) const {
        for (const CrewMemberPerkUIEntry& entry : perkList) {
            if (entry.type == type) return &entry;
        }
        return nullptr;
    }
};
