#pragma once
// One-shot effects that play their clip once and go back to their pool by themselves: the floor
// upgrade burst, a ship's spawn flash and the floor bonus text ("+50%"). A caller takes one from
// the pool, parents it where it should appear and starts it; it keeps no reference.
//
//   engine::Object* burst = PooledObjectManager::Instance()->GetObject(upgradeBurst);
//   burst->SetParent(&floorObject, false);
//   burst->GetComponent<OneTimePoolableAnim>()->StartAnimation();

#include "engine/anim/clip_player.h"
#include "engine/core/object_handle.h"
#include "engine/ui/text.h"
#include "foundation/poolable.h"

#include <string>

class OneTimePoolableAnim : public Poolable {
public:
    // Set by the template: the player whose default clip is the effect.
    engine::ComponentHandle<engine::ClipPlayer> anim;

    // Plays the default clip from where it stands (from its start for a fresh copy).
    void StartAnimation();

    void OnPooledInit() override;
    void OnPooledRelease() override;

protected:
    // Back to the pool in the first frame the clip is no longer playing.
    void OnUpdate(double deltaSeconds) override;
};

class OneTimePoolableTextAnim : public OneTimePoolableAnim {
public:
    engine::ComponentHandle<engine::Text> text;

    // Shows `shown` on the label, then plays.
    void StartAnimation(const std::string& shown);
};
