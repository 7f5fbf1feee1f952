/*
 * Shows a code with its start clip played from zero, then queues one further clip per step.
 */
#include "minigame/symbol_match_preview_ui.h"

void SymbolMatchPreviewUI::Initialize(const SymbolList& code) {
    images.Show(code);
    if (engine::ClipPlayer* player = animation.Get()) {
        // From its start also when the last code's clip still plays.
        player->SetTime(initAnimation, 0);
        player->Play(initAnimation);
    }
    animState = 0;
}

// The step also advances when nothing is queued, so from step 3 until the next Initialize no clip
// is added.
void SymbolMatchPreviewUI::NextAnim() {
    const std::string* next = animState == 0 ? &anim2 : animState == 1 ? &anim3 : animState == 2 ? &anim4 : nullptr;
    if (engine::ClipPlayer* player = animation.Get(); player != nullptr && next != nullptr) player->PlayQueued(*next);
    ++animState;
}
