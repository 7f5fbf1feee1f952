#pragma once
// The base of nearly every modal screen: its fades play a sound and a clip, and end in the first
// frame in which the clip player has stopped. A screen without a clip player or without the
// fade's clip ends the fade at once.
//
// A fade also ends when the screen stops being active (deactivated or destroyed while it fades),
// and when its clip player is gone: a clip that can no longer advance must not hold the screen
// controller's queue for the rest of the run.

#include "engine/anim/clip_player.h"
#include "engine/core/object_handle.h"
#include "foundation/callback_list.h"
#include "ui/framework/audio_clip_with_volume_config.h"
#include "ui/framework/i_screen.h"

#include <memory>
#include <string>

class IAnimatedScreen : public IScreen {
public:
    void FadeIn(engine::Action callback) override;
    void FadeOut(engine::Action callback) override;

    bool IsFading() const { return isFading; }

    // Set by the template's builder; each may be left empty.
    engine::ComponentHandle<engine::ClipPlayer> animationComp;
    std::string fadeInAnim;
    std::string fadeOutAnim;
    std::shared_ptr<const AudioClipWithVolumeConfig> fadeInSound;
    std::shared_ptr<const AudioClipWithVolumeConfig> fadeOutSound;

protected:
    // Derived screens that override these call the base first.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Fade(const std::shared_ptr<const AudioClipWithVolumeConfig>& sound, const std::string& clip,
              engine::Action callback);
    bool FadeClipStopped() const;
    engine::Routine WatchFade();
    void FinishFade();

    bool isFading = false;
    bool watchingFade = false;
    CallbackList fadeCallbacks;
};
