#pragma once
// The config of the daily VIP reward popup, which belongs to the menus, built on the game core.

#include <cstdint>

#include "ui/framework/screen_config.h"

// The SpaceCash waiting for a VIP member; taking it answers.
class DailyVipRewardPopupConfig : public ScreenConfig {
public:
    std::int32_t Amount = 0;
};
