#pragma once
// The player's A/B group as stored in the database, and the groups this client offers.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/data_stream.h"

class ABGroupUtil {
public:
    // The group a player has before the database can say: while it starts up, or when no group
    // could be drawn.
    static constexpr std::string_view NoGroup = "<none>";

    // NoGroup while the game's database is not ready; otherwise the stored group, absent when
    // none was ever stored.
    static NullableString ABGroup();
    // The groups this client offers, in order.
    static std::vector<std::string> AvailableGroups();
    // One of AvailableGroups drawn uniformly with the game's random source; NoGroup when there
    // is none.
    static std::string GetRandomABGroup();
};
