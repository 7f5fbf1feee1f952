#pragma once
// The enemy above the code: hidden until it flies in with a random picture, hidden again when it
// explodes.

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "foundation/generic_list.h"

class SymbolMatchEnemyImageList : public GenericList<engine::SpriteRef> {};

class SymbolMatchEnemyUI : public engine::Component {
public:
    // Set by the template.
    SymbolMatchEnemyImageList imageList;
    engine::ComponentHandle<engine::Image> enemyImage;
    engine::ComponentHandle<engine::ClipPlayer> flyInAnim;
    engine::ObjectHandle container;
    engine::ComponentHandle<engine::Animator> explosionAnimator;

    // Draws the picture from the engine's random source (one draw; none without pictures).
    void FlyIn();
    void Explode();

protected:
    void OnCreate() override;
};
