#pragma once
// A full-screen effect animation (a boost switching on, a mission finished): a pooled object
// that plays its clip from the moment it is taken from the pool and, in the first frame that
// finds the clip stopped, runs its finish callbacks once and goes back to its pool.

#include "engine/anim/clip_player.h"
#include "engine/core/delegate.h"
#include "engine/core/object_handle.h"
#include "foundation/callback_list.h"
#include "foundation/poolable.h"

#include <memory>
#include <string>

class FullScreenFX : public Poolable {
public:
    // Set by the template.
    engine::ComponentHandle<engine::ClipPlayer> animation;  // the one on its object when unset
    std::string animationClip;

    // Runs once when the clip has played; callbacks of an earlier use are gone.
    void SetPlaybackFinishedCallback(engine::Action callback);
    std::size_t PendingCallbackCount() const { return playbackFinished->Count(); }

    // A fresh finish list, and the clip starts.
    void OnPooledInit() override;
    // Stops the clip.
    void OnPooledRelease() override;

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;

private:
    engine::ClipPlayer* Player();

    std::unique_ptr<CallbackList> playbackFinished = std::make_unique<CallbackList>();
};
