#pragma once
// The configs and answers of the screens the tower hub pushes. The screens belong to the tower
// view, the shop, the menus and the mini-game, which are built on the game core; each of them
// takes its config type from here (`using Config = IdleRewardScreenConfig;`), so the hub can fill
// a config without knowing the screen.

#include <cstdint>
#include <string>

#include "game/balancing/tower_balancing.h"
#include "transactions/stored_enums.h"
#include "ui/framework/screen_config.h"

// The hangar screen of one floor. Answers true when a rewarded ad was watched while it was open.
class FloorUpgradeScreenConfig : public TypedScreenConfig<bool> {
public:
    const TowerBalancing* balancing = nullptr;
    std::int32_t FloorId = 0;
};

// The offline earnings, in the normal, VIP and no-ads look. Answers how the player took them:
// `videoResult` for the variant's own collect button, VideoAd or Premium for a doubling.
class IdleRewardScreenConfig : public TypedScreenConfig<VideoResult> {
public:
    std::int32_t cost = 0;  // the SpaceCash price of doubling
    double credits = 0;
    VideoResult videoResult = VideoResult::None;
};

// The player-level reward screen.
class LevelUpScreenConfig : public ScreenConfig {};

// The sections of the premium shop a caller can scroll it to.
enum class ShopType : std::int32_t {
    Unknown = 0,
    PremiumCurrency = 1,
    Boosts = 2,
    Energy = 3,
    InstantCreditsItems = 4,
};

class PremiumShopScreenConfig : public ScreenConfig {
public:
    ShopType type = ShopType::Unknown;
};

class ItemInventoryScreenConfig : public ScreenConfig {};

// The template names under which the shop registers its two screens before the tower scene is
// built.
inline constexpr const char* PremiumShopScreenTemplate = "PremiumShopScreen";
inline constexpr const char* ItemInventoryScreenTemplate = "ItemInventoryScreen";

// Whether to leave the game: true leaves.
class LeaveGameScreenConfig : public TypedScreenConfig<bool> {};

class GameMenuScreenConfig : public ScreenConfig {};

// The double-income offer of the current tower, in the normal, VIP and no-ads look.
class DoubleIncomeBoostScreenConfig : public ScreenConfig {
public:
    const TowerBalancing* balancing = nullptr;
};

// The tower map's answer: `valid` is false when it was closed without a choice.
struct MapScreenResult {
    bool valid = false;
    std::string towerId;
};

class MapScreenConfig : public TypedScreenConfig<MapScreenResult> {};

// No energy left: true opens the shop on its energy section.
class NoEnergyScreenConfig : public TypedScreenConfig<bool> {};
