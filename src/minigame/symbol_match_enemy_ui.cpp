/*
 * Shows the enemy with a random picture and a fly-in, and swaps it for an explosion.
 */
#include "minigame/symbol_match_enemy_ui.h"

#include "engine/system/random.h"

void SymbolMatchEnemyUI::OnCreate() {
    if (engine::Object* shown = container.Get()) shown->SetActive(false);
}

void SymbolMatchEnemyUI::FlyIn() {
    // Activated before the clip is played, because the playfield puts the clip player on this
    // container.
    if (engine::Object* shown = container.Get()) shown->SetActive(true);
    if (imageList.Count() > 0) {
        const int index = engine::Random().NextInt(0, static_cast<int>(imageList.Count()));
        const engine::SpriteRef* picture = imageList.Item(static_cast<std::size_t>(index));
        if (engine::Image* image = enemyImage.Get(); image != nullptr && picture != nullptr) image->sprite = *picture;
    }
    if (engine::ClipPlayer* player = flyInAnim.Get()) {
        player->Rewind();
        player->Play();
    }
}

void SymbolMatchEnemyUI::Explode() {
    // The explosion's animator has to sit outside the container, or hiding the enemy would hide
    // the burst too.
    if (engine::Object* shown = container.Get()) shown->SetActive(false);
    if (engine::Animator* animator = explosionAnimator.Get()) animator->SetTrigger("explode");
}
