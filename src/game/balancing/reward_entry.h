#pragma once
// The rewards of a player level. One entry is the record's own reward type, so the balancing and
// the level-up record never hold two versions of it.

#include "foundation/generic_list.h"
#include "transactions/game_hooks.h"

class RewardList : public GenericList<RewardEntry> {};
