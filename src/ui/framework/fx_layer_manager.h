#pragma once
// Plays the full-screen effect animations on top of the game: the boost activation, the
// mini-game's mission-finished effect and its combo effect. Each play takes a copy from the
// effect's pool and hangs it under the layer with its own layout; the copy goes back by itself.
//
//   if (FXLayerManager* fx = FXLayerManager::Instance()) fx->PlayBoostAnimation();
//
// One live instance per scene; a second one destroys its own object.

#include "engine/core/component.h"
#include "engine/core/delegate.h"

class Poolable;

class FXLayerManager : public engine::Component {
public:
    // The live layer, or null; callers skip the effect when there is none.
    static FXLayerManager* Instance();

    // Each answers whether an effect started; false without a template or a copy of it.
    bool PlayBoostAnimation();
    // The callback runs once, when the effect has played. False, and the callback never runs,
    // without a full-screen effect template or a copy of it.
    bool PlayMissionFinishedAnimation(engine::Action callback);
    bool PlayComboAnimation(bool fast);

    // Set by the template: pooled `FullScreenFX` templates, and the combo effect's template.
    Poolable* boostAnimation = nullptr;
    Poolable* missionFinishedAnimation = nullptr;
    Poolable* symbolMatchComboScreenFx = nullptr;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // A copy of the template under the layer, keeping its local layout; null when none can be made.
    engine::Object* TakeUnderLayer(Poolable* effectTemplate);

    static FXLayerManager* instance;
};
