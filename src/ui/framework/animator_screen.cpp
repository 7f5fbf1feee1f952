/*
 * Plays fades as animator states and keeps the callers' callbacks in a list until OnFade runs
 * them. OnFade is reached through the animation event, through disabling or destruction, or from
 * FadeOut when its state has already finished.
 */
#include "ui/framework/animator_screen.h"

#include "ui/framework/menu_audio_source.h"

void AnimatorScreen::ListenTo(engine::Animator& states) {
    // Kept when it already listens to this animator, so repeated fades do not add subscriptions;
    // another animator replaces the old one.
    if (listenedAnimator.Id() == states.Id() && animationEvents.IsActive()) return;
    animationEvents.End();
    animationEvents = states.AnimationEventRaised.Subscribe(
        engine::Delegate<void(const engine::AnimationEvent&)>::Bind(this, &AnimatorScreen::OnAnimationEvent));
    listenedAnimator = engine::ComponentHandle<engine::Animator>(&states);
}

void AnimatorScreen::PlaySound(const std::shared_ptr<const AudioClipWithVolumeConfig>& sound) {
    if (sound == nullptr) return;
    if (MenuAudioSource* source = MenuAudioSource::Instance()) source->PlayOneShot(*sound);
}

void AnimatorScreen::FadeIn(engine::Action callback) {
    PlaySound(fadeInSound);
    engine::Animator* states = animator.Get();
    // An inactive screen would not advance its animator, so the callback runs now instead of
    // waiting for an event.
    if (fadeIn.empty() || states == nullptr || !IsActiveAndEnabled()) {
        if (callback) callback();
        return;
    }
    ListenTo(*states);
    fadeCallbacks.AddCallback(callback);
    if (!states->Play(fadeIn, 0)) {
        // Taken out of the list before it is called, so a later OnFade does not run it a second
        // time.
        fadeCallbacks.RemoveCallback(callback);
        if (callback) callback();
        return;
    }
    states->Update(0);
}

void AnimatorScreen::FadeOut(engine::Action callback) {
    PlaySound(fadeOutSound);
    engine::Animator* states = animator.Get();
    if (fadeOut.empty() || states == nullptr || !IsActiveAndEnabled()) {
        if (callback) callback();
        return;
    }
    ListenTo(*states);
    // A fade-in callback may still be waiting here; the next OnFade answers it together with this
    // one.
    fadeCallbacks.AddCallback(callback);
    if (states->IsInState(fadeOut)) {
        // Already on its way out: the state goes on; one that has ended will raise no event.
        if (states->NormalizedTime() >= 1) OnFade();
        return;
    }
    if (!states->Play(fadeOut)) {
        fadeCallbacks.RemoveCallback(callback);
        if (callback) callback();
    }
}

void AnimatorScreen::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.name == FadeEventName) OnFade();
}

void AnimatorScreen::OnFade() { fadeCallbacks.CallCallbacks(); }

void AnimatorScreen::OnDisable() { OnFade(); }

void AnimatorScreen::OnDestroy() {
    // Stops listening first, then releases callers still waiting for a fade.
    animationEvents.End();
    OnFade();
}
