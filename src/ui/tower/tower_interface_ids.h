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

// The hangar: a buy button's id is the prefix and the slot index; a crew slot's is the ship index,
// "_" and the slot index.
inline constexpr const char* HangarClose = "hangar_close";
inline constexpr const char* HangarInfo = "hangar_info";
inline constexpr const char* HangarOutside = "hangar_outside";
inline constexpr const char* BuyShipPrefix = "buyship_";
inline constexpr const char* NewShipOk = "newship_ok";
inline constexpr const char* ShipUnlockedOk = "shipunlocked_ok";
}  // namespace TowerInterfaceIds
