#pragma once
// The pictures the hangar and its popups show by the image names of the ship and crew configs
// ("ships/shuttle", "ships/shuttle_small", "ships/shuttle_locked", "crew/portrait_..."). There is
// no artwork: each name gets a shape in the theme's colours, made once and kept.

#include <string>

#include "engine/ui/sprite.h"
#include "statedb/partitions/crew_member_perk_types.h"

namespace HangarPictures {

// A ship from the side; names ending in "_locked" give its dark outline, "_small" a smaller one.
// Null for an empty name.
engine::SpriteRef Ship(const std::string& imageName);
// A crew member's head in a colour of its own; null for an empty name.
engine::SpriteRef Portrait(const std::string& imageName);
// The empty crew slot.
engine::SpriteRef EmptyPortrait();
engine::SpriteRef PerkIcon(CrewMemberPerkTypes type);

}  // namespace HangarPictures
