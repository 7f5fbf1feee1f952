#pragma once
// What the crew screen of one ship's crew slot is pushed with. It answers true when a rewarded
// video was watched on it.

#include <cstdint>

#include "game/balancing/tower_balancing.h"
#include "ui/framework/screen_config.h"

// The crew screen's template, registered by the menus.
inline constexpr const char* CrewMemberListScreenTemplateName = "CrewMemberListScreen";

class CrewMemberListScreenConfig : public TypedScreenConfig<bool> {
public:
    const TowerBalancing* balancing = nullptr;
    std::int32_t floorId = 0;
    std::int32_t shipIdx = 0;
    std::int32_t crewIdx = 0;
};
