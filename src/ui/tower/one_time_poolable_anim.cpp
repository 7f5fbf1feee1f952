/*
 * Runs a pooled effect from its clip: taking it from the pool rewinds and plays, and the update
 * gives it back once the clip has stopped.
 */
#include "ui/tower/one_time_poolable_anim.h"

#include "foundation/pooled_object_manager.h"

void OneTimePoolableAnim::StartAnimation() {
    if (engine::ClipPlayer* player = anim.Get()) player->Play();
}

// A reused copy may stand anywhere in its clip, hence the rewind. Playing already here keeps an
// update that comes before StartAnimation from releasing the copy at once.
void OneTimePoolableAnim::OnPooledInit() {
    if (engine::ClipPlayer* player = anim.Get()) {
        player->Rewind();
        player->Play();
    }
}

void OneTimePoolableAnim::OnPooledRelease() {
    if (engine::ClipPlayer* player = anim.Get()) player->Stop();
}

void OneTimePoolableAnim::OnUpdate(double) {
    const engine::ClipPlayer* player = anim.Get();
    // A missing player counts as finished, so such a copy also goes back.
    if (player != nullptr && player->IsPlaying()) return;
    if (PooledObjectManager* pools = PooledObjectManager::Instance()) pools->ReleaseObject(this);
}

void OneTimePoolableTextAnim::StartAnimation(const std::string& shown) {
    if (engine::Text* label = text.Get()) label->text = shown;
    OneTimePoolableAnim::StartAnimation();
}
