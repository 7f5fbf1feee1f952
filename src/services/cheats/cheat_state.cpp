/*
 * Holds the one CheatState, built on first use.
 */
#include "services/cheats/cheat_state.h"

CheatState& CheatState::Instance() {
    static CheatState state;
    return state;
}
