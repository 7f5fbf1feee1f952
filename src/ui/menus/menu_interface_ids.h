#pragma once
// The interface ids of the game menu and the language picker, which scripts and the tutorial
// address. A language button's id is LanguagePrefix + the language's name ("lang_PT_BR").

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

}  // namespace MenuInterfaceIds
