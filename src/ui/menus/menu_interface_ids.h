#pragma once
// The interface ids of the menus around the tower, in one place: input scripts, conditions and
// the tutorial reach the buttons by these names. A language button's id is LanguagePrefix + the
// language's name ("lang_PT_BR"); the crew list's entries carry "0_<index>", the form of the
// hangar's crew slots of ship 0.

namespace MenuInterfaceIds {

inline constexpr const char* MenuClose = "menu_close";
inline constexpr const char* MenuOutside = "menu_outside";
inline constexpr const char* Music = "menu_music";
inline constexpr const char* Sfx = "menu_sfx";
inline constexpr const char* Sleep = "menu_sleep";
inline constexpr const char* Texts = "menu_texts";
inline constexpr const char* Language = "menu_language";
inline constexpr const char* Support = "menu_support";
inline constexpr const char* Discord = "menu_discord";
inline constexpr const char* Facebook = "menu_facebook";
inline constexpr const char* SignIn = "menu_signin";
inline constexpr const char* Leaderboards = "menu_leaderboards";
inline constexpr const char* Achievements = "menu_achievements";
inline constexpr const char* Restore = "menu_restore";
inline constexpr const char* Tos = "menu_tos";
inline constexpr const char* Privacy = "menu_privacy";
inline constexpr const char* Subscription = "menu_subscription";
inline constexpr const char* XPromo = "menu_xpromo";

inline constexpr const char* LanguageClose = "lang_close";
inline constexpr const char* LanguageOutside = "lang_outside";
inline constexpr const char* LanguagePrefix = "lang_";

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
