#pragma once
// The interface ids of everything the player can tap in the tower scene, in one place: input
// scripts, conditions and the tutorial reach the buttons by these names.

namespace TowerInterfaceIds {

// The offline-earnings dialog has one look at a time, so its three variants share these.
inline constexpr const char* IdleRewardTake = "idle_take";
inline constexpr const char* IdleRewardWatch = "idle_watch";
inline constexpr const char* LeaveGameYes = "leave_game_yes";
inline constexpr const char* LeaveGameNo = "leave_game_no";
inline constexpr const char* HudLevel = "hud_level";
inline constexpr const char* HudMiniGame = "hud_minigame";
inline constexpr const char* HudShop = "hud_shop";
inline constexpr const char* HudInventory = "hud_inventory";
inline constexpr const char* HudBoost = "hud_boost";
inline constexpr const char* HudMap = "hud_map";
inline constexpr const char* HudCredits = "hud_credits";
inline constexpr const char* HudSpaceCash = "hud_spacecash";
inline constexpr const char* LevelUpTake = "levelup_take";

// The dialog shown instead of the mini-game when the player has no energy.
inline constexpr const char* NoEnergyShop = "noenergy_shop";
inline constexpr const char* NoEnergyClose = "noenergy_close";
inline constexpr const char* NoEnergyOutside = "noenergy_outside";

// The bonus ads and the no-ads offer: the HUD's buttons and the offer screen.
inline constexpr const char* HudBonusSpeed = "hud_bonus_speed";
inline constexpr const char* HudBonusCredits = "hud_bonus_credits";
inline constexpr const char* HudBonusVipShip = "hud_bonus_vipship";
inline constexpr const char* HudNoAds = "hud_no_ads";
inline constexpr const char* BonusWatch = "bonus_watch";
inline constexpr const char* BonusClose = "bonus_close";
inline constexpr const char* BonusOutside = "bonus_outside";
inline constexpr const char* BonusNoAds = "bonus_no_ads";

// The flying chest's offer and reward screens.
inline constexpr const char* ChestWatch = "chest_watch";
inline constexpr const char* ChestClose = "chest_close";
inline constexpr const char* ChestOutside = "chest_outside";
inline constexpr const char* ChestTake = "chest_take";

// The hangar: a buy button's id is the prefix and the slot index; a crew slot's is the ship index,
// "_" and the slot index.
inline constexpr const char* HangarClose = "hangar_close";
inline constexpr const char* HangarInfo = "hangar_info";
inline constexpr const char* HangarOutside = "hangar_outside";
inline constexpr const char* BuyShipPrefix = "buyship_";
inline constexpr const char* NewShipOk = "newship_ok";
inline constexpr const char* ShipUnlockedOk = "shipunlocked_ok";
}  // namespace TowerInterfaceIds
