#include "ui/framework/i_animated_screen.h"

#include "ui/framework/menu_audio_source.h"

void IAnimatedScreen::FadeIn(engine::Action callback) { Fade(fadeInSound, fadeInAnim, std::move(callback)); }

void IAnimatedScreen::FadeOut(engine::Action callback) { Fade(fadeOutSound, fadeOutAnim, std::move(callback)); }

void IAnimatedScreen::Fade(const std::shared_ptr<const AudioClipWithVolumeConfig>& sound, const std::string& clip,
                           engine::Action callback) {
    if (sound != nullptr) {
        if (MenuAudioSource* source = MenuAudioSource::Instance()) source->PlayOneShot(*sound);
    }
    engine::ClipPlayer* player = animationComp.Get();
    // An inactive screen's clip player does not advance, so its clip would never end.
    if (player == nullptr || clip.empty() || !IsActiveAndEnabled()) {
        if (callback) callback();
        return;
    }
    isFading = true;
    fadeCallbacks.AddCallback(std::move(callback));
    player->Play(clip);
    if (!watchingFade) {
        watchingFade = true;
        StartRoutine(WatchFade());
    }
}

bool IAnimatedScreen::FadeClipStopped() const {
    const engine::ClipPlayer* player = animationComp.Get();
    return player == nullptr || !player->IsPlaying();
}

engine::Routine IAnimatedScreen::WatchFade() {
    // One watcher serves back-to-back fades: a fade's callbacks may start the next fade at once
    // (the controller pops the screen it has just shown).
    while (isFading) {
        co_await engine::WaitUntil([this] { return FadeClipStopped(); });
        if (isFading) FinishFade();
    }
    watchingFade = false;
}

void IAnimatedScreen::FinishFade() {
    isFading = false;
    fadeCallbacks.CallCallbacks();
}

void IAnimatedScreen::OnDisable() {
    if (isFading) FinishFade();
}

void IAnimatedScreen::OnDestroy() {
    if (isFading) FinishFade();
}
