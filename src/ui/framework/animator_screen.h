#pragma once
// A screen faded by states of a state-machine animator instead of clips: a fade plays its state
// and ends when the state's clip raises the animation event "OnFade" (placed at the state's end),
// or when OnFade is called directly. An empty state name ends the fade at once.
//
// A fade that cannot play (no animator, a state the animator does not know) ends at once as
// well, and a screen that stops being active mid-fade ends its fade: an animator that no longer
// advances would hold the screen controller's queue for the rest of the run.

#include "engine/anim/animator.h"
#include "engine/core/object_handle.h"
#include "foundation/callback_list.h"
#include "ui/framework/audio_clip_with_volume_config.h"
#include "ui/framework/i_screen.h"

#include <memory>
#include <string>

class AnimatorScreen : public IScreen {
public:
    static constexpr const char* FadeEventName = "OnFade";

    // Set by the template's builder; each may be left empty.
    engine::ComponentHandle<engine::Animator> animator;
    std::string fadeIn;
    std::string fadeOut;
    std::shared_ptr<const AudioClipWithVolumeConfig> fadeInSound;
    std::shared_ptr<const AudioClipWithVolumeConfig> fadeOutSound;

    // Starts the fade-in state from its beginning and shows its first pose at once.
    void FadeIn(engine::Action callback) override;
    // Starts the fade-out state, continuing it when the animator is already in it.
    void FadeOut(engine::Action callback) override;
    // Runs and clears the waiting fade callbacks.
    void OnFade();

    bool IsFading() const { return fadeCallbacks.Count() > 0; }

protected:
    // Derived screens that override these call the base first.
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The fade's end comes as an event of the animator's clips.
    void ListenTo(engine::Animator& states);
    void OnAnimationEvent(const engine::AnimationEvent& event);
    static void PlaySound(const std::shared_ptr<const AudioClipWithVolumeConfig>& sound);

    CallbackList fadeCallbacks;
    engine::ComponentHandle<engine::Animator> listenedAnimator;
    engine::Subscription animationEvents;
};
