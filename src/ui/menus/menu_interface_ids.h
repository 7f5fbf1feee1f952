#pragma once
// The interface ids of the menus around the tower, in one place: input scripts, conditions and
// the tutorial reach the buttons by these names. The crew list's entries carry "0_<index>", the
// form of the hangar's crew slots of ship 0.

namespace MenuInterfaceIds {

inline constexpr const char* CrewClose = "crew_close";
inline constexpr const char* CrewInfo = "crew_info";
inline constexpr const char* CrewHire = "crew_hire";
inline constexpr const char* CrewAssign = "crew_assign";
inline constexpr const char* CrewResign = "crew_resign";
inline constexpr const char* CrewOutside = "crew_outside";

inline constexpr const char* CrewRollReroll = "crewroll_reroll";
inline constexpr const char* CrewRollTakeA = "crewroll_take_a";
inline constexpr const char* CrewRollTakeB = "crewroll_take_b";
inline constexpr const char* CrewRollOutside = "crewroll_outside";

inline constexpr const char* MapClose = "map_close";
// Followed by the tile's tower id.
inline constexpr const char* MapEnterPrefix = "map_enter_";
inline constexpr const char* MapUnlockPrefix = "map_unlock_";
inline constexpr const char* MapLockedPrefix = "map_locked_";

}  // namespace MenuInterfaceIds
