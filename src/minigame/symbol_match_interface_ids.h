#pragma once
// The interface ids of the mini-game's screens: input scripts and the tutorial reach the buttons
// by these names. The board's cells are "sm_cell_0" to "sm_cell_7" in board order.

namespace SymbolMatchInterfaceIds {

inline constexpr const char* HudClose = "sm_hud_close";
inline constexpr const char* StartPlay = "sm_start_play";
inline constexpr const char* StartClose = "sm_start_close";
inline constexpr const char* PauseLeave = "sm_pause_leave";
inline constexpr const char* PauseContinue = "sm_pause_continue";
inline constexpr const char* PauseClose = "sm_pause_close";
inline constexpr const char* ContinuePlay = "sm_continue_play";
inline constexpr const char* ContinueLeave = "sm_continue_leave";
inline constexpr const char* ScoreTake = "sm_score_take";
inline constexpr const char* NoEnergyShop = "sm_noenergy_shop";
inline constexpr const char* NoEnergyLeave = "sm_noenergy_leave";
inline constexpr const char* AdWatch = "sm_ad_watch";
inline constexpr const char* AdTake = "sm_ad_take";
inline constexpr const char* AdRewardTake = "sm_adreward_take";

}  // namespace SymbolMatchInterfaceIds
