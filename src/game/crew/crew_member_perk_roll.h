#pragma once
// Rolls a crew candidate's rarity tier and perks from the drop entries of a tower's crew config.
// Every draw comes from the game's random source (engine::Random()), in this order: one draw for
// the tier, then for each perk slot of the tier one draw for the perk type and one for its value.

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "game/balancing/crew_member_drop_config.h"
#include "statedb/partitions/towers_crew.h"

// The perks of one candidate: one (type, value) per perk slot of its tier, in slot order, no type
// twice.
using CrewMemberPerkSet = std::vector<PerkPair>;

class CrewMemberPerkRoll {
public:
    // Walks the entries adding up their chances and takes the first at which a uniform draw between 0 and 1
    // is at or below the running sum; the first entry when the chances end below the draw. Its
    // tier goes to `tier`. An empty list gives tier 0 and no perks.
    static CrewMemberPerkSet GenerateRandomPerks(const CrewMemberDropEntryList& rarities, std::int32_t& tier);

    // One perk per slot of the entry, each drawn among the types not yet taken. A slot whose
    // config is missing, or whose types are all taken, adds nothing.
    static CrewMemberPerkSet GeneratePerks(const CrewMemberDropEntry& entry);

    // One perk of the slot, its type drawn by chance among the entries whose type is not in
    // `ignore` (the chances scaled to their total), its value by GenerateRandomValue. None when
    // no entry is left.
    static std::optional<PerkPair> GeneratePerk(const CrewMemberPerksConfig& slot, const std::set<CrewMemberPerkTypes>& ignore);

    // A value drawn between the entry's bounds, rounded half to even: to a whole percent for a
    // percentage perk (0.125 gives 0.12), to a whole number otherwise (2.5 gives 2).
    static float GenerateRandomValue(const CrewMemberPerkEntry& entry);
};
