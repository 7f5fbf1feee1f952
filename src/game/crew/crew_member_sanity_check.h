#pragma once
// Data self-checks of the crew configs, for the data tools. Each reports every problem through
// the logger, with the checked asset as context, and answers whether there was none.

#include "foundation/sanity_check_logger.h"
#include "game/balancing/crew_member_drop_config.h"

class CrewMemberSanityCheck {
public:
    // The rarities, names and characters, and a names config for every species and gender that
    // a character has.
    static bool DoSanityCheck(const CrewMemberDropConfig& config, ISanityCheckLogger& logger);
    // Each entry, and chances that add up to exactly 1.
    static bool DoSanityCheck(const CrewMemberDropEntryList& rarities, ISanityCheckLogger& logger);
    // At least one perk slot, none of them missing.
    static bool DoSanityCheck(const CrewMemberDropEntry& entry, ISanityCheckLogger& logger);
    static bool DoSanityCheck(const CrewMemberCharacterConfigList& characters, ISanityCheckLogger& logger);
    static bool DoSanityCheck(const CrewMemberNamesConfigList& names, ISanityCheckLogger& logger);
    static bool DoSanityCheck(const CrewMemberNamesConfig& names, ISanityCheckLogger& logger);
    // No None perk; percentage bounds from -1 to 1; min not above max; chances adding up to 1.
    static bool DoSanityCheck(const CrewMemberPerksConfig& slot, ISanityCheckLogger& logger);
};
