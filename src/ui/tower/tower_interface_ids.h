#pragma once
// The interface ids of everything the player can tap in the tower scene, in one place: input
// scripts, conditions and the tutorial reach the buttons by these names.

namespace TowerInterfaceIds {

inline constexpr const char* IdleRewardCollect = "idle_reward_collect";
inline constexpr const char* IdleRewardVipCollect = "idle_reward_vip_collect";
inline constexpr const char* IdleRewardNoAdsCollect = "idle_reward_no_ads_collect";
inline constexpr const char* LeaveGameYes = "leave_game_yes";
inline constexpr const char* LeaveGameNo = "leave_game_no";

}  // namespace TowerInterfaceIds
