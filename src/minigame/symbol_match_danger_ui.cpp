/*
 * Plays the danger clip from its start; without a player nothing happens.
 */
#include "minigame/symbol_match_danger_ui.h"

void SymbolMatchDangerUI::ShowDanger() {
    if (engine::ClipPlayer* player = dangerAnimation.Get()) {
        player->Rewind();
        player->Play();
    }
}
