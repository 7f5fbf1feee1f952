/*
 * Ties one use of a pooled object to one run of its clip: the update polls the player each frame
 * and, once it is stopped or absent, runs the callbacks and then releases the object.
 */
#include "ui/framework/fx_layer_full_screen_fx.h"

#include "foundation/pooled_object_manager.h"

engine::ClipPlayer* FullScreenFX::Player() {
    if (!animation.Exists()) animation = engine::ComponentHandle<engine::ClipPlayer>(GetComponent<engine::ClipPlayer>());
    return animation.Get();
}

void FullScreenFX::OnCreate() { Player(); }

void FullScreenFX::SetPlaybackFinishedCallback(engine::Action callback) { playbackFinished->AddCallback(std::move(callback)); }

void FullScreenFX::OnPooledInit() {
    // A new list per use drops callbacks left from the last one, so a callback has to be added
    // after this has run.
    playbackFinished = std::make_unique<CallbackList>();
    if (engine::ClipPlayer* player = Player()) player->Play(animationClip);
}

void FullScreenFX::OnPooledRelease() {
    if (engine::ClipPlayer* player = Player()) player->Stop();
}

void FullScreenFX::OnUpdate(double) {
    const engine::ClipPlayer* player = Player();
    if (player != nullptr && player->IsPlaying()) return;
    // A clip that is missing or cannot play counts as played: its callbacks must not wait forever.
    playbackFinished->CallCallbacks();
    if (PooledObjectManager* pools = PooledObjectManager::Instance()) pools->ReleaseObject(this);
}
