#include "minigame/symbol_match_resolve_ui.h"

void SymbolMatchResolveUI::PlayResolve(const SymbolList& code) {
    images.Show(code);
    if (engine::ClipPlayer* player = animation.Get()) {
        // From its start also when the last code's clip still plays.
        player->SetTime(resolveAnimation, 0);
        player->Play(resolveAnimation);
    }
}
