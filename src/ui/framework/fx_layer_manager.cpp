/*
 * Starts effects by taking a pooled copy of a template and parenting it under this layer's object.
 * The three play methods share one helper and turn its null into false. Nothing here tracks a copy
 * once it has started.
 */
#include "ui/framework/fx_layer_manager.h"

#include "engine/core/world.h"
#include "foundation/poolable.h"
#include "foundation/pooled_object_manager.h"
#include "ui/framework/fx_layer_combo_effect.h"
#include "ui/framework/fx_layer_full_screen_fx.h"

FXLayerManager* FXLayerManager::instance = nullptr;

FXLayerManager* FXLayerManager::Instance() { return instance; }

void FXLayerManager::OnCreate() {
    if (instance != nullptr && instance != this) {
        // The duplicate never touches `instance`, and OnDestroy clears it only for its owner, so
        // the first layer stays reachable.
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
}

void FXLayerManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Object* FXLayerManager::TakeUnderLayer(Poolable* effectTemplate) {
    if (effectTemplate == nullptr) return nullptr;
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* copy = pools != nullptr ? pools->GetObject(effectTemplate) : nullptr;
    if (copy != nullptr) copy->SetParent(&GetObject(), false);
    return copy;
}

bool FXLayerManager::PlayBoostAnimation() { return TakeUnderLayer(boostAnimation) != nullptr; }

bool FXLayerManager::PlayMissionFinishedAnimation(engine::Action callback) {
    // Only a full-screen effect calls back; the caller waits for the callback, so anything else
    // must not count as played.
    if (dynamic_cast<FullScreenFX*>(missionFinishedAnimation) == nullptr) return false;
    engine::Object* copy = TakeUnderLayer(missionFinishedAnimation);
    FullScreenFX* effect = copy != nullptr ? copy->GetComponent<FullScreenFX>() : nullptr;
    if (effect == nullptr) return false;
    // Added only now because FullScreenFX::OnPooledInit replaces the callback list; a callback
    // added before that would be lost.
    effect->SetPlaybackFinishedCallback(std::move(callback));
    return true;
}

bool FXLayerManager::PlayComboAnimation(bool fast) {
    engine::Object* copy = TakeUnderLayer(symbolMatchComboScreenFx);
    if (copy == nullptr) return false;
    // A copy without the combo component still counts as played; it just gets no fast flag.
    if (IFxLayerComboEffect* combo = copy->GetComponent<IFxLayerComboEffect>()) combo->SetFast(fast);
    return true;
}
