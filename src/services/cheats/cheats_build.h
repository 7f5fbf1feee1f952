#pragma once
// Whether this build has the developer cheat menu (CMake option ST_CHEATS). Without it the cheat
// controllers remove themselves as soon as they are made and no cheat is registered, so nothing
// a player does can reach a cheat action.

#ifndef ST_CHEATS
#define ST_CHEATS 0
#endif

inline constexpr bool CheatsBuiltIn = ST_CHEATS != 0;
